#include "framework/ui/Label.h"

#include "framework/gfx/Graphics.h"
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
    m_font = std::move(font);
    Invalidate();
}

void Label::SetTextSize(double size)
{
    m_size = size;
    Invalidate();
}

void Label::SetBold(bool bold)
{
    m_bold = bold;
    Invalidate();
}

void Label::SetItalic(bool italic)
{
    m_italic = italic;
    Invalidate();
}

void Label::SetUnderline(bool underline)
{
    m_underline = underline;
    Invalidate();
}

void Label::SetTextColor(Color color)
{
    m_color = color;
    Invalidate();
}

void Label::SetTextAlign(int align)
{
    m_align = align;
    Invalidate();
}

void Label::SetMultiline(bool multiline)
{
    m_multiline = multiline;
    Invalidate();
}

void Label::SetTransparent(bool transparent)
{
    m_transparent = transparent;
    Invalidate();
}

void Label::PaintControl(Graphics& g)
{
    // An opaque label fills its rectangle with the window's background colour, also when the window does
    // not fill its background itself (it then paints the same colour in its Paint).
    if (!m_transparent && HasWindow()) {
        g.SetForeColor(Window().BackColor());
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    g.SetTextFont(m_font);
    g.SetTextSize(m_size);
    g.SetBold(m_bold);
    g.SetItalic(m_italic);
    g.SetUnderline(m_underline);
    g.SetForeColor(m_color);
    g.SetAlignment(m_align == 1 ? fw::TextAlign::Center : m_align == 2 ? fw::TextAlign::Right : fw::TextAlign::Left);
    double width = g.Width() > 0 ? g.Width() : 1;
    g.DrawString(m_text, 0, g.TextAscent(), width, !m_multiline);
}

} // namespace fw
