/*
 * Paints a canvas in three layers, back to front: its window's background fill unless transparent,
 * the backdrop picture, then program drawing.
 */
#include "framework/ui/Canvas.h"

#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/ui/Window.h"

namespace fw {

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::SetBackdrop(Ref<Picture> picture)
{
    m_backdrop = std::move(picture);
    Invalidate();
}

void Canvas::Event_Paint(Graphics& g)
{
    if (Paint)
        Paint(g);
}

void Canvas::PaintControl(Graphics& g)
{
    // Window() raises on a detached control, hence the HasWindow check.
    if (!m_transparent && HasWindow()) {
        g.SetForeColor(Window().BackColor());
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    if (m_backdrop)
        g.DrawPicture(m_backdrop, 0, 0);
    Event_Paint(g);
}

} // namespace fw
