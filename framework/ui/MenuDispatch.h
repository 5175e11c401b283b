#pragma once

#include "framework/core/Ref.h"

#include <functional>
#include <map>
#include <string>

namespace fw {

class MenuBar;
class MenuItem;
class Window;

// A window's menu side: its menu bar, the handlers it binds to item names, and how a chosen item, a
// shortcut or the popup menu bar reaches a handler. Before any of them runs, the items are brought up to
// date: auto-enabled items are enabled, then every window showing the bar raises EnableMenuItems.
class MenuDispatch {
public:
    explicit MenuDispatch(Window& window);

    Ref<fw::MenuBar> Bar() const { return m_bar; }
    void SetBar(Ref<fw::MenuBar> bar) { m_bar = std::move(bar); }

    void AddHandler(const std::string& itemName, std::function<bool()> handler);
    void AddIndexedHandler(const std::string& itemName, std::function<bool(int index)> handler);
    bool HasHandler(const std::string& itemName) const;

    // Raises EnableMenuItems on every open window showing this window's menu bar, this one last.
    void Update();
    // Runs the item's handler as if the user had chosen it: Update first; disabled items and items without
    // a handler do nothing. Returns whether a handler ran.
    bool Choose(const Ref<fw::MenuItem>& item);
    // Opens the menu bar as a popup menu at a window point (right click, F10).
    void PopUp(int x, int y);
    // Runs the visible item whose shortcut is Cmd with this key, if there is one (when enabled). Returns
    // whether an item has that shortcut, which consumes the key.
    bool HandleShortcut(const std::string& key);

private:
    struct Handler {
        std::function<bool()> plain;
        std::function<bool(int)> indexed;
    };

    bool Run(const Ref<fw::MenuItem>& item);

    Window& m_window;
    Ref<fw::MenuBar> m_bar;
    std::map<std::string, Handler> m_handlers;
};

} // namespace fw
