#include "framework/ui/Label.h"

#include "framework/gfx/Graphics.h"
#include "framework/ui/Screen.h"
#include "framework/ui/Window.h"

namespace fw {

Label::Label() = default;
Label::~Label() = default;

void Label::SetText(std::string text)
{
    m_text = std::move(text);
    Invalidate();
}

void Label::SetTextFont(std::string font)
{
    m_style.font = std::move(font);
    Invalidate();
}

void Label::SetTextSize(double size)
{
    m_style.size = size;
    Invalidate();
}

void Label::SetBold(bool bold)
{
    m_style.bold = bold;
    Invalidate();
}

void Label::SetItalic(bool italic)
{
    m_style.italic = italic;
    Invalidate();
}

void Label::SetUnderline(bool underline)
{
    m_style.underline = underline;
    Invalidate();
}

void Label::SetTextColor(Color color)
{
    m_style.color = color;
    Invalidate();
}

void Label::SetTextAlign(int align)
{
    m_style.align = align == 1 ? fw::TextAlign::Center : align == 2 ? fw::TextAlign::Right : fw::TextAlign::Left;
    Invalidate();
}

void Label::SetMultiline(bool multiline)
{
    m_style.multiline = multiline;
    Invalidate();
}

void Label::SetTransparent(bool transparent)
{
    m_style.transparent = transparent;
    Invalidate();
}

void Label::SetStyle(const TextStyle& style)
{
    m_style = style;
    Invalidate();
}

namespace {

const Color kDarkWindowColour = RGB(32, 32, 32);
const Color kDarkTextColour = RGB(236, 236, 236);

} // namespace

void Label::PaintControl(Graphics& g)
{
    // An opaque label fills its rectangle with the window's background colour. A window that paints its
    // own background has no colour of its own in the dark appearance, so the label takes the dark window
    // colour there instead of showing a light box.
    bool dark = IsDarkMode();
    if (!m_style.transparent && HasWindow()) {
        bool ownColour = Window().HasBackColor() || !dark;
        g.SetForeColor(ownColour ? Window().BackColor() : kDarkWindowColour);
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    g.SetTextStyle(m_style);
    // Plain black is the default text colour: it follows the appearance, so dark windows stay readable.
    g.SetForeColor(dark && m_style.color == RGB(0, 0, 0) ? kDarkTextColour : m_style.color);
    double width = g.Width() > 0 ? g.Width() : 1;
    g.DrawString(m_text, 0, g.TextAscent(), width, !m_style.multiline);
}

} // namespace fw
