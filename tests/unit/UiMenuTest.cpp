/*
 * Tests menus under the headless harness. MakeBar builds a File menu with plain items, an item
 * with a shortcut, a Sounds submenu whose three items share one name and differ by index, and a
 * quit item. MenuWindow installs that bar in Layout, registers handlers by item name, and enables
 * items in Event_EnableMenuItems from startAllowed. The tests cover shortcuts and chosen items
 * running the enable step first, right-click popups walked by queued answers, what PopUp returns
 * and how it waits on the pump, input that dismisses a popup, and quitting.
 */
#include "framework/backend/headless/Harness.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The index defaults to -1; the Sounds entries give 0 to 2, which is what an indexed handler
// receives.
fw::Ref<fw::MenuItem> Item(
    const std::string& name, const std::string& text, const std::string& shortcut = "", int index = -1)
{
    auto item = fw::Ref<fw::MenuItem>::Make();
    item->SetName(name);
    item->SetText(text);
    item->SetIndex(index);
    item->SetKeyboardShortcut(shortcut);
    return item;
}

fw::Ref<fw::MenuBar> MakeBar()
{
    auto bar = fw::Ref<fw::MenuBar>::Make();
    auto file = Item("FileMenu", "File");
    bar->Append(file);
    file->Append(Item("FileStart", "Start"));
    file->Append(Item("FileShowSeconds", "Seconds", "Cmd+S"));
    auto sounds = Item("FileSoundMenu", "Sounds");
    file->Append(sounds);
    for (int i = 0; i < 3; ++i)
        sounds->Append(Item("FileSoundSelect", "Sound " + std::to_string(i), "", i));
    // No handler is registered for this item, yet choosing it closes every window and ends the
    // loop, as the last test shows.
    auto quit = fw::Ref<fw::QuitMenuItem>::Make();
    quit->SetName("FileQuit");
    quit->SetText("&Quit");
    quit->SetKeyboardShortcut("Cmd+Q");
    file->Append(quit);
    return bar;
}

class MenuWindow : public fw::Window {
public:
    Log log;
    bool startAllowed = false;

    void Layout() override { SetMenuBar(MakeBar()); }
    void AddMenuHandlers() override
    {
        AddMenuHandler("FileStart", [this] {
            log.push_back("Start");
            return true;
        });
        AddMenuHandler("FileShowSeconds", [this] {
            log.push_back("ShowSeconds");
            return true;
        });
        AddIndexedMenuHandler("FileSoundSelect", [this](int index) {
            log.push_back("Sound" + std::to_string(index));
            return true;
        });
    }
    // Runs before a shortcut or a chosen item is acted on, so the enabled state reflects
    // startAllowed at that moment.
    void Event_EnableMenuItems() override
    {
        log.push_back("Enable");
        MenuBar()->FindItem("FileStart")->SetEnabled(startAllowed);
        MenuBar()->FindItem("FileShowSeconds")->SetEnabled(startAllowed);
    }
    bool Event_KeyDown(const std::string& key) override
    {
        log.push_back("Key:" + key);
        return true;
    }
};

TEST(UiMenuTest, ShortcutRunsEnableMenuItemsFirstAndADisabledItemDoesNothing)
{
    fw::Harness h;
    auto& w = fw::ImplicitInstance<MenuWindow>();
    // "s" with Command matches "Cmd+S", so Enable runs, but the item is disabled and nothing else
    // happens; later "S" matches as well.
    h.Key("s", {.command = true});
    EXPECT_EQ(w.log, (Log {"Enable"}));

    w.log.clear();
    w.startAllowed = true;
    h.Key("S", {.command = true});
    EXPECT_EQ(w.log, (Log {"Enable", "ShowSeconds"}));

    // A key with Command that no shortcut matches reaches KeyDown.
    w.log.clear();
    // No shortcut matches Command+W, and Enable is not logged either, so the enable step runs only
    // for a matching shortcut.
    h.Key("w", {.command = true});
    EXPECT_EQ(w.log, (Log {"Key:w"}));
}

TEST(UiMenuTest, ChoosingAnItemEnablesFirstAndIndexedItemsPassTheirIndex)
{
    fw::Harness h;
    auto& w = fw::ImplicitInstance<MenuWindow>();
    // Returns true even though the disabled item only triggered the enable step.
    EXPECT_TRUE(h.ChooseMenu("FileStart"));
    EXPECT_TRUE(h.ChooseMenu("FileSoundSelect", 2));
    w.startAllowed = true;
    EXPECT_TRUE(h.ChooseMenu("FileStart"));
    EXPECT_EQ(w.log, (Log {"Enable", "Enable", "Sound2", "Enable", "Start"}));
    EXPECT_FALSE(h.ChooseMenu("NoSuchItem"));
}

TEST(UiMenuTest, RightClickOpensTheMenuBarAsAPopupAndAnswersWalkIntoSubmenus)
{
    fw::Harness h;
    auto& w = fw::ImplicitInstance<MenuWindow>();
    // Answers are queued before the click, and each popup level takes one: entry 0 is File, entry
    // 2 of File is Sounds (after Start and Seconds), and entry 1 of Sounds is Sound 1.
    h.AnswerNextPopUp(0); // File
    h.AnswerNextPopUp(2); // Sounds
    h.AnswerNextPopUp(1); // Sound 1
    h.RightClick({&w, nullptr}, 10, 10);
    EXPECT_EQ(w.log, (Log {"Enable", "Sound1"}));
    // The submenus opened by the answers are not recorded as separate popups; only the top level
    // is.
    ASSERT_EQ(h.Backend().PopUps().size(), 1u);
    EXPECT_EQ(h.Backend().PopUps()[0].texts, (Log {"File"}));
    // The popup's screen position is the window's left edge plus the click's x.
    EXPECT_EQ(h.Backend().PopUps()[0].screenX, w.Left() + 10);

    w.log.clear();
    h.DismissNextPopUp();
    // F10 also runs the enable step, and with a dismissal queued nothing is chosen.
    h.Key("F10");
    EXPECT_EQ(w.log, (Log {"Enable"}));
}

TEST(UiMenuTest, PopUpReturnsTheChosenEntryOrNilAndShowsTextsWithoutMnemonic)
{
    fw::Harness h;
    auto menu = fw::Ref<fw::MenuItem>::Make();
    // Each entry is made from its text and tag; the "-" entry still counts as a position, so
    // answer 2 picks "&Quit", whose ampersand is dropped from the shown text.
    menu->Append(fw::Ref<fw::MenuItem>::Make("Alarm", 0));
    menu->Append(fw::Ref<fw::MenuItem>::Make("-"));
    menu->Append(fw::Ref<fw::MenuItem>::Make("&Quit", -1));
    h.AnswerNextPopUp(2);
    fw::Ref<fw::MenuItem> chosen = menu->PopUp(100, 200);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Tag(), -1);
    EXPECT_EQ(h.Backend().PopUps().back().texts, (Log {"Alarm", "-", "Quit"}));

    h.DismissNextPopUp();
    EXPECT_FALSE(menu->PopUp(100, 200));
    // No answer and no pump: the popup is dismissed.
    EXPECT_FALSE(menu->PopUp(100, 200));
}

TEST(UiMenuTest, PopUpWaitsForAnAnswerThePumpProvides)
{
    fw::Harness h;
    auto menu = fw::Ref<fw::MenuItem>::Make();
    menu->Append(fw::Ref<fw::MenuItem>::Make("A", 1));
    menu->Append(fw::Ref<fw::MenuItem>::Make("B", 2));
    int pumped = 0;
    // The pump is called while the popup has no answer: the first call advances the clock by 500
    // ms, and the second queues answer 1, so B (tag 2) comes back after exactly two calls.
    h.Backend().SetPump([&] {
        ++pumped;
        if (pumped == 1)
            h.Advance(500); // a scripted wait first
        else
            h.AnswerNextPopUp(1);
        return true;
    });
    fw::Ref<fw::MenuItem> chosen = menu->PopUp(0, 0);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Tag(), 2);
    EXPECT_EQ(pumped, 2);
    EXPECT_EQ(h.Clock().MonotonicMicros(), 500000);
}

TEST(UiMenuTest, InputWhileAPopupIsOpenDismissesItAndGoesNoFurther)
{
    fw::Harness h;
    auto& w = fw::ImplicitInstance<MenuWindow>();
    auto menu = fw::Ref<fw::MenuItem>::Make();
    menu->Append(fw::Ref<fw::MenuItem>::Make("A", 1));
    bool pumped = false;
    h.Backend().SetPump([&] {
        if (pumped)
            return false;
        pumped = true;
        // A key while the popup is open dismisses it, so PopUp returns empty, the key never
        // reaches the window's log, and the application does not exit.
        h.Key("7");
        return true;
    });
    EXPECT_FALSE(menu->PopUp(0, 0));
    EXPECT_TRUE(w.log.empty());
    EXPECT_FALSE(h.Exited());
}

TEST(UiMenuTest, QuitItemClosesEveryWindowAndEndsTheLoop)
{
    fw::Harness h;
    fw::ImplicitInstance<MenuWindow>();
    EXPECT_TRUE(h.ChooseMenu("FileQuit"));
    EXPECT_TRUE(fw::WindowRegistry::OpenWindows().empty());
    EXPECT_TRUE(h.Exited());
}

} // namespace
