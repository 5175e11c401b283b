// The quick-help window.

#include "framework/ui/Label.h"
#include "shell/Links.h"
#include "shell/MainMenu.h"
#include "shell/resources/ResourceCatalog.h"
#include "tests/scenario/WindowsFixture.h"
#include "windows/WinHelp.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

class HelpWindow : public WindowsScenario {
protected:
    WinHelp* Help() const { return fw::Window::Find<WinHelp>(); }
    void ClickHelpButton() { harness->Click(Find("Main.ZRButtonHelp"), 8, 8); }
};

TEST_F(HelpWindow, OpensWithItsLayout)
{
    Start();
    ASSERT_NE(nullptr, OpenFromMenu("WinHelp"));
    WinHelp& help = *Help();
    EXPECT_EQ("Aide", help.Title());
    EXPECT_EQ(540, help.Width());
    EXPECT_EQ(650, help.Height());
    EXPECT_FALSE(help.Resizeable());
    EXPECT_FALSE(help.MinimizeButton());
    EXPECT_TRUE(help.CloseButton());
    EXPECT_TRUE(help.MenuBar() == fw::Ref<fw::MenuBar>(MainMenu::Instance()));
    EXPECT_EQ((std::vector<std::string> {"setMovableByWindowBackground:1", "setAnimationBehavior:3"}),
        harness->NativeMessages(help));
    EXPECT_TRUE(help.IsMovableByBackground());

    struct Row {
        const char* name;
        const char* parent;
        int left, top, width, height;
        const char* font;
        double size;
        bool bold, italic;
        int align;
        bool multiline;
    };
    const Row rows[] = {
        {"Label6", "CanvasFond", 120, 414, 397, 40, "SmallSystem", 0, false, false, 0, true},
        {"Label5", "CanvasFond", 250, 381, 270, 36, "SmallSystem", 0, false, false, 0, true},
        {"Label4", "CanvasFond", 250, 352, 270, 20, "SmallSystem", 0, false, false, 0, false},
        {"Label3", "CanvasFond", 352, 294, 157, 30, "SmallSystem", 0, false, false, 0, true},
        {"Label10", "CanvasFond", 281, 325, 219, 20, "SmallSystem", 0, false, false, 2, false},
        {"Label7", "CanvasFond", 190, 460, 328, 18, "System", 0, true, false, 0, false},
        {"Label1", "", 20, 0, 500, 46, "System", 28, true, true, 1, false},
        {"Label2", "", 40, 50, 460, 40, "SmallSystem", 0, false, false, 0, true},
        {"Label9", "", 20, 600, 500, 45, "SmallSystem", 0, true, false, 1, true},
        {"Label8", "", 190, 485, 328, 110, "SmallSystem", 0, false, true, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* label = dynamic_cast<fw::Label*>(help.Control(r.name));
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(r.parent, label->Parent() ? label->Parent()->Name() : "");
        EXPECT_EQ(r.left, label->Left());
        EXPECT_EQ(r.top, label->Top());
        EXPECT_EQ(r.width, label->Width());
        EXPECT_EQ(r.height, label->Height());
        EXPECT_EQ(r.font, label->TextFont());
        EXPECT_EQ(r.size, label->TextSize());
        EXPECT_EQ(r.bold, label->Bold());
        EXPECT_EQ(r.italic, label->Italic());
        EXPECT_EQ(r.align, label->TextAlign());
        EXPECT_EQ(r.multiline, label->Multiline());
        EXPECT_FALSE(label->Transparent());
        EXPECT_FALSE(label->Underline());
        // The layout's colour bytes read as red, green, blue, transparency: 00 00 FC 00 for Label9.
        EXPECT_EQ(std::string(r.name) == "Label9" ? fw::RGB(0, 0, 252) : fw::RGB(0, 0, 0), label->TextColor());
    }
    EXPECT_EQ(0, help.CanvasFond.Left());
    EXPECT_EQ(80, help.CanvasFond.Top());
    EXPECT_EQ(540, help.CanvasFond.Width());
    EXPECT_EQ(430, help.CanvasFond.Height());
    EXPECT_EQ(49, help.CanvasLogo.Left());
    EXPECT_EQ(531, help.CanvasLogo.Top());
    EXPECT_EQ(90, help.CanvasLogo.Width());
    EXPECT_EQ(40, help.CanvasLogo.Height());
}

TEST_F(HelpWindow, LaterControlsLieAboveEarlierOnes)
{
    Start();
    ASSERT_NE(nullptr, OpenFromMenu("WinHelp"));
    struct Point {
        int x, y;
        const char* topmost;
    };
    const Point points[] = {
        {45, 85, "Label2"}, // over the picture's top rows
        {30, 85, "CanvasFond"},
        {300, 500, "Label8"}, // over the picture's bottom rows
        {300, 415, "Label5"}, // over Label6's top rows
        {300, 430, "Label6"},
        {60, 540, "CanvasLogo"},
        {300, 620, "Label9"},
    };
    for (const Point& p : points) {
        fw::RectControl* c = Help()->ControlAt(p.x, p.y);
        ASSERT_NE(nullptr, c) << p.topmost;
        EXPECT_EQ(p.topmost, c->Name());
    }
}

TEST_F(HelpWindow, ShowsThePicturesScaledToTheirCanvases)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Start(dark ? Dark() : ProgramOptions {});
        ASSERT_NE(nullptr, OpenFromMenu("WinHelp"));
        const fw::Color background = dark ? DarkGrey : White;
        EXPECT_EQ(0, PixelsUnlike("WinHelp.CanvasLogo", PicLogo(), background));
        // The rows of the help picture that no label covers.
        EXPECT_EQ(0, PixelsUnlike("WinHelp.CanvasFond", PicHelp(), background, 10, 200));
    }
}

TEST_F(HelpWindow, FrenchTextsKeepTheirLineBreaks)
{
    Start();
    ASSERT_NE(nullptr, OpenFromMenu("WinHelp"));
    WinHelp& help = *Help();

    const std::string tips = help.Label8.Text();
    EXPECT_EQ(6, std::count(tips.begin(), tips.end(), '\n'));
    EXPECT_NE('\n', tips.back());
    EXPECT_EQ(std::string::npos, tips.find('\r'));
    EXPECT_EQ(0u, tips.find("- Utilisez la touche Majuscule"));
    EXPECT_NE(std::string::npos, tips.find("\n   45 pour 45 secondes ou 13000 pour 1h30\n   Appuyez sur . pour"));
    EXPECT_EQ(tips.size() - std::string("- ESPACE pour mettre le compteur sur pause").size(), tips.rfind("- ESPACE"));

    const std::string info = help.Label9.Text();
    EXPECT_EQ(1, std::count(info.begin(), info.end(), '\r'));
    EXPECT_EQ(std::string::npos, info.find('\n'));
    EXPECT_NE(std::string::npos, info.find("allumé.\rSi l'ordinateur"));

    const std::string welcome = help.Label2.Text();
    EXPECT_EQ(145, fw::Len(welcome));
    EXPECT_NE(std::string::npos, welcome.find("«Start»."));

    EXPECT_EQ("Aide rapide pour Ostrel Timer", help.Label1.Text());
    EXPECT_EQ("Fenêtre toujours visible", help.Label10.Text());
    // The texts are drawn, each once.
    auto drawn = harness->Texts(Find("WinHelp"));
    for (const fw::Label* label : {&help.Label1, &help.Label7, &help.Label10})
        EXPECT_EQ(1, std::count(drawn.begin(), drawn.end(), label->Text())) << label->Name();
}

TEST_F(HelpWindow, TextsFollowTheUsersLanguage)
{
    ProgramOptions options;
    options.language = "en";
    Start(options);
    ASSERT_NE(nullptr, OpenFromMenu("WinHelp"));
    EXPECT_EQ("Help", Help()->Title());
    EXPECT_EQ("Quick Help for Ostrel Timer", Help()->Label1.Text());
    EXPECT_EQ("Keyboard tips:", Help()->Label7.Text());
    EXPECT_EQ(1, std::count(Help()->Label9.Text().begin(), Help()->Label9.Text().end(), '\r'));
}

TEST_F(HelpWindow, HelpButtonTogglesTheWindow)
{
    Start();
    ClickHelpButton();
    ASSERT_NE(nullptr, Help());
    EXPECT_TRUE(main->HelpOpen);
    ClickHelpButton();
    EXPECT_EQ(nullptr, Help());
    EXPECT_FALSE(main->HelpOpen);

    // Opened from the menu, the button closes it.
    ASSERT_NE(nullptr, OpenFromMenu("WinHelp"));
    EXPECT_TRUE(main->HelpOpen);
    ClickHelpButton();
    EXPECT_EQ(nullptr, Help());
    EXPECT_FALSE(main->HelpOpen);
}

TEST_F(HelpWindow, EveryWayOfClosingClearsHelpOpen)
{
    Start();
    ASSERT_NE(nullptr, OpenFromMenu("WinHelp"));
    harness->Close(*Help());
    EXPECT_FALSE(main->HelpOpen);

    ASSERT_NE(nullptr, OpenFromMenu("WinHelp"));
    ASSERT_TRUE(harness->Key("w", {.command = true}));
    EXPECT_EQ(nullptr, Help());
    EXPECT_FALSE(main->HelpOpen);

    // The button then opens it again rather than closing nothing.
    ClickHelpButton();
    EXPECT_NE(nullptr, Help());
}

TEST_F(HelpWindow, TheMenuItemBringsTheOpenWindowForwardAndNeverClosesIt)
{
    Start();
    WinHelp* help = static_cast<WinHelp*>(OpenFromMenu("WinHelp"));
    ASSERT_NE(nullptr, help);
    harness->Activate(*main);
    EXPECT_EQ("Main", harness->ActiveWindowName());
    EXPECT_EQ(help, OpenFromMenu("WinHelp"));
    EXPECT_EQ("WinHelp", harness->ActiveWindowName());
    EXPECT_TRUE(main->HelpOpen);
}

TEST_F(HelpWindow, ClosingItAfterTheTimerWindowBringsUpANewTimerWindow)
{
    Start();
    main->MinutesScroll = 5 * 24;
    main->SecondsScroll = 30 * 24;
    main->SubLabelTime();
    ASSERT_NE(nullptr, OpenFromMenu("WinHelp"));
    harness->Close(*main);
    EXPECT_EQ(nullptr, fw::Window::Find<Main>());
    EXPECT_FALSE(harness->Exited());

    harness->Close(*Help());
    Main* again = fw::Window::Find<Main>();
    ASSERT_NE(nullptr, again);
    EXPECT_FALSE(again->HelpOpen);
    EXPECT_FALSE(harness->Exited());
    // The new window read the configuration that the closed one wrote.
    EXPECT_EQ(5, again->SetMinutes);
    EXPECT_EQ(30, again->SetSeconds);
}

TEST_F(HelpWindow, LogoOpensTheProductPage)
{
    Start();
    ASSERT_NE(nullptr, OpenFromMenu("WinHelp"));
    harness->Click(Find("WinHelp.CanvasLogo"), 45, 20);
    EXPECT_EQ(std::vector<std::string> {Links::ProductPage}, Urls());
    // The same page as the Help menu's web item.
    harness->ChooseMenu("HelpOnWeb");
    EXPECT_EQ(std::vector<std::string> {Links::ProductPage}, Urls());
}

// Pictures are kept once loaded for the life of the process; each test runs in a process of its own, so
// this one's help picture has never been loaded.
TEST_F(HelpWindow, AMissingPictureLeavesTheBackgroundAndIsTriedAgain)
{
    TempBundle bundle;
    std::filesystem::rename(bundle.Resource("PicHelp.png"), bundle.Resource("PicHelp.saved"));
    ProgramOptions options;
    options.bundle = bundle.Root();
    Start(options);
    ASSERT_NE(nullptr, OpenFromMenu("WinHelp"));
    EXPECT_EQ(0, PixelsUnlike("WinHelp.CanvasFond", nullptr, White, 10, 200));
    // The labels and the logo are there all the same.
    EXPECT_EQ(0, PixelsUnlike("WinHelp.CanvasLogo", PicLogo(), White));
    EXPECT_EQ("Aide rapide pour Ostrel Timer", harness->Texts(Find("WinHelp.Label1")).at(0));

    std::filesystem::rename(bundle.Resource("PicHelp.saved"), bundle.Resource("PicHelp.png"));
    Help()->Invalidate();
    harness->Advance(10);
    EXPECT_EQ(0, PixelsUnlike("WinHelp.CanvasFond", PicHelp(), White, 10, 200));
}

} // namespace
