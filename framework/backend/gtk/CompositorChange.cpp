#include "framework/backend/gtk/CompositorChange.h"

#include "framework/backend/gtk/DesktopBackend.h"
#include "framework/backend/gtk/DesktopWindow.h"
#include "framework/backend/gtk/RemapOrder.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "framework/ui/WindowRegistry.h"

#include <algorithm>

namespace fw {

namespace {

// Long enough for the window manager to unmap, map and focus the windows made again; the hold is counted
// from the last focus change it passed over.
constexpr guint kQuietMillis = 400;

// The screen's windows from the bottom of the stack to its top, as the window manager lists them; empty
// when it lists none. Each holds a reference.
std::vector<GdkWindow*> ScreenStack()
{
    std::vector<GdkWindow*> stack;
    GList* list = gdk_screen_get_window_stack(gdk_screen_get_default());
    for (GList* item = list; item; item = item->next)
        stack.push_back(static_cast<GdkWindow*>(item->data));
    g_list_free(list);
    return stack;
}

GdkWindow* NativeOf(const DesktopWindow* window)
{
    return gtk_widget_get_window(GTK_WIDGET(window->Native()));
}

} // namespace

CompositorChange::~CompositorChange()
{
    if (m_release)
        g_source_remove(m_release);
}

void CompositorChange::Apply(const std::vector<DesktopWindow*>& windows)
{
    std::vector<DesktopWindow*> remade;
    for (DesktopWindow* w : windows)
        if (w->NeedsNewNativeWindow())
            remade.push_back(w);
    // The others take the visual they need when they are next shown.
    for (DesktopWindow* w : windows)
        if (std::find(remade.begin(), remade.end(), w) == remade.end())
            w->UpdateVisual();
    if (remade.empty())
        return;

    std::vector<GdkWindow*> stack = ScreenStack();
    const std::vector<const void*> listed(stack.begin(), stack.end());
    std::vector<const void*> natives;
    natives.reserve(remade.size());
    for (const DesktopWindow* w : remade)
        natives.push_back(NativeOf(w));
    Window* active = WindowRegistry::Active();
    HoldFocus();
    for (const Remap& remap : RemapOrder(listed, natives)) {
        DesktopWindow* w = remade[remap.window];
        w->MakeNativeAgain(remap.below ? stack[*remap.below] : nullptr, &w->Owner() == active);
    }
    for (GdkWindow* native : stack)
        g_object_unref(native);
    // The window that had the focus asks for it back, in case the window manager gave it to another.
    for (DesktopWindow* w : windows)
        if (&w->Owner() == active && w->IsShown())
            gtk_window_present_with_time(w->Native(), gtk_get_current_event_time());
}

void CompositorChange::HoldFocus()
{
    if (m_release)
        g_source_remove(m_release);
    m_release = g_timeout_add(kQuietMillis, Release, this);
}

void CompositorChange::NoteFocusChange()
{
    if (HoldsFocus())
        HoldFocus();
}

gboolean CompositorChange::Release(gpointer data)
{
    auto* self = static_cast<CompositorChange*>(data);
    self->m_release = 0;
    const DesktopBackend* backend = DesktopBackend::Instance();
    if (!backend)
        return G_SOURCE_REMOVE;
    // What the focus did meanwhile, in one step: the window that lost it first, then the one that has it. A
    // window may close at its deactivation.
    auto alive = [backend](DesktopWindow* w) {
        const std::vector<DesktopWindow*>& now = backend->Windows();
        return std::find(now.begin(), now.end(), w) != now.end();
    };
    const std::vector<DesktopWindow*> windows = backend->Windows();
    for (DesktopWindow* w : windows)
        if (alive(w) && w->Owner().IsActive() && !gtk_window_is_active(w->Native()))
            Internal(w->Owner()).HandleActivation(false);
    for (DesktopWindow* w : windows)
        if (alive(w) && !w->Owner().IsActive() && gtk_window_is_active(w->Native()))
            Internal(w->Owner()).HandleActivation(true);
    DesktopBackend::FinishBatch();
    return G_SOURCE_REMOVE;
}

} // namespace fw
