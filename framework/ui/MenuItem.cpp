/*
 * Implements menu entries as a tree of shared items. Each entry keeps its children in order plus a
 * non-owning pointer to its parent. Lookups walk this tree either by position, by a direct child's
 * name, or depth-first by name and index. PopUp hands the item to the window system and waits in a
 * nested event loop for the answer. A subclass can override DefaultAction to give an item
 * behaviour when no window handler claims it.
 */
#include "framework/ui/MenuItem.h"

#include "framework/core/EventLoop.h"
#include "framework/ui/Application.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowSystem.h"

namespace fw {

MenuItem::MenuItem() = default;

MenuItem::MenuItem(std::string text)
    : m_text(std::move(text))
{
}

// Only this constructor sets the has-tag flag; SetTag later changes the value but not the flag.
MenuItem::MenuItem(std::string text, Integer tag)
    : m_text(std::move(text))
    , m_tag(tag)
    , m_hasTag(true)
{
}

MenuItem::~MenuItem() = default;

// Example: "Save && &Quit" shows "Save & Quit". The pair becomes one ampersand and the single one
// before Q is dropped. A lone trailing ampersand is dropped as well.
std::string MenuItem::DisplayText() const
{
    std::string shown;
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == '&') {
            // "&&" shows one ampersand.
            if (i + 1 < m_text.size() && m_text[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += m_text[i];
    }
    return shown;
}

void MenuItem::Append(Ref<MenuItem> item)
{
    // The parent pointer does not own; the parent owns the child through its entry list.
    item->m_parent = this;
    m_items.push_back(std::move(item));
}

Ref<MenuItem> MenuItem::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException("MenuItem.Item: no entry at " + std::to_string(index));
    return m_items[static_cast<size_t>(index)];
}

// Only direct entries are searched, not deeper ones.
Ref<MenuItem> MenuItem::Child(const std::string& name) const
{
    for (const auto& item : m_items)
        if (item->Name() == name)
            return item;
    return nullptr;
}

// Pre-order search: each entry is tested before its own subtree, and that subtree before the next
// sibling. With index -1, any index matches.
Ref<MenuItem> MenuItem::FindItem(const std::string& name, int index) const
{
    for (const auto& item : m_items) {
        if (item->Name() == name && (index < 0 || item->Index() == index))
            return item;
        if (Ref<MenuItem> found = item->FindItem(name, index))
            return found;
    }
    return nullptr;
}

Ref<MenuItem> MenuItem::PopUp(int x, int y)
{
    // The popup outlives this call on some platforms, so the answer lands in shared state.
    struct State {
        bool finished = false;
        Ref<MenuItem> chosen;
    };
    auto state = std::make_shared<State>();
    // An item not owned by a shared_ptr yields an empty lock. It is then wrapped with a no-op
    // deleter, so the window system never deletes it, but the caller must keep it alive while the
    // popup is open.
    std::shared_ptr<MenuItem> self = weak_from_this().lock();
    if (!self)
        self = std::shared_ptr<MenuItem>(this, [](MenuItem*) {});
    CurrentWindowSystem().PopUpMenu(Ref<MenuItem>(self), x, y, [state](Ref<MenuItem> chosen) {
        // Only the first answer counts; any later callback is ignored.
        if (state->finished)
            return;
        state->finished = true;
        state->chosen = std::move(chosen);
    });
    // If the callback already ran during PopUpMenu, no nested loop is needed.
    if (!state->finished)
        EventLoop::Instance().RunNested([state] { return state->finished; });
    // Marking the state finished after the loop makes any late callback a no-op.
    state->finished = true;
    return state->chosen;
}

bool QuitMenuItem::DefaultAction()
{
    QuitApplication();
    return true;
}

} // namespace fw
