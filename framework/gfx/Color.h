#pragma once

#include <cstdint>
#include <string>

namespace fw {

// A colour of 8-bit red, green, blue and transparency. The fourth component is TRANSPARENCY, not
// opacity: 0 is opaque and 255 invisible, so the opacity cairo needs is (255 - a) / 255.
struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    // The opacity of this colour, 0.0 (invisible) to 1.0 (opaque).
    constexpr double Opacity() const { return (255 - a) / 255.0; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Components outside 0..255 are clamped.
constexpr Color RGB(int r, int g, int b, int a = 0)
{
    auto clamp = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return Color {clamp(r), clamp(g), clamp(b), clamp(a)};
}

// Prints "#RRGGBBAA" in upper-case hex where AA is the OPACITY (255 - a): "#FFFFFFFF" is opaque white,
// "#00000000" invisible. This is the convention of the painted frame a viewer sees, used by the scenario
// driver's pixel query and by test messages.
std::string ToHexRGBA(Color color);

// The contrast of two opaque colours as the web's accessibility guidelines measure it, from 1 (the same
// luminance) to 21 (black on white). Transparency is ignored.
double ContrastRatio(Color first, Color second);

// The text colour mixed towards white, as little as needed, so that it reads at `minimum` or more on the
// background. Unchanged when it already does, or when even white would not (a light background, which
// lightening cannot help). Transparency is kept.
Color LightenedForContrast(Color text, Color background, double minimum);

} // namespace fw
