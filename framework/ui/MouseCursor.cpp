/*
 * Picks the pointer shape by precedence: an application-wide cursor overrides everything, else the
 * nearest control up the parent chain that sets a cursor, else the arrow. The active window's
 * hovered control is the starting point, and UpdateCursor sends the result to the window system.
 */
#include "framework/ui/MouseCursor.h"

#include "framework/ui/Application.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

namespace fw {

CursorShape CursorShapeOver(const Control* control)
{
    if (Application* app = Application::Instance(); app && app->MouseCursor())
        return app->MouseCursor()->Shape();
    // The walk starts at the control itself and climbs through its parents; only RectControls
    // carry cursors.
    for (const Control* c = control; c; c = c->Parent())
        if (const auto* rc = dynamic_cast<const RectControl*>(c); rc && rc->MouseCursor())
            return rc->MouseCursor()->Shape();
    return CursorShape::Arrow;
}

CursorShape CurrentCursorShape()
{
    Window* w = WindowRegistry::Active();
    return CursorShapeOver(w ? Internal(*w).HoverControl() : nullptr);
}

void UpdateCursor()
{
    CurrentWindowSystem().SetCursor(CurrentCursorShape());
}

} // namespace fw
