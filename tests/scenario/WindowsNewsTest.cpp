// The news window of the paid edition.

#include "framework/ui/Label.h"
#include "shell/Links.h"
#include "shell/resources/ResourceCatalog.h"
#include "tests/scenario/WindowsFixture.h"
#include "windows/WinNews.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class NewsWindow : public WindowsScenario {
protected:
    WinNews* News() const { return fw::Window::Find<WinNews>(); }
    WinNews& Open()
    {
        EXPECT_NE(nullptr, OpenFromMenu("WinNews"));
        return *News();
    }
    void ClickNewsButton() { harness->Click(Find("Main.ZRButtonPro"), 8, 8); }
};

TEST_F(NewsWindow, OpensWithItsLayoutAndTexts)
{
    Start();
    WinNews& news = Open();
    EXPECT_EQ("Ostrel Chronova", news.Title());
    EXPECT_EQ(800, news.Width());
    EXPECT_EQ(540, news.Height());
    EXPECT_TRUE(news.MenuBar().IsNil());
    EXPECT_EQ(std::vector<std::string> {"setAnimationBehavior:3"}, harness->NativeMessages(news));
    EXPECT_FALSE(news.IsMovableByBackground());

    struct Row {
        const char* name;
        int left, top, width, height;
        std::string text;
        double size;
        bool multiline;
        fw::Color color;
    };
    const fw::Color black = fw::RGB(0, 0, 0);
    const Row rows[] = {
        {"Label4", 20, 100, 610, 30, "La meilleure version jamais conçue!", 16, false, black},
        {"LabelMsg1", 20, 154, 760, 30, "Savez-vous que Ostrel Timer est également disponible en version PRO?", 18,
            false, black},
        // The layout's colour bytes FF A3 00 00 read as red, green, blue, transparency.
        {"LabelMsg2", 20, 179, 760, 26, "Comparez les fonctionnalités et augmentez votre productivité!", 14, false,
            fw::RGB(255, 163, 0)},
        {"LabelMsg3", 20, 214, 460, 262, news.Cons_Msg3(), 14, true, black},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* label = dynamic_cast<fw::Label*>(news.Control(r.name));
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(r.left, label->Left());
        EXPECT_EQ(r.top, label->Top());
        EXPECT_EQ(r.width, label->Width());
        EXPECT_EQ(r.height, label->Height());
        EXPECT_EQ(r.text, label->Text());
        EXPECT_EQ("System", label->TextFont());
        EXPECT_EQ(r.size, label->TextSize());
        EXPECT_TRUE(label->Bold());
        EXPECT_EQ(r.multiline, label->Multiline());
        EXPECT_EQ(r.color, label->TextColor());
        EXPECT_FALSE(label->Transparent());
    }
    // The badge is centred under the content; the title picture lies over the headline's top rows.
    EXPECT_EQ(400, news.CanvasMAS.Left() + news.CanvasMAS.Width() / 2);
    EXPECT_EQ("CanvasTitelPro", news.ControlAt(100, 105)->Name());
    EXPECT_EQ("Label4", news.ControlAt(100, 115)->Name());
    EXPECT_EQ("LabelMsg2", news.ControlAt(100, 181)->Name());
}

TEST_F(NewsWindow, FeatureListKeepsItsThirteenLinesAndBothApostrophes)
{
    const std::string list = WinNews::Cons_Msg3("fr");
    EXPECT_EQ(616u, list.size());
    EXPECT_EQ(576, fw::Len(list));
    EXPECT_EQ(13, std::count(list.begin(), list.end(), '\n'));
    EXPECT_EQ('\n', list.back());
    EXPECT_EQ(3, std::count(list.begin(), list.end(), '\''));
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
    EXPECT_EQ(fw::ToHexRGBA(DarkGrey), PixelAt("WinNews", 5, 5));
    EXPECT_EQ(0, PixelsUnlike("WinNews.CanvasTitelPro", TitleProInv(), DarkGrey, 0, 69));
    EXPECT_EQ(White, news.BackColor());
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
        "Localizations/it.xml", "<catalogue language=\"it\"><text key=\"WinNews.Cons_Lang\">IT</text></catalogue>");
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
        harness->Click(Find("WinNews.CanvasMAS"), 78, 20);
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
    news->HandleMovedByUser(40, 60);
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
    EXPECT_EQ(main, fw::Window::Find<Main>());
    EXPECT_EQ("Main", harness->ActiveWindowName());
}

TEST_F(NewsWindow, ClosingItAfterTheTimerWindowBringsUpANewTimerWindow)
{
    Start();
    main->MinutesScroll = 5 * 24;
    main->SecondsScroll = 30 * 24;
    main->SubLabelTime();
    Open();
    harness->Close(*main);
    EXPECT_EQ(nullptr, fw::Window::Find<Main>());
    EXPECT_FALSE(harness->Exited());

    harness->Close(*News());
    Main* again = fw::Window::Find<Main>();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ("Main", harness->ActiveWindowName());
    EXPECT_FALSE(harness->Exited());
    // The new window read the configuration that the closed one wrote.
    EXPECT_EQ(5, again->SetMinutes);
    EXPECT_EQ(30, again->SetSeconds);
}

} // namespace
