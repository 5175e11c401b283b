// The quick-help window.

#include "framework/gfx/Color.h"
#include "framework/gfx/Picture.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Label.h"
#include "framework/ui/WindowInternal.h"
#include "shell/Links.h"
#include "shell/MainMenu.h"
#include "shell/resources/ResourceCatalog.h"
#include "tests/scenario/WindowsFixture.h"
#include "windows/WinHelp.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class HelpWindow : public WindowsScenario {
protected:
    WinHelp* Help() const { return fw::WindowRegistry::Find<WinHelp>(); }
    void ClickHelpButton() { harness->ClickControl("Main.ZRButtonHelp"); }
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
    EXPECT_TRUE(fw::Internal(help).Native().IsMovableByBackground());

    // The five labels on the picture move with it.
    for (const fw::Label* label : {&help.Label6, &help.Label5, &help.Label4, &help.Label3, &help.Label10})
        EXPECT_EQ(&help.CanvasFond, label->Parent()) << label->Name();
    ExpectFoundAtTheirCentres("WinHelp",
        {"CanvasFond", "Label6", "Label5", "Label4", "Label3", "Label10", "Label7", "Label1", "Label2", "CanvasLogo",
            "Label9", "Label8"});
    // Each label draws its own text; the note on when the timer works is blue, the rest black.
    for (const fw::Label* label : {&help.Label1, &help.Label3, &help.Label7, &help.Label8, &help.Label10})
        EXPECT_EQ(std::vector<std::string> {label->Text()}, harness->Texts(Find("WinHelp." + label->Name())));
    EXPECT_TRUE(ShowsColour("WinHelp.Label9", fw::RGB(0, 0, 252)));
    EXPECT_FALSE(ShowsColour("WinHelp.Label8", fw::RGB(0, 0, 252)));
    EXPECT_TRUE(ShowsColour("WinHelp.Label8", fw::RGB(0, 0, 0)));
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
        fw::RectControl* c = fw::Internal(*Help()).ControlAt(p.x, p.y);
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

// The labels are opaque, so whatever the picture draws under one is lost: a leader line that runs beneath a
// label shows as two loose pieces. The picture must leave every label's rectangle empty, and each of the five
// labels laid over it must still have its leader's end beside it.
TEST_F(HelpWindow, NoLabelCoversAnyOfThePictureAndEachLabelOnItHasItsLeader)
{
    Start();
    ASSERT_NE(nullptr, OpenFromMenu("WinHelp"));
    WinHelp& help = *Help();
    const fw::Ref<fw::Picture> picture = PicHelp();
    ASSERT_TRUE(picture);
    const fw::Canvas& canvas = help.CanvasFond;
    const int scale = picture->Width() / canvas.Width();
    ASSERT_EQ(canvas.Width() * scale, picture->Width());
    ASSERT_EQ(canvas.Height() * scale, picture->Height());

    // Calls `visit` with each pixel of the picture under the label's rectangle grown by `margin` units.
    auto forEachPixelUnder = [&](const fw::Label& label, int margin, auto visit) {
        const int left = std::max(0, (label.Left() - margin - canvas.Left()) * scale);
        const int top = std::max(0, (label.Top() - margin - canvas.Top()) * scale);
        const int right = std::min(picture->Width(), (label.Left() + label.Width() + margin - canvas.Left()) * scale);
        const int bottom = std::min(picture->Height(), (label.Top() + label.Height() + margin - canvas.Top()) * scale);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                visit(picture->Pixel(x, y));
    };

    int labels = 0;
    for (fw::Control* control : help.Controls()) {
        const auto* label = dynamic_cast<const fw::Label*>(control);
        if (!label)
            continue;
        ++labels;
        int drawn = 0;
        forEachPixelUnder(*label, 0, [&](fw::Color c) { drawn += c.a != 255; });
        EXPECT_EQ(0, drawn) << label->Name() << " covers pixels of the picture";
    }
    EXPECT_EQ(10, labels);

    // The leaders' deep blue, drawn opaque, within a few units outside the label.
    const fw::Color leader = fw::RGB(0x1F, 0x6F, 0xD8);
    for (const fw::Label* label : {&help.Label3, &help.Label10, &help.Label4, &help.Label5, &help.Label6}) {
        int ends = 0;
        forEachPixelUnder(*label, 6, [&](fw::Color c) {
            ends += c.a < 32 && std::abs(c.r - leader.r) < 24 && std::abs(c.g - leader.g) < 24
                && std::abs(c.b - leader.b) < 24;
        });
        EXPECT_GT(ends, 0) << "no leader ends beside " << label->Name();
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

TEST_F(HelpWindow, LogoOpensTheProductPage)
{
    Start();
    ASSERT_NE(nullptr, OpenFromMenu("WinHelp"));
    harness->ClickControl("WinHelp.CanvasLogo");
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
