#pragma once

#include "framework/gfx/Color.h"
#include "framework/gfx/TextStyle.h"
#include "framework/ui/RectControl.h"

#include <string>

namespace fw {

// A static text. "System" is the interface font at 13 px and "SmallSystem" 11 px; any other name is a font
// family. TextSize 0 means the font's default size. TextAlign: 0 left, 1 centred, 2 right. A Multiline label
// wraps at its width; a single-line one is shortened with an ellipsis. A label that is not Transparent first
// fills its rectangle with the window's background colour; in a window without a colour of its own (one
// that paints its own background) that is the current appearance's window colour, dark grey or white, so
// that the box and the text always come from the same appearance. In the dark appearance, black text is
// drawn in the appearance's light text colour and any other colour too dark for the background is lightened
// until it reads at 4.5:1. The light appearance draws the layout's colours as they are.
class Label : public RectControl {
public:
    Label();
    ~Label() override;

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    const std::string& TextFont() const { return m_style.font; }
    void SetTextFont(std::string font);
    double TextSize() const { return m_style.size; }
    void SetTextSize(double size);
    bool Bold() const { return m_style.bold; }
    void SetBold(bool bold);
    bool Italic() const { return m_style.italic; }
    void SetItalic(bool italic);
    bool Underline() const { return m_style.underline; }
    void SetUnderline(bool underline);
    Color TextColor() const { return m_style.color; }
    void SetTextColor(Color color);
    int TextAlign() const { return static_cast<int>(m_style.align); }
    void SetTextAlign(int align);
    bool Multiline() const { return m_style.multiline; }
    void SetMultiline(bool multiline);
    bool Transparent() const { return m_style.transparent; }
    void SetTransparent(bool transparent);
    // Every value above at once (layout code).
    const TextStyle& Style() const { return m_style; }
    void SetStyle(const TextStyle& style);

    // What the next paint draws, in the current appearance: the background the text lies on (what an opaque
    // label fills with), and the colour of the text.
    Color FillColor() const;
    Color DrawnTextColor() const;

    void PaintControl(Graphics& g) override;

private:
    std::string m_text;
    TextStyle m_style;
};

} // namespace fw
