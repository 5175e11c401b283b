#include "framework/ui/MouseCursor.h"

#include "framework/ui/Application.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

namespace fw {

CursorShape CurrentCursorShape()
{
    if (Application* app = Application::Instance(); app && app->MouseCursor())
        return app->MouseCursor()->Shape();
    if (Window* w = WindowRegistry::Active()) {
        for (Control* c = Internal(*w).HoverControl(); c; c = c->Parent())
            if (auto* rc = dynamic_cast<RectControl*>(c); rc && rc->MouseCursor())
                return rc->MouseCursor()->Shape();
    }
    return CursorShape::Arrow;
}

void UpdateCursor()
{
    CurrentWindowSystem().SetCursor(CurrentCursorShape());
}

} // namespace fw
