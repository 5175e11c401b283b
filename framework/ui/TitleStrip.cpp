/*
 * Decides how the platform frames a window, and draws the framework's own title strip when a
 * control sits in the frame view. Decoration, painting and hit testing all take the strip's
 * presence from Height(). They take the buttons from Closable and Minimizable, which combine the
 * native style mask with the window's button properties. Because all three read the same sources,
 * what is drawn and what can be clicked stay in agreement.
 */
#include "framework/ui/TitleStrip.h"

#include "framework/gfx/Graphics.h"
#include "framework/ui/NativeWindowState.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "framework/ui/WindowSystem.h"

namespace fw {

namespace {

constexpr int kStripHeight = 22;
// The strip's buttons: circles of this diameter, their left edges at these x, centred on the strip.
constexpr int kStripButtonSize = 12;
constexpr int kCloseButtonX = 8;
constexpr int kMinimizeButtonX = 28;
constexpr Integer kStyleClosable = 2;
constexpr Integer kStyleMiniaturizable = 4;

} // namespace

TitleStrip::TitleStrip(Window& window)
    : m_window(window)
{
}

int TitleStrip::Height() const
{
    // There is no strip when no control is in the frame view, or when the window's Frame() is 2.
    return m_control && m_window.Frame() != 2 ? kStripHeight : 0;
}

void TitleStrip::SetControl(fw::Control* control)
{
    m_control = control;
    UpdateDecoration();
    m_window.Invalidate();
}

void TitleStrip::Forget(const fw::Control* control)
{
    if (m_control == control)
        m_control = nullptr;
}

bool TitleStrip::Closable() const
{
    // Both must hold: the style mask's closable bit and the window's CloseButton property.
    return (Internal(m_window).Native().StyleMask() & kStyleClosable) != 0 && m_window.CloseButton();
}

bool TitleStrip::Minimizable() const
{
    return (Internal(m_window).Native().StyleMask() & kStyleMiniaturizable) != 0 && m_window.MinimizeButton();
}

void TitleStrip::UpdateDecoration()
{
    PlatformWindow* platform = Internal(m_window).Platform();
    if (!platform)
        return;
    // Frame 2 drops all decoration even when a strip control is set; otherwise a control selects
    // the framework strip of kStripHeight rows, and no control selects the system's frame.
    if (m_window.Frame() == 2)
        platform->SetDecoration(WindowDecoration::None, 0);
    else if (m_control)
        platform->SetDecoration(WindowDecoration::FrameworkStrip, kStripHeight);
    else
        platform->SetDecoration(WindowDecoration::System, 0);
    platform->SetButtons(Closable(), Minimizable(), m_window.Resizeable());
}

void TitleStrip::PaintBand(Graphics& root, int width) const
{
    // The strip's own band, under the title canvas the program places there.
    root.SetForeColor(RGB(32, 32, 32));
    root.FillRect(0, 0, width, Height());
}

void TitleStrip::PaintButtons(Graphics& root) const
{
    // (22 - 12) / 2 = 5, so the circles start 5 rows below the strip's top.
    int top = (kStripHeight - kStripButtonSize) / 2;
    // Clears any state that the band or the controls left in the graphics.
    root.ResetState();
    if (Closable()) {
        root.SetForeColor(RGB(255, 95, 87));
        root.FillOval(kCloseButtonX, top, kStripButtonSize, kStripButtonSize);
    }
    if (Minimizable()) {
        root.SetForeColor(RGB(254, 188, 46));
        root.FillOval(kMinimizeButtonX, top, kStripButtonSize, kStripButtonSize);
    }
}

TitleStrip::Button TitleStrip::ButtonAt(int x, int y) const
{
    // Strip points lie at y -22 through -1; any point at y 0 or below lies in the content, and any
    // point above -22 lies outside the window.
    if (Height() == 0 || y >= 0 || y < -kStripHeight)
        return Button::None;
    // The same 5-row offset, moved into strip coordinates: -17.
    int top = (kStripHeight - kStripButtonSize) / 2 - kStripHeight;
    // Each hit area reaches 2 pixels beyond the drawn circle on every side, so y from -19 to -3
    // counts.
    if (y < top - 2 || y > top + kStripButtonSize + 2)
        return Button::None;
    // Close spans x 6 to 22 and minimise spans x 26 to 42, so the two hit areas do not overlap.
    if (Closable() && x >= kCloseButtonX - 2 && x <= kCloseButtonX + kStripButtonSize + 2)
        return Button::Close;
    if (Minimizable() && x >= kMinimizeButtonX - 2 && x <= kMinimizeButtonX + kStripButtonSize + 2)
        return Button::Minimize;
    return Button::None;
}

} // namespace fw
