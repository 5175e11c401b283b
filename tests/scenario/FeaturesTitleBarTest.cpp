#include "FeaturesFixture.h"

#include "framework/backend/headless/HeadlessBackend.h"
#include "framework/backend/headless/HeadlessMedia.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/ui/WindowInternal.h"

#include <string>
#include <vector>

namespace {

using TitleBarTest = FeaturesScenario;

fw::HeadlessWindow& Platform(Main& w)
{
    return *static_cast<fw::HeadlessWindow*>(fw::Internal(w).Platform());
}

TEST_F(TitleBarTest, TheLockButtonSwitchesTheFloatingMode)
{
    // Over the button the window is no longer movable by its background; that message comes first.
    harness.Move(Control("ZRButtonLock"), 8, 8);
    harness.NativeMessages(*main);
    struct Step {
        bool floating;
        std::vector<std::string> messages;
    };
    const Step steps[] = {
        {true, {"setStyleMask:259", "setLevel:3"}},
        {false, {"setStyleMask:263", "setLevel:0"}},
    };
    for (const Step& s : steps) {
        harness.ClickControl("Main.ZRButtonLock");
        EXPECT_EQ(s.floating, main->IsFloatingWindow);
        EXPECT_EQ(s.floating, main->ZRButtonLock.IsON);
        EXPECT_EQ(s.messages, harness.NativeMessages(*main));
        // Floating keeps the window above the others and takes its minimise button away.
        EXPECT_EQ(s.floating, Platform(*main).KeepsAbove());
        EXPECT_EQ(!s.floating, Platform(*main).IsMinimizable());
        // Every click plays the click sound.
        EXPECT_EQ(std::vector<std::string> {"Click.mp3"}, fw::HeadlessMedia::Instance().PlayingSounds());
        harness.Advance(2000);
    }
}

TEST_F(TitleBarTest, FloatingOnWhileAPreviewPlaysCutsThePreviewOff)
{
    main->SubSoundSelect(0);
    harness.ClickControl("Main.CanvasSpeaker");
    ASSERT_EQ(std::vector<std::string> {"Alarm.mp3"}, fw::HeadlessMedia::Instance().PlayingSounds());
    harness.ClickControl("Main.ZRButtonLock");
    EXPECT_EQ(std::vector<std::string> {"Click.mp3"}, fw::HeadlessMedia::Instance().PlayingSounds());
    EXPECT_TRUE(main->IsFloatingWindow);
}

TEST_F(TitleBarTest, TheModeSetWithoutAClickPlaysNothing)
{
    harness.Advance(2000);
    harness.NativeMessages(*main);
    main->SubIsFloating(true);
    EXPECT_TRUE(main->ZRButtonLock.IsON);
    EXPECT_EQ((std::vector<std::string> {"setStyleMask:259", "setLevel:3"}), harness.NativeMessages(*main));
    EXPECT_TRUE(fw::HeadlessMedia::Instance().PlayingSounds().empty());
}

// The title bar as painted on a strip of the given width: where the title's first bright column is, and the
// texts drawn.
struct PaintedTitle {
    int firstColumn = -1;
    std::vector<std::string> texts;
};

PaintedTitle PaintTitle(Main& w, int width)
{
    auto strip = fw::Ref<fw::Picture>::Make(width, 22);
    PaintedTitle painted;
    strip->Graphics().SetTextRecorder(&painted.texts);
    w.CanvasTitle_Paint(w.CanvasTitle, strip->Graphics());
    for (int x = 0; x < width && painted.firstColumn < 0; ++x)
        for (int y = 0; y < 22; ++y)
            if (strip->Pixel(x, y).r > 200)
                painted.firstColumn = x;
    return painted;
}

TEST_F(TitleBarTest, TheTitleIsCentredButKeepsClearOfTheWindowButtons)
{
    auto strip = fw::Ref<fw::Picture>::Make(404, 22);
    fw::Graphics& g = strip->Graphics();
    g.SetTextFont("System");
    g.SetTextSize(0);
    g.SetBold(true);
    const int titleWidth = static_cast<int>(g.StringWidth("Ostrel Timer"));

    for (int width : {404, 356}) {
        PaintedTitle painted = PaintTitle(*main, width);
        const int centred = (width - titleWidth) / 2;
        EXPECT_NEAR(centred, painted.firstColumn, 2) << width;
        EXPECT_EQ((std::vector<std::string> {"Ostrel Timer", "Ostrel Timer"}), painted.texts) << width;
    }

    // Narrower than the title plus 160 points: the title starts at 80 instead of being centred.
    const int narrow = titleWidth + 150;
    ASSERT_LT((narrow - titleWidth) / 2, 80);
    EXPECT_NEAR(80, PaintTitle(*main, narrow).firstColumn, 2);

    // Narrower than the title plus 100 points: it is also condensed to the wrap width.
    PaintedTitle condensed = PaintTitle(*main, titleWidth + 60);
    ASSERT_EQ(2u, condensed.texts.size());
    EXPECT_NE("Ostrel Timer", condensed.texts[1]);
}

TEST_F(TitleBarTest, TheTitleCanvasLiesInTheTitleStrip)
{
    EXPECT_EQ(&main->CanvasTitle, fw::Internal(*main).TitleControl());
    EXPECT_EQ("", main->Title());
    EXPECT_EQ((std::vector<std::string> {"Ostrel Timer", "Ostrel Timer"}), harness.Texts(Control("CanvasTitle")));
    // The dark band at the top of the strip, the title in near white.
    EXPECT_EQ(fw::RGB(32, 32, 32), harness.Pixel(Control("CanvasTitle"), 200, 20));
}

} // namespace
