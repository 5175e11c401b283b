/*
 * Answers GTK's tooltip queries on a window's drawing area with the help tag of the framework
 * control under the pointer, moving between area and content coordinates by the strip height.
 */
#include "framework/backend/gtk/DesktopHelpTags.h"

#include "framework/backend/gtk/DesktopWindow.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

namespace fw {

void DesktopHelpTags::Attach(GtkWidget* area, DesktopWindow& window)
{
    gtk_widget_set_has_tooltip(area, TRUE);
    g_signal_connect(area, "query-tooltip", G_CALLBACK(OnQueryTooltip), &window);
}

gboolean DesktopHelpTags::OnQueryTooltip(
    GtkWidget* widget, gint x, gint y, gboolean keyboardMode, GtkTooltip* tooltip, gpointer data)
{
    (void)widget;
    Window& owner = static_cast<DesktopWindow*>(data)->Owner();
    // No tooltip in keyboard mode, for a closed window, or while a modal window blocks this one.
    if (keyboardMode || !owner.IsOpen() || Internal(owner).IsBlockedByModal())
        return FALSE;
    int strip = Internal(owner).StripHeight();
    // With a 24-pixel strip, area y 30 is content y 6.
    RectControl* control = Internal(owner).HelpTagControlAt(x, y - strip);
    if (!control)
        return FALSE;
    gtk_tooltip_set_text(tooltip, control->HelpTag().c_str());
    // Back into area coordinates, with the strip added.
    GdkRectangle area {control->Left(), control->Top() + strip, control->Width(), control->Height()};
    gtk_tooltip_set_tip_area(tooltip, &area);
    return TRUE;
}

} // namespace fw
