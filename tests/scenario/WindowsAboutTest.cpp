// The about box.

#include "framework/backend/headless/HeadlessBackend.h"
#include "framework/ui/Label.h"
#include "framework/ui/WindowInternal.h"
#include "shell/App.h"
#include "shell/Links.h"
#include "shell/MainMenu.h"
#include "shell/resources/ResourceCatalog.h"
#include "tests/scenario/WindowsFixture.h"
#include "windows/WinAbout.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

// These are the host name's colours at rest and under the pointer, for the light and the dark
// appearance.
const fw::Color AtRestLight = fw::RGB(102, 102, 102);
const fw::Color AtRestDark = fw::RGB(212, 212, 212);
const fw::Color HoveredLight = fw::RGB(0, 0, 255);
const fw::Color HoveredDark = fw::RGB(102, 204, 255);
// The address expected from a click on the host name while it shows its default text.
const std::string g_hostAddress = std::string("https://") + Links::MakerHost;

// Fixture for the about box: Start launches the program, and Open shows the box through the menu
// and returns it from the window registry.
class AboutBox : public WindowsScenario {
protected:
    // Null while no about box is open.
    WinAbout* About() const { return fw::WindowRegistry::Find<WinAbout>(); }
    WinAbout& Open()
    {
        EXPECT_NE(nullptr, OpenFromMenu("WinAbout"));
        return *About();
    }
    // Reaches the headless window behind w for the modal and minimise checks; the static_cast
    // holds only on the headless backend.
    static fw::HeadlessWindow& Platform(fw::Window& w)
    {
        return *static_cast<fw::HeadlessWindow*>(fw::Internal(w).Platform());
    }
    // Puts the pointer on the host name label.
    void EnterHostName() { harness->Move(Find("WinAbout.TextWeb"), 10, 10); }
    // Moves the pointer off the label to a point near the box's top-left corner.
    void LeaveHostName() { harness->Move(Find("WinAbout"), 2, 2); }
};

TEST_F(AboutBox, OpensWithItsLayout)
{
    Start();
    WinAbout& about = Open();
    EXPECT_EQ("", about.Title());
    // Minimum and maximum sizes equal the size, so the box cannot be resized.
    EXPECT_EQ(540, about.Width());
    EXPECT_EQ(200, about.Height());
    EXPECT_EQ(540, about.MinWidth());
    EXPECT_EQ(540, about.MaxWidth());
    EXPECT_EQ(200, about.MinHeight());
    EXPECT_EQ(200, about.MaxHeight());
    // The box shares the program's main menu bar.
    EXPECT_TRUE(about.MenuBar() == fw::Ref<fw::MenuBar>(MainMenu::Instance()));
    // One message, and the box is not movable by its background.
    EXPECT_EQ(std::vector<std::string> {"setAnimationBehavior:3"}, harness->NativeMessages(about));
    EXPECT_FALSE(fw::Internal(about).Native().IsMovableByBackground());

    // Each listed control is the one found at its own centre, so none of them is covered there.
    ExpectFoundAtTheirCentres("WinAbout",
        {"CanvasMWV", "TextWeb", "LabelCopyright", "LabelAllRight", "LabelVersion", "TextSoftware", "CanvasIcon"});
    struct Line {
        const char* name;
        std::string text;
    };
    const Line lines[] = {
        {"TextWeb", Links::MakerHost},
        {"LabelCopyright", "Copyright © 2024 Ostrel Software"},
        {"LabelAllRight", "Tous droits réservés."},
        {"LabelVersion", "Version 4.2 (12)"},
        {"TextSoftware", "Ostrel Timer"},
    };
    for (const Line& l : lines)
        EXPECT_EQ(std::vector<std::string> {l.text}, harness->Texts(Find(std::string("WinAbout.") + l.name))) << l.name;
    // The host name is grey and underlined, the name black; every label lets the background through.
    EXPECT_TRUE(ShowsColour("WinAbout.TextWeb", AtRestLight));
    EXPECT_TRUE(about.TextWeb.Underline());
    EXPECT_FALSE(ShowsColour("WinAbout.TextWeb", fw::RGB(0, 0, 0)));
    EXPECT_TRUE(ShowsColour("WinAbout.TextSoftware", fw::RGB(0, 0, 0)));
    // The top right of the software name shows the white background, not a label fill.
    EXPECT_EQ(fw::ToHexRGBA(White), PixelAt("WinAbout.TextSoftware", 299, 1));
    // TextSoftware, made later, lies over the top of the version line.
    EXPECT_EQ("TextSoftware", fw::Internal(about).ControlAt(250, 52)->Name());
    // TextSoftware covers the version line down to somewhere between y 52 and y 56.
    EXPECT_EQ("LabelVersion", fw::Internal(about).ControlAt(250, 56)->Name());
}

TEST_F(AboutBox, PicturesFollowTheAppearance)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Start(dark ? Dark() : ProgramOptions {});
        Open();
        const fw::Color background = dark ? DarkGrey : White;
        // Zero pixels differ from each picture drawn over the background; dark mode swaps in the
        // inverted logo, while the icon stays the same.
        EXPECT_EQ(0, PixelsUnlike("WinAbout.CanvasMWV", dark ? PicMWVInv() : PicMWV(), background));
        EXPECT_EQ(0, PixelsUnlike("WinAbout.CanvasIcon", PicAbout(), background));
    }
}

TEST_F(AboutBox, VersionLineComesFromTheVersionRecord)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string line;
    };
    // The line is the word Version, a space and the full version. An empty full version leaves the
    // trailing space, while with no record only the word is drawn.
    const Case cases[] = {
        {"from the bundle", [] {}, "Version 4.2 (12)"},
        {"an empty full version", [] { App().ZRVersion->FullVersion = ""; }, "Version "},
        {"no version record", [] { App().ZRVersion = nullptr; }, "Version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts a fresh program, so no change to the version record carries over to the
        // next.
        Start();
        c.change();
        EXPECT_EQ(c.line, Open().LabelVersion.Text());
    }
}

TEST_F(AboutBox, HostNameColoursFollowTheAppearanceAndThePointer)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Start(dark ? Dark() : ProgramOptions {});
        WinAbout& about = Open();
        // The resting colour matches the appearance the program started with.
        EXPECT_EQ(dark ? AtRestDark : AtRestLight, about.TextWeb.TextColor());
        EnterHostName();
        EXPECT_EQ(dark ? HoveredDark : HoveredLight, about.TextWeb.TextColor());
        // Over the host name the pointer becomes a pointing hand.
        EXPECT_EQ(fw::CursorShape::PointingHand, harness->Cursor());
        LeaveHostName();
        EXPECT_EQ(dark ? AtRestDark : AtRestLight, about.TextWeb.TextColor());
        // Hovering never removes the underline; only a release does.
        EXPECT_TRUE(about.TextWeb.Underline());
    }
}

TEST_F(AboutBox, HostNameLosesItsUnderlineAtTheFirstReleaseForGood)
{
    Start();
    WinAbout& about = Open();
    fw::Target host = Find("WinAbout.TextWeb");
    harness->Press(host, 10, 10);
    EXPECT_EQ(HoveredLight, about.TextWeb.TextColor());
    // Releasing off the label opens nothing, yet it still drops the underline and restores the
    // resting colour.
    harness->Release(host, 300, 10);
    EXPECT_TRUE(Urls().empty());
    EXPECT_FALSE(about.TextWeb.Underline());
    EXPECT_EQ(AtRestLight, about.TextWeb.TextColor());

    harness->ClickControl("WinAbout.TextWeb");
    // A full click opens the host address once.
    EXPECT_EQ(std::vector<std::string> {g_hostAddress}, Urls());
    EXPECT_FALSE(about.TextWeb.Underline());
    // The address is built from the label's text at the release.
    about.TextWeb.SetText("other.example");
    harness->ClickControl("WinAbout.TextWeb");
    EXPECT_EQ(std::vector<std::string> {"https://other.example"}, Urls());

    // A new box has its underline again.
    harness->Close(about);
    // The underline belongs to each box: a newly opened box has it again.
    EXPECT_TRUE(Open().TextWeb.Underline());
}

TEST_F(AboutBox, InactiveBoxIgnoresEnteringAndClicksButStillLosesTheUnderline)
{
    Start();
    WinAbout& about = Open();
    EXPECT_TRUE(about.WinActive);
    // Deactivating clears WinActive, which gates entering and clicks.
    harness->Deactivate(about);
    EXPECT_FALSE(about.WinActive);

    for (const char* link : {"WinAbout.TextWeb", "WinAbout.CanvasMWV"}) {
        SCOPED_TRACE(link);
        harness->Move(Find(link), 10, 10);
        EXPECT_EQ(fw::CursorShape::Arrow, harness->Cursor());
        EXPECT_EQ(AtRestLight, about.TextWeb.TextColor());
        // A click on the inactive box opens no address.
        harness->ClickControl(link);
        EXPECT_TRUE(Urls().empty());
        harness->Move(Find("WinAbout"), 2, 2);
    }
    // The clicks on the inactive box still removed the underline.
    EXPECT_FALSE(about.TextWeb.Underline());

    // Leaving is never gated: a pointer that entered while active goes back to the arrow.
    harness->Activate(about);
    EXPECT_TRUE(about.WinActive);
    harness->Move(Find("WinAbout.CanvasMWV"), 10, 10);
    // Entering while active gives the pointing hand.
    EXPECT_EQ(fw::CursorShape::PointingHand, harness->Cursor());
    harness->Deactivate(about);
    harness->Move(Find("WinAbout"), 2, 2);
    EXPECT_EQ(fw::CursorShape::Arrow, harness->Cursor());
}

TEST_F(AboutBox, MadeWithLogoShowsTheAddressItOpensAsATooltipAfterTheHoverDelay)
{
    Start();
    WinAbout& about = Open();
    // Only the logo carries a help tag, the toolkit's site address.
    EXPECT_EQ(Links::ToolkitSite, about.CanvasMWV.HelpTag());
    for (const char* other : {"TextWeb", "CanvasIcon", "LabelVersion"})
        EXPECT_EQ("", dynamic_cast<fw::RectControl*>(about.Control(other))->HelpTag()) << other;

    fw::Target logo = Find("WinAbout.CanvasMWV");
    // kHelpTagDelayMs is the harness's hover delay before a tag shows.
    const int64_t delay = fw::Harness::kHelpTagDelayMs;
    harness->Move(logo, 10, 10);
    harness->Advance(delay - 100);
    // A move before it shows starts the wait again.
    harness->Move(logo, 12, 10);
    // This second wait of delay - 100 is too short counted from the new move, though counted from
    // the first move it would pass the delay.
    harness->Advance(delay - 100);
    EXPECT_EQ("", harness->ShownHelpTag());
    harness->Advance(100);
    EXPECT_EQ(Links::ToolkitSite, harness->ShownHelpTag());
    // Moving on the logo keeps it; a press hides it.
    harness->Move(logo, 50, 20);
    EXPECT_EQ(Links::ToolkitSite, harness->ShownHelpTag());
    harness->Click(logo, 50, 20);
    // A full delay after the click shows no tag again, and the click opened the address.
    harness->Advance(delay);
    EXPECT_EQ("", harness->ShownHelpTag());
    EXPECT_EQ(std::vector<std::string> {Links::ToolkitSite}, Urls());

    // Leaving for a control without a tag hides it, and none shows there.
    harness->Move(logo, 10, 10);
    harness->Advance(delay);
    harness->Move(Find("WinAbout.TextWeb"), 10, 10);
    harness->Advance(delay);
    EXPECT_EQ("", harness->ShownHelpTag());
    // HelpTagsShown records two showings, the first and the one after the pointer came back to the
    // logo, and none on the host name.
    EXPECT_EQ((std::vector<std::string> {Links::ToolkitSite, Links::ToolkitSite}), harness->HelpTagsShown());
}

// The host name takes the new appearance's colour for its state at once: a colour chosen for the dark
// background would not read on the light one.
TEST_F(AboutBox, AnAppearanceChangeRecoloursTheHostNameInItsState)
{
    Start();
    WinAbout& about = Open();
    // Switching to dark recolours the resting host name at once, along with the dark background
    // and the inverted logo.
    harness->SetAppearance(true);
    EXPECT_EQ(AtRestDark, about.TextWeb.TextColor());
    EXPECT_EQ(fw::ToHexRGBA(DarkGrey), PixelAt("WinAbout", 5, 5));
    EXPECT_EQ(0, PixelsUnlike("WinAbout.CanvasMWV", PicMWVInv(), DarkGrey));
    EnterHostName();
    EXPECT_EQ(HoveredDark, about.TextWeb.TextColor());
    harness->SetAppearance(false);
    // Switching back while hovering gives the light hovered colour.
    EXPECT_EQ(HoveredLight, about.TextWeb.TextColor());
    LeaveHostName();
    EXPECT_EQ(AtRestLight, about.TextWeb.TextColor());
    harness->SetAppearance(true);
    harness->SetAppearance(false);
    // A round trip of appearances ends on the light resting colour.
    EXPECT_EQ(AtRestLight, about.TextWeb.TextColor());
    EXPECT_TRUE(ShowsColour("WinAbout.TextWeb", AtRestLight));
}

// The Help menu's item shows the box modally: the item's handler returns only once the box has closed.
TEST_F(AboutBox, TheMenuItemReturnsOnlyAfterTheBoxHasClosed)
{
    Start();
    // The steps run one by one inside the menu item's nested input loop; the second closes the box
    // with Command-W.
    std::vector<std::function<void()>> steps {
        [this] {
            ASSERT_NE(nullptr, About());
            // While open, the box takes input and the timer window is blocked.
            EXPECT_FALSE(fw::Internal(*About()).IsBlockedByModal());
            EXPECT_TRUE(fw::Internal(*main).IsBlockedByModal());
            harness->Advance(500);
        },
        [this] { harness->Key("w", {.command = true}); },
    };
    harness->ScriptNestedInput(std::move(steps));
    // ChooseMenu returns only after both steps have run and the box has closed.
    EXPECT_TRUE(harness->ChooseMenu("HelpAbout"));
    EXPECT_EQ(0u, harness->ScriptedStepsLeft());
    EXPECT_EQ(nullptr, About());
    // Closing the box does not quit the program.
    EXPECT_FALSE(harness->Exited());
    EXPECT_FALSE(fw::Internal(*main).IsBlockedByModal());
}

// The box is tied to the timer window it blocks; minimised on its own, it comes back at the first press or key
// the timer window turns away, rather than leaving a window that ignores everything.
TEST_F(AboutBox, IsTiedToTheTimerWindowAndNeverLeftMinimisedBehindIt)
{
    Start();
    std::vector<std::function<void()>> steps {
        [this] {
            fw::HeadlessWindow& box = Platform(*About());
            EXPECT_TRUE(box.IsModal());
            // The box is modal, with the timer window as its owner.
            EXPECT_EQ(fw::Internal(*main).Platform(), box.ModalOwner());
            box.Minimize();
            // A press on the blocked timer window brings the minimised box back and activates it.
            harness->Click(Find("Main"), 200, 60);
            EXPECT_FALSE(box.IsMinimized());
            EXPECT_TRUE(About()->IsActive());
            box.Minimize();
            // A key sent to the timer window also restores the box, and the 5 does not reach the
            // seconds drum.
            fw::Internal(*main).HandleKey(fw::KeyEvent {"5", fw::KeyEvent::Special::None, {}});
            EXPECT_FALSE(box.IsMinimized());
            EXPECT_EQ(0, main->SetSeconds);
        },
        [this] { harness->Key("w", {.command = true}); },
    };
    harness->ScriptNestedInput(std::move(steps));
    EXPECT_TRUE(harness->ChooseMenu("HelpAbout"));
    EXPECT_EQ(0u, harness->ScriptedStepsLeft());
    EXPECT_EQ(nullptr, About());
}

} // namespace
