/*
 * Drives a whole application through the headless harness, using a test application that turns on
 * auto-quit when it opens and swallows unhandled exceptions, and a window whose link canvas swaps
 * the application's cursor and whose key handler logs each key with its modifiers. The shared
 * g_log records the order of the application's Open, the window's Layout and the keys, so a test
 * clears it before it reads it. The tests check the start-up order and command line, a failing
 * default window, the cursor on hover, appearance changes, key translation and the screens the
 * backend reports.
 */
#include "framework/backend/headless/Harness.h"
#include "framework/gfx/Graphics.h"
#include "framework/ui/Application.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/Label.h"
#include "framework/ui/Screen.h"
#include "framework/ui/System.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
// Shared by every test in this file and kept between them, so each test that reads it clears it
// first.
Log g_log;

class LinkWindow : public fw::Window {
public:
    fw::Canvas Link;
    fw::Label Caption;
    bool darkAtPaint = false;

    void Layout() override
    {
        // Logged so the start-up test can see that Layout runs after the application's Open.
        g_log.push_back("Layout");
        SetWidth(200);
        SetHeight(100);
    }
    void CreateControls() override
    {
        AddControl(Link, "Link");
        Link.SetBounds(0, 0, 50, 20);
        // Entering Link sets the application's cursor to the pointing hand and leaving it restores
        // the arrow; the cursor test depends on this pair alone.
        Link.MouseEnter = [] { fw::Application::Instance()->SetMouseCursor(fw::System::Cursors::FingerPointer()); };
        Link.MouseExit = [] { fw::Application::Instance()->SetMouseCursor(fw::System::Cursors::StandardPointer()); };
        AddControl(Caption, "Caption");
        Caption.SetBounds(0, 50, 200, 40);
        Caption.SetText("Cliquer pour fermer");
        Caption.SetTransparent(false);
    }
    // Records the appearance seen while painting, so a repaint caused by an appearance change
    // shows up as true.
    void Event_Paint(fw::Graphics&) override { darkAtPaint = fw::IsDarkMode(); }
    bool Event_KeyDown(const std::string& key) override
    {
        // The modifiers are read while the event is being handled; once it is over, CommandKey
        // reports false again, as the last check of the key test shows.
        g_log.push_back(key + (fw::Keyboard::CommandKey() ? "+cmd" : "") + (fw::Keyboard::ShiftKey() ? "+shift" : ""));
        // Every key that reaches this handler is taken, so the false that h.Key returns for
        // "Tabulator", which never reaches the log, comes from the key not being delivered.
        return true;
    }
};

class TestApp : public fw::Application {
public:
    int appearanceChanges = 0;
    void Event_Open() override
    {
        g_log.push_back("App.Open");
        SetAutoQuit(true);
    }
    void Event_AppearanceChanged() override { ++appearanceChanges; }
    bool Event_UnhandledException(const fw::RuntimeException&) override { return true; }
};

TEST(UiApplicationTest, StartsWithTheApplicationsOpenBeforeTheDefaultWindow)
{
    g_log.clear();
    fw::Harness h;
    TestApp app;
    // The words after the executable path become the command line, joined by single spaces:
    // "/opt/ostrel/bin/ostrel-timer [SetMinutes=5, Start]".
    ASSERT_TRUE(h.Start(
        app, [] { fw::ImplicitInstance<LinkWindow>(); }, "/opt/ostrel/bin/ostrel-timer", {"[SetMinutes=5,", "Start]"}));
    EXPECT_EQ(g_log, (Log {"App.Open", "Layout"}));
    EXPECT_EQ(fw::System::CommandLine(), "/opt/ostrel/bin/ostrel-timer [SetMinutes=5, Start]");
    auto* w = fw::WindowRegistry::Find<LinkWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsActive());
    EXPECT_NE(fw::Internal(*w).LastFrame(), nullptr);
    // Of the window and its caption, only the caption yields a text.
    EXPECT_EQ(h.Texts({w, &w->Caption}), (Log {"Cliquer pour fermer"}));
}

TEST(UiApplicationTest, FailingDefaultWindowEndsTheStart)
{
    fw::Harness h;
    TestApp app;
    // A throw from the lambda that makes the default window makes Start return false.
    EXPECT_FALSE(h.Start(app, [] { throw fw::NilObjectException(); }));
}

TEST(UiApplicationTest, ApplicationCursorFollowsTheLinkHandlers)
{
    fw::Harness h;
    TestApp app;
    ASSERT_TRUE(h.Start(app, [] { fw::ImplicitInstance<LinkWindow>(); }));
    fw::Target t = h.Find(fw::WindowRegistry::Find<LinkWindow>()->ClassName());
    h.Move(t, 10, 10);
    // (10,10) lies inside Link's 50x20 bounds, so its MouseEnter sets the pointing hand; (100,30)
    // is outside Link and above the caption at y=50, so its MouseExit brings back the arrow.
    EXPECT_EQ(h.Cursor(), fw::CursorShape::PointingHand);
    h.Move(t, 100, 30);
    EXPECT_EQ(h.Cursor(), fw::CursorShape::Arrow);
}

TEST(UiApplicationTest, AppearanceChangeReachesTheApplicationAndRepaintsWindows)
{
    fw::Harness h;
    TestApp app;
    ASSERT_TRUE(h.Start(app, [] { fw::ImplicitInstance<LinkWindow>(); }));
    auto* w = fw::WindowRegistry::Find<LinkWindow>();
    EXPECT_FALSE(w->darkAtPaint);
    h.SetAppearance(true);
    EXPECT_EQ(app.appearanceChanges, 1);
    EXPECT_TRUE(w->darkAtPaint);
    h.SetAppearance(true); // no change, no event
    EXPECT_EQ(app.appearanceChanges, 1);
}

TEST(UiApplicationTest, KeysCarryTheirModifiersAndNamedKeysTheirCharacters)
{
    g_log.clear();
    fw::Harness h;
    TestApp app;
    ASSERT_TRUE(h.Start(app, [] { fw::ImplicitInstance<LinkWindow>(); }));
    g_log.clear();
    EXPECT_TRUE(h.Key("Return"));
    EXPECT_TRUE(h.Key("Enter"));
    EXPECT_TRUE(h.Key("Escape"));
    EXPECT_TRUE(h.Key("Space"));
    EXPECT_TRUE(h.Key("Clear"));
    EXPECT_TRUE(h.Key("7"));
    EXPECT_TRUE(h.Key("w", {.command = true, .shift = true}));
    EXPECT_FALSE(h.Key("Tabulator"));
    // Named keys arrive as single characters rather than names, and a letter with modifiers gets
    // its suffixes in command-then-shift order.
    EXPECT_EQ(g_log, (Log {"\r", "\x03", "\x1b", " ", "\xEF\x9C\xB9", "7", "w+cmd+shift"}));
    EXPECT_FALSE(fw::Keyboard::CommandKey()); // outside the event
}

TEST(UiApplicationTest, ScreensComeFromTheBackend)
{
    fw::HeadlessBackend::Options options;
    // Each screen takes eight numbers: the checks read Left from the first and AvailableHeight
    // from the eighth, so the first screen is 1080 high with 1040 available.
    options.screens = {{0, 0, 1920, 1080, 0, 0, 1920, 1040}, {1920, 0, 1280, 1024, 1920, 0, 1280, 1024}};
    fw::Harness h(options);
    EXPECT_EQ(fw::ScreenCount(), 2);
    EXPECT_EQ(fw::Screen(1)->Left(), 1920);
    EXPECT_EQ(fw::Screen(0)->AvailableHeight(), 1040);
    // An index past the last screen gives an empty result.
    EXPECT_FALSE(fw::Screen(2));
}

} // namespace
