#pragma once

#include "framework/core/Ref.h"
#include "framework/ui/WindowSystem.h"

namespace fw {

class Control;

// A pointer shape; the standard ones come from System::Cursors.
class MouseCursor {
public:
    explicit MouseCursor(CursorShape shape)
        : m_shape(shape)
    {
    }
    CursorShape Shape() const { return m_shape; }

private:
    CursorShape m_shape;
};

// The shape to show now: the application's cursor, else that of the control under the pointer of the
// active window, else the arrow. Sent to the window system whenever one of them changes.
void UpdateCursor();
CursorShape CurrentCursorShape();
// The shape the pointer shows over that control (nullptr: over a window's background), by the same rule.
CursorShape CursorShapeOver(const Control* control);

} // namespace fw
