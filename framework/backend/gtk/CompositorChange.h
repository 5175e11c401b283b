#pragma once

#include <gtk/gtk.h>

#include <vector>

namespace fw {

class DesktopWindow;

// A compositing manager that starts or stops changes the visual a translucent window needs, and an X window's
// visual is fixed when it is made: such windows are made again. The user sees nothing of it: they come back
// where they were, in the stacking order they had, and the focus that passes among the program's windows
// while they are unmapped and mapped again is not taken for the user's (an armed time-is-up band would
// close at the first deactivation).
class CompositorChange {
public:
    CompositorChange() = default;
    ~CompositorChange();
    CompositorChange(const CompositorChange&) = delete;
    CompositorChange& operator=(const CompositorChange&) = delete;

    // Gives every window the visual it now needs.
    void Apply(const std::vector<DesktopWindow*>& windows);
    // Whether the windows' focus changes are passed over: from a change until the focus has been quiet for a
    // moment. Then each window's activation is brought in line with the focus it has.
    bool HoldsFocus() const { return m_release != 0; }
    // A focus change passed over: the hold lasts a moment longer.
    void NoteFocusChange();

private:
    static gboolean Release(gpointer data);
    void HoldFocus();

    guint m_release = 0;
};

} // namespace fw
