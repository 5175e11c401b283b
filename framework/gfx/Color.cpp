/*
 * Turns colours into hex text and measures contrast: each channel is linearised from its 8-bit
 * value and weighted into a luminance, two luminances give a ratio, and LightenedForContrast
 * raises that ratio by mixing the text towards white step by step until it reaches the minimum.
 */
#include "framework/gfx/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fw {

std::string ToHexRGBA(Color color)
{
    char text[10];
    // Prints 255 - a, the opacity, as the last byte; the nine characters and the terminator fill
    // the buffer exactly.
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", color.r, color.g, color.b, 255 - color.a);
    return text;
}

namespace {

double Linear(uint8_t component)
{
    double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c)
{
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

} // namespace

double ContrastRatio(Color first, Color second)
{
    double a = Luminance(first);
    double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Color LightenedForContrast(Color text, Color background, double minimum)
{
    if (ContrastRatio(text, background) >= minimum || ContrastRatio(RGB(255, 255, 255), background) < minimum)
        return text;
    // The contrast first falls while a text darker than the background approaches it, so the steps are
    // walked in order rather than bisected.
    for (int step = 1; step <= 255; ++step) {
        // Moves c step/255 of the way to 255, rounded to nearest: c = 55 at step 128 gives 55 +
        // 25727 / 255 = 155, and step 255 always gives 255.
        auto towardsWhite = [step](uint8_t c) { return c + ((255 - c) * step + 127) / 255; };
        Color mixed = RGB(towardsWhite(text.r), towardsWhite(text.g), towardsWhite(text.b), text.a);
        if (ContrastRatio(mixed, background) >= minimum)
            return mixed;
    }
    return RGB(255, 255, 255, text.a);
}

} // namespace fw
