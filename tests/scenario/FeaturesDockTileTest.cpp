#include "FeaturesFixture.h"

#include "framework/backend/headless/HeadlessMedia.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/media/DockItem.h"
#include "shell/resources/ResourceCatalog.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using DockTileTest = FeaturesScenario;

const fw::Color kNearWhite = fw::RGB(252, 252, 252);
const fw::Color kRed = fw::RGB(212, 64, 60);

// A tile drawn by hand from the layout's numbers: the background picture scaled to the tile, the text
// centred at the given size and baseline, its shadow 4 pixels right and down.
fw::Ref<fw::Picture> ExpectedTile(const std::string& text, double size, double baseline, fw::Color colour)
{
    auto tile = fw::Ref<fw::Picture>::Make(fw::DockItem::kTileSize, fw::DockItem::kTileSize);
    fw::Graphics& g = tile->Graphics();
    fw::Ref<fw::Picture> background = DockIcon();
    g.DrawPicture(background, 0, 0, g.Width(), g.Height(), 0, 0, background->Width(), background->Height());
    g.SetTextFont("System");
    g.SetBold(true);
    g.SetTextSize(size);
    const double x = static_cast<int>((g.Width() - static_cast<int>(g.StringWidth(text))) / 2);
    g.SetForeColor(fw::RGB(16, 16, 16));
    g.DrawString(text, x + 4, baseline + 4);
    g.SetForeColor(colour);
    g.DrawString(text, x, baseline);
    return tile;
}

// The tile with only a picture scaled over it.
fw::Ref<fw::Picture> PlainTile(const fw::Ref<fw::Picture>& picture)
{
    auto tile = fw::Ref<fw::Picture>::Make(fw::DockItem::kTileSize, fw::DockItem::kTileSize);
    tile->Graphics().DrawPicture(
        picture, 0, 0, tile->Width(), tile->Height(), 0, 0, picture->Width(), picture->Height());
    return tile;
}

int DifferingPixels(const fw::Ref<fw::Picture>& a, const fw::Ref<fw::Picture>& b)
{
    int differing = 0;
    for (int y = 0; y < a->Height(); ++y)
        for (int x = 0; x < a->Width(); ++x)
            if (!(a->Pixel(x, y) == b->Pixel(x, y)))
                ++differing;
    return differing;
}

fw::HeadlessMedia& Media()
{
    return fw::HeadlessMedia::Instance();
}

TEST_F(DockTileTest, EvenCountsAreDrawnOverTheDockPicture)
{
    // The background picture is 512 pixels wide on a 128-pixel tile: every size is a quarter of its own.
    ASSERT_EQ(512, DockIcon()->Width());
    struct Case {
        fw::Integer value;
        bool paused;
        std::string text;
        double size;
        fw::Color colour;
    };
    const Case cases[] = {
        {300, false, "05:00", 35, kNearWhite},
        {3600, false, "01:00:00", 22.5, kNearWhite},
        {3598, false, "59:58", 35, kNearWhite},
        {300, true, "05:00", 35, kRed},
        {0, false, "00:00", 35, kNearWhite},
        {-2, false, "00:00", 35, kNearWhite},
        // Hours wrap at 24, which only the command line reaches.
        {fw::Integer {30} * 3600, false, "06:00:00", 22.5, kNearWhite},
        {fw::Integer {24} * 3600, false, "00:00", 35, kNearWhite},
    };
    for (const Case& c : cases) {
        main->TimerValue = c.value;
        main->ZRButtonPause.IsON = c.paused;
        main->SubDockIcon();
        EXPECT_EQ((std::vector<std::string> {c.text, c.text}), Media().DockTexts()) << c.value;
        EXPECT_EQ(0, DifferingPixels(ExpectedTile(c.text, c.size, 45, c.colour), Media().DockTile())) << c.value;
    }
}

TEST_F(DockTileTest, OddCountsKeepThePreviousDrawing)
{
    main->TimerValue = 300;
    main->SubDockIcon();
    const int updates = Media().DockUpdates();
    for (fw::Integer odd : {299, 3599, -1}) {
        main->TimerValue = odd;
        main->ZRButtonPause.IsON = true;
        main->SubDockIcon();
        EXPECT_EQ(updates, Media().DockUpdates()) << odd;
        EXPECT_EQ((std::vector<std::string> {"05:00", "05:00"}), Media().DockTexts()) << odd;
    }
    EXPECT_EQ(0, DifferingPixels(ExpectedTile("05:00", 35, 45, kNearWhite), Media().DockTile()));
}

TEST_F(DockTileTest, StartPauseAndStopRedrawTheTile)
{
    SetDrums(0, 5, 0);
    harness.ClickControl("Main.ZRButtonStart");
    EXPECT_EQ((std::vector<std::string> {"05:00", "05:00"}), Media().DockTexts());

    // An odd count leaves the tile as it was; pausing freezes the real remaining time, here even, in red.
    harness.Advance(1000);
    ASSERT_EQ(299, main->TimerValue);
    EXPECT_EQ((std::vector<std::string> {"05:00", "05:00"}), Media().DockTexts());
    harness.Key("Space");
    ASSERT_EQ(298, main->TimerValue);
    EXPECT_EQ(0, DifferingPixels(ExpectedTile("04:58", 35, 45, kRed), Media().DockTile()));

    // Resuming draws it near white again.
    harness.Key("Space");
    EXPECT_EQ(0, DifferingPixels(ExpectedTile("04:58", 35, 45, kNearWhite), Media().DockTile()));

    // A stop by the user leaves the plain application picture.
    harness.Key("Return");
    EXPECT_TRUE(Media().DockTexts().empty());
    EXPECT_EQ(0, DifferingPixels(PlainTile(PicIcon()), Media().DockTile()));
}

// Keeps the texts of every tile shown, in order, and passes the tile on to the headless recording.
class TileLog : public fw::DockPresenter {
public:
    explicit TileLog(fw::HeadlessBackend& backend)
        : m_backend(backend)
    {
        m_backend.SetDockPresenter(this);
    }
    ~TileLog() override { m_backend.SetDockPresenter(nullptr); }
    void PresentDockTile(const fw::Picture& tile, const std::vector<std::string>& texts) override
    {
        std::string joined;
        for (const std::string& text : texts)
            joined += (joined.empty() ? "" : "|") + text;
        shown.push_back(joined);
        Media().PresentDockTile(tile, texts);
    }
    std::vector<std::string> shown;

private:
    fw::HeadlessBackend& m_backend;
};

TEST_F(DockTileTest, AfterTheBandClosesTheTileShowsZeroOverTheDockPicture)
{
    // The band is dismissed from inside its modal loop: once armed, a click closes it 200 ms later.
    std::vector<std::function<void()>> script {
        [&] { harness.Advance(1800); },
        [&] { harness.Click(harness.Find("WinAlert"), 100, 100); },
        [&] { harness.Advance(300); },
    };
    harness.ScriptNestedInput(std::move(script));
    SetDrums(0, 0, 2);
    main->SubStart();
    TileLog log(harness.Backend());
    harness.Advance(1000);
    EXPECT_EQ(0u, harness.ScriptedStepsLeft());
    EXPECT_EQ(nullptr, harness.FindWindow("WinAlert"));
    // Zero at time-up, the plain picture when the band's close stops the countdown, zero again at the end of
    // the tick.
    EXPECT_EQ((std::vector<std::string> {"00:00|00:00", "", "00:00|00:00"}), log.shown);
    EXPECT_EQ(0, DifferingPixels(ExpectedTile("00:00", 35, 45, kNearWhite), Media().DockTile()));
}

} // namespace
