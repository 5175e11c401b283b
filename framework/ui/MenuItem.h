#pragma once

#include "framework/core/Ref.h"
#include "framework/core/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {

// A menu entry, and a menu when it has entries of its own. An entry whose Text is "-" is a separator.
// KeyboardShortcut is written "Cmd+S": Ctrl plays the role of Command. An ampersand in the text marks the
// next letter as the mnemonic and is not shown ("&Quit" shows "Quit").
class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    MenuItem();
    explicit MenuItem(std::string text);
    MenuItem(std::string text, Integer tag);
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // The place in an indexed item set (items sharing a name), or -1.
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }
    // Enabled by the framework before the window's EnableMenuItems runs.
    bool AutoEnable() const { return m_autoEnable; }
    void SetAutoEnable(bool autoEnable) { m_autoEnable = autoEnable; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    const std::string& KeyboardShortcut() const { return m_shortcut; }
    void SetKeyboardShortcut(std::string shortcut) { m_shortcut = std::move(shortcut); }
    Integer Tag() const { return m_tag; }
    void SetTag(Integer tag) { m_tag = tag; }
    bool HasTag() const { return m_hasTag; }

    bool IsSeparator() const { return m_text == "-"; }
    // The text as shown: without the mnemonic ampersand.
    std::string DisplayText() const;

    // Entries.
    void Append(Ref<MenuItem> item);
    int Count() const { return static_cast<int>(m_items.size()); }
    // The entry at a position from 0; raises OutOfBoundsException outside.
    Ref<MenuItem> Item(int index) const;
    // The first entry of that name, or Nil.
    Ref<MenuItem> Child(const std::string& name) const;
    // The entry of that name and index anywhere below this item, or Nil (index -1: the first of that name).
    Ref<MenuItem> FindItem(const std::string& name, int index = -1) const;
    MenuItem* ParentItem() const { return m_parent; }

    // Shows this item's entries as a popup menu at a screen point and returns the chosen entry, or Nil when
    // the menu was dismissed. Runs a nested loop until then.
    Ref<MenuItem> PopUp(int x, int y);

    // What choosing the item does when no window handler is bound to its name: nothing, but for the quit
    // item. Returns whether something was done.
    virtual bool DefaultAction() { return false; }

private:
    std::string m_name;
    int m_index = -1;
    std::string m_text;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_autoEnable = true;
    bool m_visible = true;
    std::string m_shortcut;
    Integer m_tag = 0;
    bool m_hasTag = false;
    std::vector<Ref<MenuItem>> m_items;
    MenuItem* m_parent = nullptr;
};

// The application's quit item: choosing it closes every window and ends the loop.
class QuitMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;
    bool DefaultAction() override;
};

// The application's about item: an ordinary item on this platform.
class AppleMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;
};

} // namespace fw
