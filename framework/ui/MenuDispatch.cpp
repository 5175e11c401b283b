/*
 * Routes menu commands from a window to handlers bound by item name. Choose, PopUp and
 * HandleShortcut each reach Run, and Update comes first so that the enabled state is current.
 * Update enables auto-enable items, then raises EnableMenuItems on every window sharing the bar.
 * Run searches this window's handlers, then those of other open windows, and falls back to the
 * item's DefaultAction. The menu bar can be shared by several windows, so both Update and Run walk
 * the window registry.
 */
#include "framework/ui/MenuDispatch.h"

#include "framework/core/Invoke.h"
#include "framework/core/Text.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "framework/ui/WindowRegistry.h"

#include <algorithm>

namespace fw {

namespace {

// The key of a shortcut such as "Cmd+S": "s". Empty for no shortcut.
std::string ShortcutKey(const std::string& shortcut)
{
    // Only a "Cmd+" prefix at the very start counts, and it must be followed by something: "Cmd+S"
    // gives "s", while "Cmd+" and "Shift+S" give "".
    const std::string prefix = "Cmd+";
    if (shortcut.rfind(prefix, 0) != 0 || shortcut.size() == prefix.size())
        return "";
    return Lowercase(shortcut.substr(prefix.size()));
}

// Depth-first search in menu order, where the first match wins. A hidden item is skipped together
// with everything below it. A separator is never matched itself, but its entries are still
// searched. The key must not be empty, because every item without a shortcut yields "".
Ref<MenuItem> FindShortcut(const MenuItem& menu, const std::string& key)
{
    for (int i = 0; i < menu.Count(); ++i) {
        Ref<MenuItem> item = menu.Item(i);
        if (!item->Visible())
            continue;
        if (!item->IsSeparator() && ShortcutKey(item->KeyboardShortcut()) == key)
            return item;
        if (Ref<MenuItem> found = FindShortcut(*item, key))
            return found;
    }
    return nullptr;
}

// Recursively enables every auto-enable item in the tree. It never disables anything, so items
// with AutoEnable off keep whatever state they had.
void AutoEnable(MenuItem& menu)
{
    for (int i = 0; i < menu.Count(); ++i) {
        Ref<MenuItem> item = menu.Item(i);
        if (item->AutoEnable())
            item->SetEnabled(true);
        AutoEnable(*item);
    }
}

} // namespace

MenuDispatch::MenuDispatch(Window& window)
    : m_window(window)
{
}

void MenuDispatch::AddHandler(const std::string& itemName, std::function<bool()> handler)
{
    // Each name holds one handler; binding a name again replaces the earlier handler, plain or
    // indexed.
    m_handlers[itemName] = Handler {std::move(handler), nullptr};
}

void MenuDispatch::AddIndexedHandler(const std::string& itemName, std::function<bool(int index)> handler)
{
    m_handlers[itemName] = Handler {nullptr, std::move(handler)};
}

bool MenuDispatch::HasHandler(const std::string& itemName) const
{
    return m_handlers.count(itemName) > 0;
}

void MenuDispatch::Update()
{
    if (!m_bar)
        return;
    WindowRegistry::Busy busy;
    AutoEnable(*m_bar);
    // Every window showing this menu bar brings it up to date, this one last so that its state wins.
    auto windows = WindowRegistry::FrontToBack();
    std::reverse(windows.begin(), windows.end());
    std::vector<Window*> order;
    for (Window* w : windows)
        if (w != &m_window && w->MenuBar() == m_bar)
            order.push_back(w);
    order.push_back(&m_window);
    // Closed windows still in the registry are skipped.
    for (Window* w : order)
        if (!w->IsClosed())
            Invoke([w] { w->Event_EnableMenuItems(); });
}

bool MenuDispatch::Choose(const Ref<fw::MenuItem>& item)
{
    // A null item or a closed window ends the call before any update is raised.
    if (!item || m_window.IsClosed())
        return false;
    WindowRegistry::Busy busy;
    // The update comes before the enabled check, so the EnableMenuItems handlers decide whether
    // the item may run.
    Update();
    if (!item->Enabled() || item->IsSeparator())
        return false;
    return Run(item);
}

bool MenuDispatch::Run(const Ref<fw::MenuItem>& item)
{
    // This window's handler, else that of another open window (the menu bar is shared, and the window
    // that gives it its commands may not be the frontmost).
    std::vector<Window*> candidates {&m_window};
    for (Window* w : WindowRegistry::FrontToBack())
        if (w != &m_window)
            candidates.push_back(w);
    for (Window* w : candidates) {
        const auto& handlers = Internal(*w).Menus().m_handlers;
        auto it = handlers.find(item->Name());
        // A closed window's handler is passed over and the search goes on to the next window.
        if (it == handlers.end() || w->IsClosed())
            continue;
        // The handler and index are copied into locals that the lambda captures by reference. The
        // call then does not reach into the handler map while the handler runs.
        Handler handler = it->second;
        int index = item->Index();
        Invoke([&] {
            if (handler.indexed)
                handler.indexed(index);
            else if (handler.plain)
                handler.plain();
        });
        // Once a handler is found, the result is true; the bool the handler returns is not
        // consulted.
        return true;
    }
    // When no window binds the name, the item's DefaultAction decides the result; for a
    // QuitMenuItem that quits and answers true.
    bool done = false;
    Invoke([&] { done = item->DefaultAction(); });
    return done;
}

void MenuDispatch::PopUp(int x, int y)
{
    if (!m_bar || m_window.IsClosed())
        return;
    WindowRegistry::Busy busy;
    Update();
    Ref<MenuItem> menu = m_bar;
    // The window point becomes a screen point by adding the window's left and top.
    Ref<MenuItem> chosen = menu->PopUp(m_window.Left() + x, m_window.Top() + y);
    // The popup runs a nested loop, so the window may have closed before an item came back; it is
    // checked again here.
    if (chosen && chosen->Enabled() && !chosen->IsSeparator() && !m_window.IsClosed())
        Run(chosen);
}

bool MenuDispatch::HandleShortcut(const std::string& key)
{
    // An empty key is refused here, because FindShortcut would otherwise match every item that has
    // no shortcut.
    if (!m_bar || key.empty())
        return false;
    Ref<MenuItem> item = FindShortcut(*m_bar, Lowercase(key));
    if (!item)
        return false;
    // The update follows the lookup, so a disabled item still consumes the key and answers true,
    // but it does not run.
    Update();
    if (item->Enabled())
        Run(item);
    return true;
}

} // namespace fw
