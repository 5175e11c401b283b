#include "framework/gfx/Color.h"

#include <cstdio>

namespace fw {

std::string ToHexRGBA(Color color)
{
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", color.r, color.g, color.b, 255 - color.a);
    return text;
}

} // namespace fw
