// Property rows of the framework classes: what every window, control and timer answers to `get`.

#include "framework/core/Timer.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Label.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/Window.h"
#include "tests/driver/Protocol.h"

namespace driver {

namespace {

// Rows answered by every window, control and timer; class-specific tables can add to them or
// override them.
const Rows rows([] {
    // Class name "" is the fallback table that WindowProperty tries after the window's own class
    // table.
    WindowProperties<fw::Window>("")
        .Add("Left", &fw::Window::Left)
        .Add("Top", &fw::Window::Top)
        .Add("Width", &fw::Window::Width)
        .Add("Height", &fw::Window::Height)
        .Add("Title", &fw::Window::Title)
        .Add("Visible", &fw::Window::Visible)
        .Add("BackColor", &fw::Window::BackColor)
        .Add("HasBackColor", &fw::Window::HasBackColor)
        .Add("Frame", &fw::Window::Frame)
        .Add("MinWidth", &fw::Window::MinWidth)
        .Add("MinHeight", &fw::Window::MinHeight)
        .Add("MaxWidth", &fw::Window::MaxWidth)
        .Add("MaxHeight", &fw::Window::MaxHeight);

    // Tried only after no class table answered. A control that is not a RectControl gets an Error
    // from these rows rather than a bad cast.
    CommonControlProperties<fw::RectControl>()
        .Add("Left", &fw::RectControl::Left)
        .Add("Top", &fw::RectControl::Top)
        .Add("Width", &fw::RectControl::Width)
        .Add("Height", &fw::RectControl::Height)
        .Add("Visible", &fw::RectControl::Visible)
        .Add("Enabled", &fw::RectControl::Enabled)
        .Add("HelpTag", &fw::RectControl::HelpTag);

    // Label's table holds Text and TextSize; a subclass table that reuses these names must keep
    // their meaning, since the first matching table answers.
    ControlProperties<fw::Label>()
        .Add("Text", &fw::Label::Text)
        .Add("TextFont", &fw::Label::TextFont)
        .Add("TextSize", &fw::Label::TextSize)
        .Add("Bold", &fw::Label::Bold)
        .Add("Italic", &fw::Label::Italic)
        .Add("Underline", &fw::Label::Underline)
        .Add("TextColor", &fw::Label::TextColor)
        .Add("TextAlign", &fw::Label::TextAlign)
        .Add("Multiline", &fw::Label::Multiline)
        .Add("Transparent", &fw::Label::Transparent)
        .Add("FillColor", &fw::Label::FillColor)
        .Add("DrawnTextColor", &fw::Label::DrawnTextColor);
    // Canvas answers only these two rows; Left, Width and the rest come from the common rows.
    ControlProperties<fw::Canvas>().Add("Backdrop", &fw::Canvas::Backdrop).Add("Transparent", &fw::Canvas::Transparent);

    // Timers are reached only when the path's middle name matches no control of the window.
    TimerProperties().Add("Mode", &fw::Timer::Mode).Add("Period", &fw::Timer::Period);
});

} // namespace

} // namespace driver
