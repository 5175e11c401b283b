// The news window of the paid edition.

#include "framework/ui/Label.h"
#include "framework/ui/WindowInternal.h"
#include "shell/Links.h"
#include "shell/resources/ResourceCatalog.h"
#include "tests/scenario/WindowsFixture.h"
#include "windows/WinNews.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Scenario tests for the paid edition's news window, on the fixture's headless run of the real
// program. Each test calls Start, then opens the window from the Help menu through Open or with
// the main window's button. It then checks the window's size, native messages, hit-testing, drawn
// texts, colours and pictures, and the web addresses it opens, against what the harness recorded.
// Open needs Start first, since it chooses the menu through the harness that Start sets. Tests
// that loop over cases call Start again for each, and Start ends the previous run before it begins
// a new one.
class NewsWindow : public WindowsScenario {
protected:
    // The news window as the registry holds it, or null when it holds none.
    WinNews* News() const { return fw::WindowRegistry::Find<WinNews>(); }
    WinNews& Open()
    {
        EXPECT_NE(nullptr, OpenFromMenu("WinNews"));
        return *News();
    }
    // The main window's button, found by its window-qualified control name.
    void ClickNewsButton() { harness->ClickControl("Main.ZRButtonPro"); }
};

TEST_F(NewsWindow, OpensWithItsLayoutAndTexts)
{
    Start();
    WinNews& news = Open();
    EXPECT_EQ("Ostrel Chronova", news.Title());
    EXPECT_EQ(800, news.Width());
    EXPECT_EQ(540, news.Height());
    EXPECT_TRUE(news.MenuBar().IsNil());
    // Only the animation behaviour is sent, so unlike the help window it cannot be dragged by its
    // background.
    EXPECT_EQ(std::vector<std::string> {"setAnimationBehavior:3"}, harness->NativeMessages(news));
    EXPECT_FALSE(fw::Internal(news).Native().IsMovableByBackground());

    ExpectFoundAtTheirCentres(
        "WinNews", {"CanvasPro", "Label4", "CanvasMAS", "Canvas1", "LabelMsg1", "LabelMsg2", "LabelMsg3"});
    // Each label draws its own text; the second message is orange, the others black.
    EXPECT_EQ(std::vector<std::string> {"La meilleure version jamais conçue!"}, harness->Texts(Find("WinNews.Label4")));
    EXPECT_EQ(std::vector<std::string> {"Savez-vous que Ostrel Timer est également disponible en version PRO?"},
        harness->Texts(Find("WinNews.LabelMsg1")));
    EXPECT_EQ(std::vector<std::string> {"Comparez les fonctionnalités et augmentez votre productivité!"},
        harness->Texts(Find("WinNews.LabelMsg2")));
    EXPECT_EQ(std::vector<std::string> {news.Cons_Msg3()}, harness->Texts(Find("WinNews.LabelMsg3")));
    EXPECT_TRUE(ShowsColour("WinNews.LabelMsg2", fw::RGB(255, 163, 0)));
    EXPECT_FALSE(ShowsColour("WinNews.LabelMsg3", fw::RGB(255, 163, 0)));
    EXPECT_TRUE(ShowsColour("WinNews.LabelMsg3", fw::RGB(0, 0, 0)));
    // The badge is centred under the content; the title picture lies over the headline's top rows.
    EXPECT_EQ(400, news.CanvasMAS.Left() + news.CanvasMAS.Width() / 2);
    // At column 100 the title picture still wins at row 105 but the headline label wins at row
    // 115, so the picture's bottom rows overlap the label's top rows.
    EXPECT_EQ("CanvasTitelPro", fw::Internal(news).ControlAt(100, 105)->Name());
    EXPECT_EQ("Label4", fw::Internal(news).ControlAt(100, 115)->Name());
    EXPECT_EQ("LabelMsg2", fw::Internal(news).ControlAt(100, 181)->Name());
}

TEST_F(NewsWindow, FeatureListKeepsItsThirteenLinesAndBothApostrophes)
{
    const std::string list = WinNews::Cons_Msg3("fr");
    // size() counts bytes and fw::Len counts fewer, 40 less here, because the list holds multibyte
    // characters such as é, ✓ and ’.
    EXPECT_EQ(616u, list.size());
    EXPECT_EQ(576, fw::Len(list));
    EXPECT_EQ(13, std::count(list.begin(), list.end(), '\n'));
    EXPECT_EQ('\n', list.back());
    EXPECT_EQ(3, std::count(list.begin(), list.end(), '\''));
    // CountFields gives the number of pieces the separator splits the text into, so one less is
    // the number of separators: four typographic apostrophes besides the three straight ones.
    EXPECT_EQ(4, fw::CountFields(list, "’") - 1);
    EXPECT_EQ(12, fw::CountFields(list, "✓  ") - 1);
    EXPECT_NE(std::string::npos, list.find(",\n    \"plein écran\" ou \"toujours visible\"\n"));
    EXPECT_NE(std::string::npos, list.find("25 couleurs \n"));
    EXPECT_NE(std::string::npos, list.find("barre de menu \n"));
}

TEST_F(NewsWindow, PicturesAndBackgroundFollowTheAppearance)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Start(dark ? Dark() : ProgramOptions {});
        WinNews& news = Open();
        const fw::Color background = dark ? DarkGrey : White;
        EXPECT_EQ(dark ? DarkGrey : White, news.BackColor());
        // The headline lies under the title picture's bottom rows.
        EXPECT_EQ(0, PixelsUnlike("WinNews.CanvasTitelPro", dark ? TitleProInv() : TitlePro(), background, 0, 69));
        EXPECT_EQ(0, PixelsUnlike("WinNews.CanvasPro", Chronova(), background));
        EXPECT_EQ(0, PixelsUnlike("WinNews.Canvas1", InfoPro(), background));
        EXPECT_EQ(0, PixelsUnlike("WinNews.CanvasMAS", MAS_FR(), background));
    }
}

TEST_F(NewsWindow, AnAppearanceChangeReachesTheBackColorOnlyWhenTheContentsChange)
{
    Start();
    WinNews& news = Open();
    harness->SetAppearance(true);
    // The switch repaints at once: the window's corner and the inverted title picture are already
    // dark while BackColor still reports white.
    EXPECT_EQ(fw::ToHexRGBA(DarkGrey), PixelAt("WinNews", 5, 5));
    EXPECT_EQ(0, PixelsUnlike("WinNews.CanvasTitelPro", TitleProInv(), DarkGrey, 0, 69));
    EXPECT_EQ(White, news.BackColor());
    // Marking the contents changed is what makes BackColor follow the current appearance, and
    // clearing it again after switching back returns white.
    news.SetContentsChanged(true);
    EXPECT_EQ(DarkGrey, news.BackColor());
    harness->SetAppearance(false);
    news.SetContentsChanged(false);
    EXPECT_EQ(White, news.BackColor());
}

TEST_F(NewsWindow, StoreBadgeFollowsTheLanguage)
{
    TempBundle bundle;
    bundle.Write(
        "Localizations/it.xml", R"(<catalogue language="it"><text key="WinNews.Cons_Lang">IT</text></catalogue>)");
    struct Case {
        const char* language;
        fw::Ref<fw::Picture> (*badge)();
    };
    const Case cases[] = {
        {"fr", &MAS_FR},
        {"de", &MAS_DE},
        {"en", &MAS_EN},
        {"it", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ProgramOptions options;
        options.bundle = bundle.Root();
        options.language = c.language;
        Start(options);
        Open();
        EXPECT_EQ(0, PixelsUnlike("WinNews.CanvasMAS", c.badge ? c.badge() : nullptr, White));
        // Whatever it shows, also nothing, the badge opens the store page.
        harness->ClickControl("WinNews.CanvasMAS");
        EXPECT_EQ(std::vector<std::string> {Links::StorePage}, Urls());
    }
}

TEST_F(NewsWindow, BadgeRestoresTheArrowBeforeOpeningTheStore)
{
    Start();
    Open();
    fw::Target badge = Find("WinNews.CanvasMAS");
    harness->Move(badge, 20, 20);
    ASSERT_EQ(fw::CursorShape::PointingHand, harness->Cursor());
    // A release on an edge opens nothing and leaves the pointer as it was.
    harness->Press(badge, 20, 20);
    // Column 0 lies on the badge's edge, which counts as a release outside it.
    harness->Release(badge, 0, 20);
    EXPECT_TRUE(Urls().empty());
    EXPECT_EQ(fw::CursorShape::PointingHand, harness->Cursor());
    harness->Press(badge, 20, 20);
    harness->Release(badge, 20, 20);
    EXPECT_EQ(std::vector<std::string> {Links::StorePage}, Urls());
    EXPECT_EQ(fw::CursorShape::Arrow, harness->Cursor());
    // The window stays open.
    EXPECT_NE(nullptr, News());
}

TEST_F(NewsWindow, NewsButtonShowsOneWindowAndBringsItForward)
{
    Start();
    ClickNewsButton();
    WinNews* news = News();
    ASSERT_NE(nullptr, news);
    EXPECT_EQ("WinNews", harness->ActiveWindowName());
    // The moved position must still hold after the second click, which shows the same window was
    // brought forward rather than made anew.
    fw::Internal(*news).HandleMovedByUser(40, 60);
    harness->Activate(*main);
    ClickNewsButton();
    EXPECT_EQ(news, News());
    EXPECT_EQ("WinNews", harness->ActiveWindowName());
    EXPECT_EQ(40, news->Left());
    EXPECT_EQ(60, news->Top());
}

TEST_F(NewsWindow, ClosingItShowsTheTimerWindow)
{
    Start();
    Open();
    EXPECT_EQ("WinNews", harness->ActiveWindowName());
    harness->Close(*News());
    // Main is still registered and becomes active again once the news window is closed.
    EXPECT_EQ(main, fw::WindowRegistry::Find<Main>());
    EXPECT_EQ("Main", harness->ActiveWindowName());
}

} // namespace
