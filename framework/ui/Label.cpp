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
const Color kLightWindowColour = RGB(255, 255, 255);
const Color kDarkTextColour = RGB(236, 236, 236);
// The contrast the accessibility guidelines ask of body text.
constexpr double kReadableContrast = 4.5;

} // namespace

Color Label::FillColor() const
{
    // A window that paints its own background keeps no colour that follows the appearance (its BackColor
    // may still hold the one of the appearance it opened in), so its labels take the appearance's own.
    if (HasWindow() && Window().HasBackColor())
        return Window().BackColor();
    return IsDarkMode() ? kDarkWindowColour : kLightWindowColour;
}

Color Label::DrawnTextColor() const
{
    if (!IsDarkMode())
        return m_style.color;
    // Plain black is the default text colour: it follows the appearance. Any other colour made for a light
    // window is lightened only as far as it takes to read on the dark one, so it keeps its hue.
    if (m_style.color == RGB(0, 0, 0))
        return kDarkTextColour;
    return LightenedForContrast(m_style.color, FillColor(), kReadableContrast);
}

void Label::PaintControl(Graphics& g)
{
    // A transparent label lies on the same background that an opaque one fills with.
    if (!m_style.transparent && HasWindow()) {
        g.SetForeColor(FillColor());
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    g.SetTextStyle(m_style);
    g.SetForeColor(DrawnTextColor());
    double width = g.Width() > 0 ? g.Width() : 1;
    g.DrawString(m_text, 0, g.TextAscent(), width, !m_style.multiline);
}

} // namespace fw
