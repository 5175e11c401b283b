#pragma once

#include "framework/gfx/Color.h"

#include <string>

namespace fw {

// How the lines of a wrapped or condensed DrawString sit within its wrap width.
enum class TextAlign { Left, Center, Right };

// How a text looks: what a label keeps, what a layout table gives a label, and what a drawing context
// draws text with. "System" is the interface font at 13 px and "SmallSystem" 11 px; any other name is a
// font family; size 0 means the font's default size. A drawing context takes the font, size, emphasis,
// alignment and colour; wrapping (multiline) and filling the background (not transparent) are the
// drawer's to apply.
struct TextStyle {
    std::string font = "System";
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Color color {};
    TextAlign align = TextAlign::Left;
    bool multiline = false;
    bool transparent = true;
};

} // namespace fw
