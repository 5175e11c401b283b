/*
 * Builds the menu bar from tables of ItemRow records, each turned into a menu item by Build and
 * appended under its parent. Build finds that parent by name in the bar built so far. Untitled0
 * fills the File menu and its sound submenu, and Untitled1 fills the Help menu; the constructor
 * runs them in that order, so File precedes Help on the bar. Instance keeps the single bar in a
 * function-local Ref.
 */
#include "shell/MainMenu.h"

#include "timer/Main.h"

#include <functional>
#include <string>

namespace {

enum class ItemKind { Plain, Quit, About };
enum class Parent { Bar, FileMenu, SoundMenu, HelpMenu };
// Separators and the sound submenu keep whatever shortcut an item starts with.
constexpr const char* NotSet = nullptr;

struct ItemRow {
    const char* name;
    ItemKind kind;
    Parent parent;
    int index; // -1 unless one of the indexed sound items
    std::function<std::string()> text;
    // An empty string is still passed to SetKeyboardShortcut; only NotSet skips that call.
    const char* shortcut;
};

std::function<std::string()> Fixed(const char* text)
{
    return [text] { return std::string(text); };
}

std::function<std::string()> Localized(std::string (*constant)(const std::string&))
{
    // Each call invokes the constant with an empty string.
    return [constant] { return constant(""); };
}

// Entry i becomes the text of the sound item with index i, so this order fixes which index each
// sound name carries.
const char* const SoundNames[16] = {"Alarm", "Banjo", "BellTower", "Bell", "Boing", "Dance 80s", "Dance Floor",
    "FogHorn", "Gliss", "House Dance", "News", "Phone", "Pulsing Long", "Ring", "Rooster", "Siren"};

fw::Ref<fw::MenuItem> NewItem(ItemKind kind)
{
    // Quit and About get their framework subclasses; every other kind falls through to a plain
    // MenuItem.
    switch (kind) {
    case ItemKind::Quit:
        return {std::make_shared<fw::QuitMenuItem>()};
    case ItemKind::About:
        return {std::make_shared<fw::AppleMenuItem>()};
    case ItemKind::Plain:
        break;
    }
    return {std::make_shared<fw::MenuItem>()};
}

} // namespace

fw::Ref<MainMenu> MainMenu::Instance()
{
    static fw::Ref<MainMenu> instance;
    // Stays null when MainMenu's constructor throws, so a later call tries again.
    if (!instance)
        instance = fw::Ref<MainMenu>(std::make_shared<MainMenu>());
    return instance;
}

MainMenu::MainMenu()
{
    Untitled0();
    Untitled1();
}

namespace {

void Build(MainMenu& bar, const ItemRow& row)
{
    auto item = NewItem(row.kind);
    item->SetName(row.name);
    item->SetAutoEnable(true);
    // Only the sixteen FileSoundSelect items call SetIndex; they share one name and are told apart
    // by it.
    if (row.index >= 0)
        item->SetIndex(row.index);
    item->SetText(row.text());
    item->SetVisible(true);
    if (row.shortcut)
        item->SetKeyboardShortcut(row.shortcut);
    // The parent is looked up anew by name for every item, as the menus are built top-down.
    switch (row.parent) {
    case Parent::Bar:
        bar.Append(item);
        break;
    case Parent::FileMenu:
        bar.Child("FileMenu")->Append(item);
        break;
    case Parent::SoundMenu:
        bar.Child("FileMenu")->Child("FileSoundMenu")->Append(item);
        break;
    case Parent::HelpMenu:
        bar.Child("HelpMenu")->Append(item);
        break;
    }
}

} // namespace

void MainMenu::Untitled0()
{
    // Rows run parent first: FileMenu is on the bar before its items look it up, and FileSoundMenu
    // exists before the sound items below.
    const ItemRow head[] = {
        {"FileMenu", ItemKind::Plain, Parent::Bar, -1, Localized(&Main::Cons_File), ""},
        {"FileStart", ItemKind::Plain, Parent::FileMenu, -1, Fixed("Start"), ""},
        {"FileStop", ItemKind::Plain, Parent::FileMenu, -1, Fixed("Stop"), ""},
        {"UntitledSeparator", ItemKind::Plain, Parent::FileMenu, -1, Fixed("-"), NotSet},
        {"FileSoundMenu", ItemKind::Plain, Parent::FileMenu, -1, Localized(&Main::Cons_AlarmSound), NotSet},
    };
    for (const auto& row : head)
        Build(*this, row);
    for (int i = 0; i < 16; ++i)
        Build(*this, {"FileSoundSelect", ItemKind::Plain, Parent::SoundMenu, i, Fixed(SoundNames[i]), ""});
    // These rows come after the sound items, so the sound submenu ends with a separator and
    // SoundNone, and Show Seconds and Quit follow the submenu in File.
    const ItemRow tail[] = {
        {"UntitledSeparator0", ItemKind::Plain, Parent::SoundMenu, -1, Fixed("-"), NotSet},
        {"SoundNone", ItemKind::Plain, Parent::SoundMenu, -1, Localized(&Main::Cons_None), ""},
        {"FileShowSeconds", ItemKind::Plain, Parent::FileMenu, -1, Localized(&Main::Cons_ShowSeconds), "Cmd+S"},
        {"FileQuit", ItemKind::Quit, Parent::FileMenu, -1, Fixed("&Quit"), "Cmd+Q"},
    };
    for (const auto& row : tail)
        Build(*this, row);
}

void MainMenu::Untitled1()
{
    const ItemRow rows[] = {
        {"HelpMenu", ItemKind::Plain, Parent::Bar, -1, Localized(&Main::Cons_Help), ""},
        {"HelpAbout", ItemKind::About, Parent::HelpMenu, -1, Localized(&Main::Cons_About), ""},
        {"HelpOnWeb", ItemKind::Plain, Parent::HelpMenu, -1, Localized(&Main::Cons_WebSite), ""},
        {"HelpUserGuide", ItemKind::Plain, Parent::HelpMenu, -1, Localized(&Main::Cons_HelpItem), "Cmd+?"},
        {"UntitledSeparator1", ItemKind::Plain, Parent::HelpMenu, -1, Fixed("-"), NotSet},
        {"HelpChronova", ItemKind::Plain, Parent::HelpMenu, -1, Fixed("Ostrel Chronova"), ""},
    };
    for (const auto& row : rows)
        Build(*this, row);
}
