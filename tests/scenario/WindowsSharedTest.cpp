// What the quick-help window, the about box and the news window have in common: where they open, the
// background of the appearance, Command-W and their web links.

#include "framework/core/Invoke.h"
#include "framework/ui/Application.h"
#include "framework/ui/Label.h"
#include "framework/ui/MouseCursor.h"
#include "framework/ui/WindowInternal.h"
#include "shell/Links.h"
#include "shell/resources/ResourceCatalog.h"
#include "tests/scenario/ConfigFixture.h"
#include "tests/scenario/WindowsFixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

class SecondaryWindows : public WindowsScenario { };

const char* const g_windows[] = {"WinHelp", "WinAbout", "WinNews"};

fw::ScreenArea Area(int left, int top, int width, int height)
{
    return {0, 0, left + width, top + height + 23, left, top, width, height};
}

// What a label's last paint shows: its background (the commonest colour of its rectangle) and its text
// colour (the pixel that stands out most from that background, where a glyph covers it whole).
struct DrawnLabel {
    fw::Color background;
    fw::Color text;
};

DrawnLabel Drawn(fw::Harness& harness, const fw::Target& label)
{
    std::map<std::tuple<int, int, int>, int> counts;
    std::vector<fw::Color> pixels;
    for (int y = 0; y < label.control->Height(); ++y) {
        for (int x = 0; x < label.control->Width(); ++x) {
            fw::Color c = *harness.Pixel(label, x, y);
            pixels.push_back(c);
            ++counts[{c.r, c.g, c.b}];
        }
    }
    auto commonest = std::max_element(
        counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    auto [r, g, b] = commonest->first;
    DrawnLabel drawn {fw::RGB(r, g, b), fw::RGB(r, g, b)};
    for (fw::Color c : pixels)
        if (fw::ContrastRatio(c, drawn.background) > fw::ContrastRatio(drawn.text, drawn.background))
            drawn.text = c;
    return drawn;
}

TEST_F(SecondaryWindows, EveryLabelKeepsItsColourInTheLightAppearanceAndReadsInTheDarkOne)
{
    for (bool dark : {false, true}) {
        Start(dark ? Dark() : ProgramOptions {});
        for (const char* name : g_windows) {
            fw::Window* window = OpenFromMenu(name);
            ASSERT_NE(nullptr, window) << name;
            for (fw::Control* control : window->Controls()) {
                auto* label = dynamic_cast<fw::Label*>(control);
                if (!label || label->Text().empty())
                    continue;
                SCOPED_TRACE(std::string(name) + "." + label->Name() + (dark ? " dark" : " light"));
                DrawnLabel drawn = Drawn(*harness, Find(std::string(name) + "." + label->Name()));
                if (dark) {
                    EXPECT_GE(fw::ContrastRatio(drawn.text, drawn.background), 4.5)
                        << fw::ToHexRGBA(drawn.text) << " on " << fw::ToHexRGBA(drawn.background);
                } else {
                    // Small glyphs may cover no pixel whole, so the strongest one may be a shade lighter.
                    fw::Color want = label->TextColor();
                    int off = std::max({std::abs(want.r - drawn.text.r), std::abs(want.g - drawn.text.g),
                        std::abs(want.b - drawn.text.b)});
                    EXPECT_LE(off, 16) << fw::ToHexRGBA(drawn.text) << " for " << fw::ToHexRGBA(want);
                }
            }
            harness->Close(*window);
        }
    }
}

// What every label of the three windows draws, by "Window.Label".
std::map<std::string, DrawnLabel> DrawnLabels(fw::Harness& harness)
{
    std::map<std::string, DrawnLabel> labels;
    for (const char* name : g_windows) {
        fw::Window* window = harness.FindWindow(name);
        EXPECT_NE(nullptr, window) << name;
        for (fw::Control* control : window ? window->Controls() : std::vector<fw::Control*> {}) {
            auto* label = dynamic_cast<fw::Label*>(control);
            if (label && !label->Text().empty()) {
                const std::string target = std::string(name) + "." + label->Name();
                labels[target] = Drawn(harness, harness.Find(target));
            }
        }
    }
    return labels;
}

// After a switch of appearance, in either direction, every text of the three windows looks as it does in
// windows opened in the new appearance: its box and its colour come from the same appearance.
TEST_F(SecondaryWindows, EveryLabelLooksAfterAnAppearanceSwitchAsWhenOpenedInIt)
{
    for (bool toDark : {false, true}) {
        SCOPED_TRACE(toDark ? "light to dark" : "dark to light");
        Start(toDark ? ProgramOptions {} : Dark());
        for (const char* name : g_windows)
            ASSERT_NE(nullptr, OpenFromMenu(name));
        harness->SetAppearance(toDark);
        std::map<std::string, DrawnLabel> switched = DrawnLabels(*harness);

        Start(toDark ? Dark() : ProgramOptions {});
        for (const char* name : g_windows)
            ASSERT_NE(nullptr, OpenFromMenu(name));
        std::map<std::string, DrawnLabel> opened = DrawnLabels(*harness);

        ASSERT_EQ(opened.size(), switched.size());
        for (const auto& [label, drawn] : opened) {
            SCOPED_TRACE(label);
            EXPECT_EQ(fw::ToHexRGBA(toDark ? DarkGrey : White), fw::ToHexRGBA(switched[label].background));
            EXPECT_EQ(fw::ToHexRGBA(drawn.background), fw::ToHexRGBA(switched[label].background));
            EXPECT_EQ(fw::ToHexRGBA(drawn.text), fw::ToHexRGBA(switched[label].text));
        }
    }
}

TEST_F(SecondaryWindows, OpenCentredOnTheFirstScreensAvailableArea)
{
    struct Case {
        const char* window;
        std::vector<fw::ScreenArea> screens;
        int left;
        int top;
    };
    const fw::ScreenArea mac = Area(0, 23, 1440, 877);
    const fw::ScreenArea second = {1440, 0, 1920, 1080, 1440, 0, 1920, 1080};
    const Case cases[] = {
        {"WinHelp", {mac}, 450, 136},
        {"WinAbout", {mac}, 450, 361},
        {"WinNews", {mac}, 320, 191},
        // Narrower than the window: the half is truncated toward zero, not down.
        {"WinNews", {Area(0, 23, 699, 877)}, -50, 191},
        {"WinHelp", {Area(0, 23, 699, 877)}, 79, 136},
        // Only the first screen counts, wherever its free area lies.
        {"WinAbout", {Area(100, 50, 1001, 801), second}, 330, 350},
        {"WinNews", {second, mac}, 1440 + 560, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window + std::string(" on a first screen ") + std::to_string(c.screens[0].availableWidth)
            + " wide at " + std::to_string(c.screens[0].availableLeft));
        ProgramOptions options;
        options.screens = c.screens;
        Start(options);
        fw::Window* w = OpenFromMenu(c.window);
        ASSERT_NE(nullptr, w);
        EXPECT_EQ(c.left, w->Left());
        EXPECT_EQ(c.top, w->Top());
    }
}

TEST_F(SecondaryWindows, EveryOpeningCentresAnewButAShowWhileOpenDoesNot)
{
    Start();
    for (const char* name : g_windows) {
        SCOPED_TRACE(name);
        fw::Window* w = OpenFromMenu(name);
        ASSERT_NE(nullptr, w);
        const int left = w->Left();
        const int top = w->Top();
        fw::Internal(*w).HandleMovedByUser(12, 34);
        EXPECT_EQ(w, OpenFromMenu(name));
        EXPECT_EQ(12, w->Left());
        EXPECT_EQ(34, w->Top());
        harness->Close(*w);
        fw::Window* again = OpenFromMenu(name);
        ASSERT_NE(nullptr, again);
        EXPECT_EQ(left, again->Left());
        EXPECT_EQ(top, again->Top());
        harness->Close(*again);
    }
}

TEST_F(SecondaryWindows, PaintTheirBackgroundByAppearance)
{
    for (bool dark : {false, true}) {
        Start(dark ? Dark() : ProgramOptions {});
        for (const char* name : g_windows) {
            SCOPED_TRACE(name + std::string(dark ? " dark" : " light"));
            ASSERT_NE(nullptr, OpenFromMenu(name));
            EXPECT_EQ(fw::ToHexRGBA(dark ? DarkGrey : White), PixelAt(name, 5, 5));
        }
    }
}

TEST_F(SecondaryWindows, FollowAnAppearanceChangeAtTheNextPaint)
{
    Start();
    for (const char* name : g_windows)
        ASSERT_NE(nullptr, OpenFromMenu(name));
    harness->SetAppearance(true);
    for (const char* name : g_windows)
        EXPECT_EQ(fw::ToHexRGBA(DarkGrey), PixelAt(name, 5, 5)) << name;
    harness->SetAppearance(false);
    for (const char* name : g_windows)
        EXPECT_EQ(fw::ToHexRGBA(White), PixelAt(name, 5, 5)) << name;
}

// The about box and the quick-help window ask whether Command is down now; the news window whether it
// was down for the key event.
TEST_F(SecondaryWindows, CommandWCloses)
{
    struct Case {
        const char* key;
        bool commandInEvent;
        bool commandNow;
        bool closesHelpAndAbout;
        bool closesNews;
    };
    const Case cases[] = {
        {"w", true, true, true, true},
        {"W", true, true, true, true},
        {"w", false, false, false, false},
        {"W", false, false, false, false},
        {"x", true, true, false, false},
        {"w", false, true, true, false},
        {"w", true, false, false, true},
    };
    Start();
    for (const Case& c : cases) {
        for (const char* name : g_windows) {
            SCOPED_TRACE(std::string(name) + " key " + c.key + (c.commandInEvent ? " event-command" : "")
                + (c.commandNow ? " command-now" : ""));
            fw::Window* w = OpenFromMenu(name);
            ASSERT_NE(nullptr, w);
            KeyTo(*w, c.key, c.commandInEvent, c.commandNow);
            const bool closes = std::string(name) == "WinNews" ? c.closesNews : c.closesHelpAndAbout;
            // A closed window is gone once the key has been handled.
            fw::Window* open = harness->FindWindow(name);
            EXPECT_EQ(closes, open == nullptr);
            if (open)
                harness->Close(*open);
        }
    }
}

TEST_F(SecondaryWindows, NeverTakeAKey)
{
    Start();
    for (const char* name : g_windows) {
        for (const char* key : {"x", "\x1b", "\r", " ", "w"}) {
            SCOPED_TRACE(name + std::string(" key ") + key);
            fw::Window* w = OpenFromMenu(name);
            ASSERT_NE(nullptr, w);
            // Command held for the event and now, so that "w" closes the window and is still passed on.
            harness->Backend().SetAsyncModifiers({true, false});
            fw::CurrentEventInfo info;
            info.active = true;
            info.modifiers.command = true;
            bool taken = true;
            {
                fw::CurrentEventScope scope(info);
                taken = w->Event_KeyDown(key);
            }
            harness->Backend().SetAsyncModifiers({});
            EXPECT_EQ(std::string(key) == "w", w->IsClosed());
            EXPECT_FALSE(taken);
            if (!w->IsClosed())
                harness->Close(*w);
        }
    }
}

struct LinkCase {
    const char* link;
    std::string address;
};

std::vector<LinkCase> LinkCases()
{
    return {
        {"WinHelp.CanvasLogo", Links::ProductPage},
        {"WinAbout.CanvasMWV", Links::ToolkitSite},
        {"WinAbout.TextWeb", std::string("https://") + Links::MakerHost},
        {"WinNews.CanvasMAS", Links::StorePage},
    };
}

std::string WindowOf(const std::string& link)
{
    return link.substr(0, link.find('.'));
}

TEST_F(SecondaryWindows, LinksShowThePointingHandWhileThePointerIsOverThem)
{
    Start();
    for (const LinkCase& c : LinkCases()) {
        SCOPED_TRACE(c.link);
        ASSERT_NE(nullptr, OpenFromMenu(WindowOf(c.link)));
        EXPECT_EQ(fw::CursorShape::Arrow, harness->Cursor());
        harness->Move(Find(c.link), 5, 5);
        EXPECT_EQ(fw::CursorShape::PointingHand, harness->Cursor());
        harness->Move(Find(WindowOf(c.link)), 2, 2);
        EXPECT_EQ(fw::CursorShape::Arrow, harness->Cursor());
    }
}

TEST_F(SecondaryWindows, LinksOpenTheirPageOnlyForAReleaseStrictlyInside)
{
    Start();
    for (const LinkCase& c : LinkCases()) {
        ASSERT_NE(nullptr, OpenFromMenu(WindowOf(c.link)));
        fw::Target link = Find(c.link);
        ASSERT_TRUE(link.control);
        const int w = link.control->Width();
        const int h = link.control->Height();
        struct Release {
            int x;
            int y;
            bool opens;
        };
        const Release releases[] = {
            {w / 2, h / 2, true},
            {1, 1, true},
            {w - 1, h - 1, true},
            {0, h / 2, false},
            {w, h / 2, false},
            {w / 2, 0, false},
            {w / 2, h, false},
            {w + 30, h / 2, false},
            {-10, -10, false},
        };
        for (const Release& r : releases) {
            SCOPED_TRACE(std::string(c.link) + " released at " + std::to_string(r.x) + "," + std::to_string(r.y));
            harness->Press(link, w / 2, h / 2);
            harness->Release(link, r.x, r.y);
            EXPECT_EQ(r.opens ? std::vector<std::string> {c.address} : std::vector<std::string> {}, Urls());
        }
    }
}

// The quick-help window and the news window open without blocking, so the timer window can be closed
// behind them; the about box is modal.
TEST_F(SecondaryWindows, ClosingOneAfterTheTimerWindowBringsUpANewTimerWindow)
{
    for (const char* window : {"WinHelp", "WinNews"}) {
        SCOPED_TRACE(window);
        Start();
        main->MinutesScroll = fw::Integer {5} * 24;
        main->SecondsScroll = fw::Integer {30} * 24;
        main->SubLabelTime();
        fw::Window* secondary = OpenFromMenu(window);
        ASSERT_NE(nullptr, secondary);
        harness->Close(*main);
        EXPECT_EQ(nullptr, fw::WindowRegistry::Find<Main>());
        EXPECT_FALSE(harness->Exited());

        harness->Close(*secondary);
        Main* again = fw::WindowRegistry::Find<Main>();
        ASSERT_NE(nullptr, again);
        EXPECT_EQ("Main", harness->ActiveWindowName());
        EXPECT_FALSE(again->HelpOpen);
        EXPECT_FALSE(harness->Exited());
        // The new window read the configuration that the closed one wrote.
        EXPECT_EQ(5, again->SetMinutes);
        EXPECT_EQ(30, again->SetSeconds);
    }
}

// A window closed with Command-W while the pointer rests on its link takes the pointing hand with it.
TEST_F(SecondaryWindows, ClosingAWindowUnderThePointerPutsTheArrowBack)
{
    Start();
    for (const LinkCase& c : LinkCases()) {
        SCOPED_TRACE(c.link);
        fw::Window* window = OpenFromMenu(WindowOf(c.link));
        ASSERT_NE(nullptr, window);
        harness->Move(Find(c.link), 5, 5);
        ASSERT_EQ(fw::CursorShape::PointingHand, harness->Cursor());
        KeyTo(*window, "w", true, true);
        ASSERT_EQ(nullptr, harness->FindWindow(WindowOf(c.link)));
        EXPECT_EQ(fw::CursorShape::Arrow, harness->Cursor());
        harness->Activate(*main);
        harness->Move(Find("Main.ZRButtonStart"), 30, 30);
        EXPECT_EQ(fw::CursorShape::Arrow, harness->Cursor());
        EXPECT_EQ(fw::CursorShape::Arrow, fw::CursorShapeOver(Find("Main").window->Controls().front()));
    }
}

// Where the help or news window lies when the program ends.
enum class Place { Behind, InFront, AfterTheTimerWindowClosed };

// How a way of quitting reaches the program: from outside, through the menu bar of any open window (the
// Quit item), or through that of the active window (its shortcut).
enum class Through { Outside, AnyMenuBar, ActiveMenuBar };

struct QuitWay {
    const char* what;
    Through through;
    std::function<void(fw::Harness&)> quit;
};

// Whatever window is open and however the program ends, the settings written are the user's last ones: no
// timer window comes back to apply the command line again.
TEST_F(SecondaryWindows, QuittingWithAWindowOpenKeepsTheUsersDuration)
{
    const QuitWay ways[] = {
        {"the Quit item", Through::AnyMenuBar, [](fw::Harness& h) { EXPECT_TRUE(h.ChooseMenu("FileQuit")); }},
        {"Ctrl+Q", Through::ActiveMenuBar, [](fw::Harness& h) { EXPECT_TRUE(h.Key("q", {.command = true})); }},
        {"a termination signal", Through::Outside, [](fw::Harness&) { fw::Invoke(fw::QuitApplication); }},
        {"the end of input", Through::Outside, [](fw::Harness& h) { h.Quit(); }},
    };
    for (const std::string window : {"WinHelp", "WinNews"}) {
        for (Place place : {Place::Behind, Place::InFront, Place::AfterTheTimerWindowClosed}) {
            for (const QuitWay& way : ways) {
                // The news window has no menu bar of its own.
                const bool menuBarReached = window == "WinHelp"
                    || (way.through == Through::AnyMenuBar && place != Place::AfterTheTimerWindowClosed)
                    || (way.through == Through::ActiveMenuBar && place == Place::Behind);
                if (way.through != Through::Outside && !menuBarReached)
                    continue;
                SCOPED_TRACE(window + " place " + std::to_string(static_cast<int>(place)) + ", " + way.what);
                ConfigHome home;
                ProgramOptions options;
                options.configHome = home.Path();
                options.arguments = {"[SetMinutes=3]"};
                Start(options);
                ASSERT_EQ(3, main->SetMinutes);
                harness->Key("4");
                harness->Key("5");
                harness->Advance(2000);
                ASSERT_EQ(0, main->SetMinutes);
                ASSERT_EQ(45, main->SetSeconds);
                fw::Window* secondary = OpenFromMenu(window);
                ASSERT_NE(nullptr, secondary);
                if (place == Place::Behind)
                    harness->Activate(*main);
                if (place == Place::AfterTheTimerWindowClosed)
                    harness->Close(*main);

                way.quit(*harness);
                EXPECT_TRUE(harness->Exited());
                EXPECT_EQ(nullptr, fw::WindowRegistry::Find<Main>());

                // The next start shows what the user left.
                options.arguments.clear();
                Start(options);
                EXPECT_EQ(0, main->SetMinutes);
                EXPECT_EQ(45, main->SetSeconds);
                m_run.reset();
            }
        }
    }
}

} // namespace
