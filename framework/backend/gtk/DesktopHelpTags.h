#pragma once

#include <gtk/gtk.h>

namespace fw {

class DesktopWindow;

// Shows the help tags of a window's controls as the desktop's own tooltips: GTK asks for the tooltip of the
// pointer's place after its usual delay, and the framework window answers with the tag of the control
// there. The tooltip's area is that control's rectangle, so moving to another control asks again.
class DesktopHelpTags {
public:
    // `area` shows the whole frame of the window, framework-drawn strip included. The handler goes with the
    // window's other handlers of `area` (it is connected with the window as its data).
    static void Attach(GtkWidget* area, DesktopWindow& window);

private:
    static gboolean OnQueryTooltip(
        GtkWidget* widget, gint x, gint y, gboolean keyboardMode, GtkTooltip* tooltip, gpointer data);
};

} // namespace fw
