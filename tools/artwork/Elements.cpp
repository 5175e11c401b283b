/*
 * Draws each user-interface element and application tile as cairo paths at the origin, in the
 * picture units its header gives, leaving scaling and placement to the caller's transform. The
 * public functions build on private helpers: ButtonPlate and GlyphColor give the small buttons
 * their three looks, RadialGlow feeds the top sheen of the start button and tiles, and TileBody
 * plus one of two emblems make up each tile. Line width, cap, join and source set here stay on the
 * context after return, unless the caller wraps the call in cairo_save/cairo_restore as Strip
 * does.
 */
#include "Elements.h"

#include <cmath>

namespace art {

using namespace palette;

namespace {

// Degrees to radians: 45 * Deg is pi/4.
constexpr double Deg = M_PI / 180.0;

// Only sets a radial source that fades from the colour at alpha in the centre to fully transparent
// at radius; the caller must still paint or fill.
void RadialGlow(cairo_t* cr, double cx, double cy, double radius, Rgb color, double alpha)
{
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, color.r, color.g, color.b, alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1, color.r, color.g, color.b, 0);
    cairo_set_source(cr, pattern);
    // The context keeps its own reference to the pattern once it is the source, so dropping ours
    // here leaves the source usable.
    cairo_pattern_destroy(pattern);
}

// The backing of a small picture button: nothing at rest, a soft plate under the pointer, a deeper one
// while pressed.
void ButtonPlate(cairo_t* cr, double size, Cell cell)
{
    // A resting button draws no plate, so only its glyph shows.
    if (cell == Cell::Normal)
        return;
    // The corner radius is a quarter of the side: 4 for a 16-unit button.
    RoundedRect(cr, 0, 0, size, size, size / 4);
    // Hover fills at 0.14 alpha and Pressed at 0.07.
    SetColor(cr, White, cell == Cell::Hover ? 0.14 : 0.07);
    cairo_fill(cr);
}

Rgb GlyphColor(Cell cell)
{
    switch (cell) {
    case Cell::Normal:
        return Hex(0xA6A6A6);
    case Cell::Hover:
        return White;
    case Cell::Pressed:
        return AccentLight;
    }
    // Reached only for a value outside the three enumerators.
    return White;
}

} // namespace

void StartButton(cairo_t* cr, StartLook look)
{
    const double c = 32;
    // 31.5 keeps the disc half a unit inside the 64 cell, and the 1-wide rim at r - 0.5 then spans
    // 30.5 to 31.5 from the centre.
    const double r = 31.5;
    // Body.
    Circle(cr, c, c, r);
    switch (look) {
    case StartLook::Start:
        VerticalGradient(cr, 0, Hex(0x5AAEFF), 1, 64, Hex(0x1E6DD6), 1);
        break;
    case StartLook::Stop:
        VerticalGradient(cr, 0, Hex(0x3C3C3C), 1, 64, Hex(0x242424), 1);
        break;
    case StartLook::Disabled:
        VerticalGradient(cr, 0, Hex(0x303030), 1, 64, Hex(0x262626), 1);
        break;
    }
    cairo_fill(cr);

    // A soft light from above and a fine rim make the disc read as a raised button.
    cairo_save(cr);
    Circle(cr, c, c, r);
    cairo_clip(cr);
    cairo_save(cr);
    // Moving to (32, 10) and squashing y by 0.62 turns the 34-unit glow into an ellipse about 21
    // units tall near the top; the clip above keeps it inside the disc.
    cairo_translate(cr, c, 10);
    cairo_scale(cr, 1.0, 0.62);
    // The Start look gets a stronger sheen (0.30) than Stop and Disabled (0.10).
    RadialGlow(cr, 0, 0, 34, White, look == StartLook::Start ? 0.30 : 0.10);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_restore(cr);

    Circle(cr, c, c, r - 0.5);
    cairo_set_line_width(cr, 1);
    switch (look) {
    case StartLook::Start:
        SetColor(cr, Hex(0x9FD0FF), 0.55);
        break;
    case StartLook::Stop:
        SetColor(cr, Hex(0x555555), 1);
        break;
    case StartLook::Disabled:
        SetColor(cr, Hex(0x4A4A4A), 1);
        break;
    }
    cairo_stroke(cr);

    // Stop ends here with a square instead of the triangle. The ring's radius is 27 and its width
    // 3, so it covers 25.5 to 28.5, and the 18-unit square at 23 is centred on 32.
    if (look == StartLook::Stop) {
        // An accent ring inside the rim tells a running countdown at a glance.
        Circle(cr, c, c, r - 4.5);
        cairo_set_line_width(cr, 3);
        SetColor(cr, Accent, 1);
        cairo_stroke(cr);
        RoundedRect(cr, 23, 23, 18, 18, 3.5);
        SetColor(cr, White, 1);
        cairo_fill(cr);
        return;
    }

    // The play triangle, its corners rounded, placed on its visual centre.
    auto triangle = [cr](double dy) {
        cairo_move_to(cr, 26.5, 21 + dy);
        cairo_line_to(cr, 45.5, 32 + dy);
        cairo_line_to(cr, 26.5, 43 + dy);
        cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Filling and then stroking 3.5 wide with round joins rounds the corners and grows the
    // triangle by 1.75 on each side.
    cairo_set_line_width(cr, 3.5);
    if (look == StartLook::Start) {
        // Only the Start look gets the dark blue shadow, 1.2 units lower at 35%.
        triangle(1.2);
        SetColor(cr, Hex(0x0B3F85), 0.35);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
    triangle(0);
    SetColor(cr, look == StartLook::Start ? White : Hex(0x5C5C5C), 1);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void InfoButton(cairo_t* cr, Cell cell)
{
    ButtonPlate(cr, 16, cell);
    Rgb color = GlyphColor(cell);
    // A radius of 6.25 with a 1.5 line reaches 7 from the centre, leaving a one-unit margin in the
    // 16 cell.
    Circle(cr, 8, 8, 6.25);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, color, 1);
    cairo_stroke(cr);
    Circle(cr, 8, 5, 1.1);
    cairo_fill(cr);
    // The stem, x 7.1 to 8.9, is centred on 8 under the dot at y 5.
    RoundedRect(cr, 7.1, 7, 1.8, 5, 0.6);
    cairo_fill(cr);
}

void LockButton(cairo_t* cr, bool locked, Cell cell)
{
    ButtonPlate(cr, 16, cell);
    Rgb color = GlyphColor(cell);
    // Locked replaces the glyph colour with an accent shade for each cell.
    if (locked)
        color = cell == Cell::Normal ? Accent : cell == Cell::Hover ? AccentLight : AccentDeep;
    SetColor(cr, color, 1);

    // Shackle: closed it reaches into the body on both sides, open it is lifted and free on the left.
    cairo_set_line_width(cr, 1.6);
    // Butt caps end the legs exactly at y 8, just inside the body's top at 7.5.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Unlocked raises the arc centre from 6.5 to 4.3.
    double lift = locked ? 0 : 2.2;
    double cx = 8, top = 6.5 - lift;
    cairo_move_to(cr, cx + 3, 8);
    cairo_line_to(cr, cx + 3, top);
    // With y pointing down, the negative sweep from 0 to pi passes over the top of the centre,
    // giving the shackle's bow.
    cairo_arc_negative(cr, cx, top, 3, 0, M_PI);
    // When open the left leg stops at top + 1.2 = 5.5, leaving a 2-unit gap above the body.
    cairo_line_to(cr, cx - 3, locked ? 8 : top + 1.2);
    cairo_stroke(cr);

    // Body with a keyhole cut through it.
    RoundedRect(cr, 3.5, 7.5, 9, 7, 1.5);
    cairo_fill(cr);
    cairo_save(cr);
    // CLEAR makes the keyhole transparent, so whatever lies under the button shows through; the
    // restore brings back the previous operator.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Circle(cr, 8, 10.3, 1.15);
    cairo_fill(cr);
    cairo_rectangle(cr, 7.45, 10.3, 1.1, 2.3);
    cairo_fill(cr);
    cairo_restore(cr);
}

void ProButton(cairo_t* cr, Cell cell)
{
    ButtonPlate(cr, 16, cell);
    Rgb color = cell == Cell::Normal ? Hex(0xA6A6A6) : cell == Cell::Hover ? Amber : AmberDeep;
    cairo_save(cr);
    // The star spans -6.4 to about 5.2 around its centre, so setting the centre at y 8.6 puts its
    // middle near y 8.
    cairo_translate(cr, 8, 8.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < 10; ++i) {
        double angle = (-90 + 36 * i) * Deg;
        // Ten points 36 degrees apart, starting at the top, alternate an outer radius of 6.4 with
        // an inner one of 2.7.
        double radius = i % 2 == 0 ? 6.4 : 2.7;
        if (i == 0)
            cairo_move_to(cr, radius * std::cos(angle), radius * std::sin(angle));
        else
            cairo_line_to(cr, radius * std::cos(angle), radius * std::sin(angle));
    }
    cairo_close_path(cr);
    SetColor(cr, color, 1);
    cairo_set_line_width(cr, 1);
    cairo_fill_preserve(cr);
    // The 1-wide round-joined stroke over the fill softens the tips.
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PauseButton(cairo_t* cr, Cell cell)
{
    // A radius of 11.5 leaves room in the 24 cell for the 1-wide edge stroke.
    Circle(cr, 12, 12, 11.5);
    switch (cell) {
    case Cell::Normal:
        SetColor(cr, White, 0.10);
        break;
    case Cell::Hover:
        SetColor(cr, White, 0.20);
        break;
    case Cell::Pressed:
        SetColor(cr, Accent, 0.55);
        break;
    }
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColor(cr, White, cell == Cell::Normal ? 0.16 : 0.30);
    cairo_stroke(cr);
    SetColor(cr, cell == Cell::Normal ? Light : White, 1);
    // The bars cover x 8 to 11 and 13 to 16 with a 2-unit gap, centred on 12 both ways.
    RoundedRect(cr, 8, 7, 3, 10, 1);
    cairo_fill(cr);
    RoundedRect(cr, 13, 7, 3, 10, 1);
    cairo_fill(cr);
}

void Speaker(cairo_t* cr, int state)
{
    // 0 is grey, 1 white, and any other value, 2 included, the accent.
    Rgb color = state == 0 ? Hex(0x9A9A9A) : state == 1 ? White : Accent;
    SetColor(cr, color, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 1.5, 6);
    cairo_line_to(cr, 4.5, 6);
    cairo_line_to(cr, 8.5, 2.5);
    cairo_line_to(cr, 8.5, 13.5);
    cairo_line_to(cr, 4.5, 10);
    cairo_line_to(cr, 1.5, 10);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 1);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);

    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.4);
    // Idle shows one wave and the other states two, with radii 3.2 and 6.0 around the cone's tip
    // at (8.5, 8), each spanning 96 degrees.
    int waves = state == 0 ? 1 : 2;
    for (int i = 0; i < waves; ++i) {
        double radius = 3.2 + 2.8 * i;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 8.5, 8, radius, -48 * Deg, 48 * Deg);
        // While playing, the outer wave is drawn at 0.75 opacity.
        SetColor(cr, color, state == 2 && i == 1 ? 0.75 : 1);
        cairo_stroke(cr);
    }
}

void MenuGlyph(cairo_t* cr, bool open)
{
    if (open) {
        // The open plate fills the full 13-unit height.
        RoundedRect(cr, 1, 0, 14, 13, 3);
        SetColor(cr, Accent, 1);
        cairo_fill(cr);
    }
    SetColor(cr, open ? White : Hex(0xDADADA), 1);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The two chevrons point up and down, with tips at 2.75 and 10.25, around the middle height of
    // 6.5.
    cairo_move_to(cr, 5.25, 5.25);
    cairo_line_to(cr, 8, 2.75);
    cairo_line_to(cr, 10.75, 5.25);
    cairo_stroke(cr);
    cairo_move_to(cr, 5.25, 7.75);
    cairo_line_to(cr, 8, 10.25);
    cairo_line_to(cr, 10.75, 7.75);
    cairo_stroke(cr);
}

void Stopwatch(cairo_t* cr, double size, Rgb body)
{
    cairo_save(cr);
    // The design is in 24 units. Size 16 scales it by 2/3, line widths included.
    cairo_scale(cr, size / 24.0, size / 24.0);
    const double cx = 12, cy = 13.5, r = 8.25;
    // The remaining time as an accent sector, under the dial's ring.
    cairo_move_to(cr, cx, cy);
    // The sector, at radius 6.05, runs from 12 o'clock to 20 degrees and stays inside the ring's
    // inner edge at 7.25.
    cairo_arc(cr, cx, cy, r - 2.2, -90 * Deg, 20 * Deg);
    cairo_close_path(cr);
    SetColor(cr, Accent, 1);
    cairo_fill(cr);

    Circle(cr, cx, cy, r);
    cairo_set_line_width(cr, 2);
    SetColor(cr, body, 1);
    cairo_stroke(cr);
    // Crown and side button.
    RoundedRect(cr, 9.5, 1.5, 5, 2.5, 0.8);
    cairo_fill(cr);
    cairo_rectangle(cr, 11, 3.5, 2, 2.2);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A positive rotation turns clockwise on screen, so the side button, built above the centre,
    // lands at the upper right.
    cairo_rotate(cr, 45 * Deg);
    RoundedRect(cr, -1.2, -r - 3.2, 2.4, 2.6, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
    // Hand.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, cx, cy);
    // The 4.6-unit hand points at 20 degrees, along the sector's trailing edge.
    cairo_line_to(cr, cx + 4.6 * std::cos(20 * Deg), cy + 4.6 * std::sin(20 * Deg));
    cairo_stroke(cr);
    Circle(cr, cx, cy, 1.5);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrumShade(cairo_t* cr)
{
    // The 34-unit bands leave a 22-unit window (y 34 to 56) for the chosen value.
    const double w = 48, h = 90, band = 34;
    cairo_save(cr);
    RoundedRect(cr, 0, 0, w, h, 3);
    cairo_clip(cr);

    // The top and bottom bands are drawn twice over the drum's fill (under and again over the numbers),
    // so their strength here is about half of what shows on the empty drum.
    cairo_pattern_t* top = cairo_pattern_create_linear(0, 0, 0, band);
    cairo_pattern_add_color_stop_rgba(top, 0.0, 0.06, 0.06, 0.07, 0.46);
    cairo_pattern_add_color_stop_rgba(top, 0.35, 0.06, 0.06, 0.07, 0.20);
    cairo_pattern_add_color_stop_rgba(top, 0.75, 0.06, 0.06, 0.07, 0.05);
    cairo_pattern_add_color_stop_rgba(top, 1.0, 0.06, 0.06, 0.07, 0.0);
    cairo_set_source(cr, top);
    cairo_rectangle(cr, 0, 0, w, band);
    cairo_fill(cr);
    cairo_pattern_destroy(top);

    // The bottom gradient runs upward from h, so the same stop list darkens toward the bottom
    // edge.
    cairo_pattern_t* bottom = cairo_pattern_create_linear(0, h, 0, h - band);
    cairo_pattern_add_color_stop_rgba(bottom, 0.0, 0.06, 0.06, 0.07, 0.46);
    cairo_pattern_add_color_stop_rgba(bottom, 0.35, 0.06, 0.06, 0.07, 0.20);
    cairo_pattern_add_color_stop_rgba(bottom, 0.75, 0.06, 0.06, 0.07, 0.05);
    cairo_pattern_add_color_stop_rgba(bottom, 1.0, 0.06, 0.06, 0.07, 0.0);
    cairo_set_source(cr, bottom);
    cairo_rectangle(cr, 0, h - band, w, band);
    cairo_fill(cr);
    cairo_pattern_destroy(bottom);

    // Fine lines frame the window in which the chosen value sits.
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0x101012), 0.10);
    // The half-unit offsets put each 1-wide line on the 1x pixel rows 34 to 35 and 55 to 56.
    cairo_move_to(cr, 3, band + 0.5);
    cairo_line_to(cr, w - 3, band + 0.5);
    cairo_move_to(cr, 3, h - band - 0.5);
    cairo_line_to(cr, w - 3, h - band - 0.5);
    cairo_stroke(cr);

    // A faint darkening of the sides rounds the drum.
    cairo_pattern_t* sides = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(sides, 0.0, 0.06, 0.06, 0.07, 0.16);
    cairo_pattern_add_color_stop_rgba(sides, 0.12, 0.06, 0.06, 0.07, 0.0);
    cairo_pattern_add_color_stop_rgba(sides, 0.88, 0.06, 0.06, 0.07, 0.0);
    cairo_pattern_add_color_stop_rgba(sides, 1.0, 0.06, 0.06, 0.07, 0.16);
    cairo_set_source(cr, sides);
    cairo_paint(cr);
    cairo_pattern_destroy(sides);
    cairo_restore(cr);

    // Inset by half a unit, the 1-wide outline falls inside the 48 x 90 box.
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 2.5);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0x000000), 0.22);
    cairo_stroke(cr);
}

namespace {

void TileBody(cairo_t* cr, TileKind kind)
{
    // 16 + 480 + 16 = 512, so the body fills the tile with an even margin.
    const double inset = 16, size = 480, radius = 108;
    RoundedRect(cr, inset, inset, size, size, radius);
    if (kind == TileKind::Chronova)
        VerticalGradient(cr, inset, Hex(0x34302A), 1, inset + size, Hex(0x17140F), 1);
    else
        VerticalGradient(cr, inset, Hex(0x343434), 1, inset + size, Hex(0x161616), 1);
    cairo_fill(cr);

    // Light falls from above: a soft sheen on the upper half and a bright hairline on the top edge.
    cairo_save(cr);
    RoundedRect(cr, inset, inset, size, size, radius);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, 256, inset);
    // The glow is centred on the top edge and flattened to 0.55, so its 360 radius reaches about
    // 198 units down.
    cairo_scale(cr, 1.0, 0.55);
    RadialGlow(cr, 0, 0, 360, White, 0.10);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_restore(cr);

    // The hairline is inset 1.5 and drawn 3 wide, so it covers exactly the outer 3 units, and its
    // radius shrinks by 1.5 to stay concentric.
    RoundedRect(cr, inset + 1.5, inset + 1.5, size - 3, size - 3, radius - 1.5);
    cairo_set_line_width(cr, 3);
    VerticalGradient(cr, inset, White, 0.22, inset + size, White, 0.03);
    cairo_stroke(cr);
}

void StopwatchEmblem(cairo_t* cr, double cx, double cy, double r)
{
    // All sizes below are fractions of r: at r = 150 the crown is 66 units wide.
    const Rgb steel = Hex(0xEDEDED);
    // Crown and side button, behind the ring.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    RoundedRect(cr, -0.22 * r, -1.34 * r, 0.44 * r, 0.2 * r, 0.06 * r);
    VerticalGradient(cr, -1.34 * r, White, 1, -1.14 * r, Hex(0xBDBDBD), 1);
    cairo_fill(cr);
    // The stem reaches down to -0.96r, so the ring drawn after it covers its lower end.
    cairo_rectangle(cr, -0.09 * r, -1.16 * r, 0.18 * r, 0.2 * r);
    SetColor(cr, Hex(0xBDBDBD), 1);
    cairo_fill(cr);
    cairo_rotate(cr, 45 * Deg);
    RoundedRect(cr, -0.09 * r, -1.24 * r, 0.18 * r, 0.2 * r, 0.04 * r);
    SetColor(cr, Hex(0xBDBDBD), 1);
    cairo_fill(cr);
    cairo_restore(cr);

    // Ring and face.
    Circle(cr, cx, cy, r);
    VerticalGradient(cr, cy - r, White, 1, cy + r, Hex(0xB8B8B8), 1);
    cairo_fill(cr);
    // The face at 0.86r leaves the outer 14% as the light ring.
    Circle(cr, cx, cy, r * 0.86);
    VerticalGradient(cr, cy - r, Hex(0x1A1A1A), 1, cy + r, Hex(0x262626), 1);
    cairo_fill(cr);

    // The time still to run, as an accent sector with a lighter leading edge.
    cairo_move_to(cr, cx, cy);
    // The sector sweeps 120 degrees, from 12 o'clock to 30 degrees, at 0.74r.
    cairo_arc(cr, cx, cy, r * 0.74, -90 * Deg, 30 * Deg);
    cairo_close_path(cr);
    cairo_pattern_t* sector = cairo_pattern_create_linear(cx, cy - r, cx + r, cy + r * 0.5);
    cairo_pattern_add_color_stop_rgb(sector, 0, 0.36, 0.68, 1.0);
    cairo_pattern_add_color_stop_rgb(sector, 1, 0.12, 0.44, 0.85);
    cairo_set_source(cr, sector);
    cairo_fill(cr);
    cairo_pattern_destroy(sector);

    // Ticks.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The angle is taken from 12 o'clock, clockwise, via sin for x and -cos for y. Ticks at i = 0,
    // 3, 6 and 9 are majors, longer (0.78r to 0.66r) and thicker.
    for (int i = 0; i < 12; ++i) {
        double angle = i * 30 * Deg;
        bool major = i % 3 == 0;
        cairo_set_line_width(cr, major ? r * 0.045 : r * 0.028);
        cairo_move_to(cr, cx + std::sin(angle) * r * 0.78, cy - std::cos(angle) * r * 0.78);
        cairo_line_to(
            cr, cx + std::sin(angle) * r * (major ? 0.66 : 0.70), cy - std::cos(angle) * r * (major ? 0.66 : 0.70));
        SetColor(cr, steel, major ? 0.95 : 0.55);
        cairo_stroke(cr);
    }

    // Hand and hub.
    cairo_set_line_width(cr, r * 0.06);
    SetColor(cr, steel, 1);
    cairo_move_to(cr, cx, cy);
    // The hand ends at 30 degrees, at the sector's trailing edge.
    cairo_line_to(cr, cx + std::cos(30 * Deg) * r * 0.66, cy + std::sin(30 * Deg) * r * 0.66);
    cairo_stroke(cr);
    Circle(cr, cx, cy, r * 0.1);
    cairo_fill(cr);
    Circle(cr, cx, cy, r * 0.04);
    SetColor(cr, AccentDeep, 1);
    cairo_fill(cr);
}

void ChronovaEmblem(cairo_t* cr, double cx, double cy, double r)
{
    Circle(cr, cx, cy, r);
    VerticalGradient(cr, cy - r, Hex(0x1B1916), 1, cy + r, Hex(0x252219), 1);
    cairo_fill(cr);
    // A 6-wide stroke at r - 3 covers the outermost 6 units of the disc.
    Circle(cr, cx, cy, r - 3);
    cairo_set_line_width(cr, 6);
    SetColor(cr, White, 0.10);
    cairo_stroke(cr);

    // Several timers at once: three concentric arcs of different lengths.
    struct Arc {
        double radius;
        double sweep;
        Rgb color;
    };
    // The radius is a fraction of r and the sweep is in degrees. At r = 168 the outer arc has a
    // radius of about 131 and sweeps 290 degrees.
    const Arc arcs[] = {{0.78, 290, Amber}, {0.56, 205, Accent}, {0.34, 120, Hex(0xF2F2F2)}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Arc& arc : arcs) {
        cairo_set_line_width(cr, r * 0.14);
        Circle(cr, cx, cy, arc.radius * r);
        // A faint full circle is the track under each coloured arc.
        SetColor(cr, White, 0.08);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        // Each arc starts at 12 o'clock and runs clockwise by its sweep.
        cairo_arc(cr, cx, cy, arc.radius * r, -90 * Deg, (-90 + arc.sweep) * Deg);
        SetColor(cr, arc.color, 1);
        cairo_stroke(cr);
    }
    Circle(cr, cx, cy, r * 0.11);
    SetColor(cr, Amber, 1);
    cairo_fill(cr);
}

} // namespace

void AppTile(cairo_t* cr, TileKind kind)
{
    TileBody(cr, kind);
    switch (kind) {
    case TileKind::Plain:
        // The centre sits at y 292, below the tile's middle at 256.
        StopwatchEmblem(cr, 256, 292, 150);
        break;
    case TileKind::Countdown:
        // The upper half stays free for the remaining time drawn over it; a small emblem sits below.
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, Accent, 0.9);
        // The 120-unit dash, from 196 to 316, is centred on x 256.
        cairo_move_to(cr, 196, 238);
        cairo_line_to(cr, 316, 238);
        cairo_stroke(cr);
        StopwatchEmblem(cr, 256, 366, 84);
        break;
    case TileKind::Chronova:
        ChronovaEmblem(cr, 256, 270, 168);
        RoundedRect(cr, 326, 388, 132, 58, 18);
        VerticalGradient(cr, 388, Amber, 1, 446, AmberDeep, 1);
        cairo_fill(cr);
        SetColor(cr, Hex(0x2A1A05), 1);
        // x 392 is the centre of the badge (326 + 132 / 2).
        DrawText(cr, "PRO", 392, 430, {38, Weight::Bold, false, 2}, Align::Center);
        break;
    }
}

void MakerEmblem(cairo_t* cr, double size, Rgb ring, Rgb dot)
{
    double c = size / 2;
    double r = size * 0.36;
    cairo_set_line_width(cr, size * 0.14);
    cairo_new_sub_path(cr);
    // The ring runs 290 degrees, from -40 round to 250, and leaves a 70-degree gap from -110 to
    // -40.
    cairo_arc(cr, c, c, r, -40 * Deg, 250 * Deg);
    SetColor(cr, ring, 1);
    cairo_stroke(cr);
    // The dot sits in the ring's gap at -65 degrees. For size 20, the ring radius is 7.2, its
    // width 2.8 and the dot's radius 2.2.
    Circle(cr, c + r * std::cos(-65 * Deg), c + r * std::sin(-65 * Deg), size * 0.11);
    SetColor(cr, dot, 1);
    cairo_fill(cr);
}

} // namespace art
