/*
 * Keeps the process-wide window lists in one function-local Registry reached through State(), so
 * every static WindowRegistry method shares the same state. Windows enter `open` through Adopt,
 * which also takes ownership, or through Register. They gain a `zOrder` place only through
 * BringToFront and leave both lists through Retire or Forget. Retire moves an owned window into
 * `graveyard`, which DestroyClosedWindows empties only while no Busy guard is alive. Queries
 * return copies without the windows whose IsClosed is true, so callers can close windows while
 * walking a result.
 */
#include "framework/ui/WindowRegistry.h"

#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "framework/ui/WindowSystem.h"

#include <algorithm>

namespace fw {

namespace {

struct Registry {
    std::vector<std::unique_ptr<Window>> owned;
    // Open windows in creation order, and the same windows front to back.
    std::vector<Window*> open;
    // Holds only the windows that have been brought to front; FrontToBack appends the remaining
    // open ones after these.
    std::vector<Window*> zOrder;
    // Owned windows that Retire took out of `owned`; they stay alive until DestroyClosedWindows
    // finds `busy` at zero.
    std::vector<std::unique_ptr<Window>> graveyard;
    Window* active = nullptr;
    // Windows running a modal loop, innermost last.
    std::vector<Window*> modal;
    // Count of live Busy guards; nested frames each add one.
    int busy = 0;
};

Registry& State()
{
    static Registry registry;
    return registry;
}

void Remove(std::vector<Window*>& list, const Window* w)
{
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

bool Contains(const std::vector<Window*>& list, const Window* w)
{
    return std::find(list.begin(), list.end(), w) != list.end();
}

} // namespace

WindowRegistry::Busy::Busy()
{
    ++State().busy;
}

WindowRegistry::Busy::~Busy()
{
    --State().busy;
}

Window& WindowRegistry::Adopt(std::unique_ptr<Window> window)
{
    // The reference is taken before the move, since after push_back the unique_ptr argument is
    // empty.
    Window& w = *window;
    State().owned.push_back(std::move(window));
    State().open.push_back(&w);
    return w;
}

void WindowRegistry::Register(Window& window)
{
    // The check keeps a window from appearing twice in OpenWindows after a repeated Register, or a
    // Register after Adopt.
    if (!Contains(State().open, &window))
        State().open.push_back(&window);
}

void WindowRegistry::Retire(Window& window)
{
    Registry& s = State();
    Remove(s.open, &window);
    Remove(s.zOrder, &window);
    // Only windows that Adopt took ownership of are found here; a registered window is just
    // unlisted and its lifetime stays with its maker.
    auto it = std::find_if(s.owned.begin(), s.owned.end(), [&](const auto& w) { return w.get() == &window; });
    if (it != s.owned.end()) {
        s.graveyard.push_back(std::move(*it));
        s.owned.erase(it);
    }
}

void WindowRegistry::Forget(Window& window)
{
    Remove(State().open, &window);
    Remove(State().zOrder, &window);
    if (State().active == &window)
        State().active = nullptr;
}

std::vector<Window*> WindowRegistry::OpenWindows()
{
    std::vector<Window*> result;
    for (Window* w : State().open)
        if (!w->IsClosed())
            result.push_back(w);
    return result;
}

std::vector<Window*> WindowRegistry::FrontToBack()
{
    std::vector<Window*> result;
    for (Window* w : State().zOrder)
        if (!w->IsClosed())
            result.push_back(w);
    // Open windows never brought to front follow in creation order: for example, open A, B, C with
    // zOrder [C] gives C, A, B.
    for (Window* w : State().open)
        if (!w->IsClosed() && !Contains(result, w))
            result.push_back(w);
    return result;
}

Window* WindowRegistry::Find(const std::type_info& type)
{
    for (Window* w : OpenWindows())
        if (typeid(*w) == type)
            return w;
    return nullptr;
}

Window* WindowRegistry::FindByClassName(const std::string& className)
{
    for (Window* w : OpenWindows())
        if (w->ClassName() == className)
            return w;
    return nullptr;
}

void WindowRegistry::BringToFront(Window& window)
{
    Remove(State().zOrder, &window);
    // Inserting at index 0 keeps zOrder front to back, with the most recently raised window first.
    State().zOrder.insert(State().zOrder.begin(), &window);
}

Window* WindowRegistry::Active()
{
    return State().active;
}

void WindowRegistry::SetActive(Window* window)
{
    State().active = window;
}

void WindowRegistry::BeginModal(Window& window)
{
    State().modal.push_back(&window);
}

void WindowRegistry::EndModal(Window& window)
{
    auto& modal = State().modal;
    modal.erase(std::find(modal.begin(), modal.end(), &window));
}

bool WindowRegistry::IsBlockedByModal(const Window& window)
{
    const auto& modal = State().modal;
    // With modal [A, B], only B is not blocked; A and every other window are.
    return !modal.empty() && modal.back() != &window;
}

Window* WindowRegistry::Modal()
{
    const auto& modal = State().modal;
    return modal.empty() ? nullptr : modal.back();
}

void WindowRegistry::DestroyClosedWindows()
{
    // Inside any Busy frame the graveyard is left whole and tried again at the next call.
    if (State().busy > 0)
        return;
    // Take the list first, so that nothing a destructor does can reach a half-destroyed window through it.
    auto dead = std::move(State().graveyard);
    State().graveyard.clear();
    dead.clear();
}

void WindowRegistry::PaintDirtyWindows()
{
    for (Window* w : OpenWindows())
        if (Internal(*w).NeedsPaint())
            Internal(*w).PaintNow();
}

void WindowRegistry::CloseAll()
{
    // A window's Close may open another (a window that brings up the main window when it closes), so go
    // on until none is left, with a bound against windows that keep reopening each other.
    for (int round = 0; round < 64; ++round) {
        Window* next = nullptr;
        // The list is rebuilt each round because the previous Close may have opened, closed or
        // reordered windows.
        for (Window* w : FrontToBack()) {
            if (!Internal(*w).IsClosing()) {
                next = w;
                break;
            }
        }
        if (!next)
            break;
        next->Close();
    }
}

void WindowRegistry::ForgetPlatformWindows()
{
    for (const auto& list : {State().open, State().zOrder})
        for (Window* w : list)
            Internal(*w).ReleasePlatform();
    for (const auto& w : State().graveyard)
        Internal(*w).ReleasePlatform();
}

} // namespace fw
