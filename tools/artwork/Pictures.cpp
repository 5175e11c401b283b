#include "Pictures.h"

#include "Elements.h"

#include <cmath>
#include <cstdio>

namespace art {

using namespace palette;

namespace {

constexpr double Deg = M_PI / 180.0;

// One drum of the timer window as the program paints it: fill, shading, the rows around the value, and
// the shading's bands again over the numbers.
void MockDrum(cairo_t* cr, int value, Rgb fill, Rgb text, bool bold)
{
    RoundedRect(cr, 0, 0, 48, 90, 3);
    SetColor(cr, fill, 1);
    cairo_fill(cr);
    DrumShade(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 2, 48, 86);
    cairo_clip(cr);
    SetColor(cr, text, 1);
    for (int i = value - 2; i <= value + 3; ++i) {
        if (i < 0 || i > 59)
            continue;
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02d", i);
        DrawText(cr, digits, 16, 48 + 20 * (i - value), {13, bold ? Weight::Bold : Weight::Regular});
    }
    cairo_restore(cr);
    for (double top : {0.0, 56.0}) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, top, 48, 34);
        cairo_clip(cr);
        DrumShade(cr);
        cairo_restore(cr);
    }
}

// The timer window at rest with 02:15:30 set, content origin at (0, 0) and its title strip above.
void MockTimerWindow(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    const Rgb windowGrey = Hex(0x202020);

    // Body and title strip.
    RoundedRect(cr, 0, -22, 404, 142, 5);
    SetColor(cr, windowGrey, 1);
    cairo_fill(cr);
    cairo_save(cr);
    RoundedRect(cr, 0, -22, 404, 27, 4);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, -22, 404, 22);
    SetColor(cr, Hex(0x242424), 1);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, 0, -0.5);
    cairo_line_to(cr, 404, -0.5);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0x000000), 0.25);
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
        Circle(cr, 13 + 20 * i, -11, 6);
        SetColor(cr, Hex(0x4A4A4A), 1);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Hex(0x9A9A9A), 1);
    cairo_move_to(cr, 10.5, -13.5);
    cairo_line_to(cr, 15.5, -8.5);
    cairo_move_to(cr, 15.5, -13.5);
    cairo_line_to(cr, 10.5, -8.5);
    cairo_move_to(cr, 30, -11);
    cairo_line_to(cr, 36, -11);
    cairo_stroke(cr);
    SetColor(cr, Hex(0x404040), 1);
    DrawText(cr, "Ostrel Timer", 202, -5, {13, Weight::Bold}, Align::Center);
    SetColor(cr, Hex(0xFCFCFC), 1);
    DrawText(cr, "Ostrel Timer", 202, -6, {13, Weight::Bold}, Align::Center);
    cairo_save(cr);
    cairo_translate(cr, 358, -18);
    ProButton(cr, Cell::Normal);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 380, -18);
    LockButton(cr, false, Cell::Normal);
    cairo_restore(cr);

    // The idle highlight band, with its notch around the start button.
    cairo_save(cr);
    cairo_rectangle(cr, 154, 21, 198, 32);
    Circle(cr, 352, 60, 36);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_rectangle(cr, 154, 21, 198, 32);
    SetColor(cr, White, 43 / 255.0);
    cairo_fill(cr);
    cairo_rectangle(cr, 154, 21, 198, 2);
    cairo_rectangle(cr, 154, 51, 198, 2);
    SetColor(cr, White, 20 / 255.0);
    cairo_fill(cr);
    cairo_restore(cr);

    // Drums.
    const int values[] = {2, 15, 30};
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 10 + 48 * i, 15);
        if (i < 2)
            MockDrum(cr, values[i], Hex(0xFFFFFF), Hex(0x202020), true);
        else
            MockDrum(cr, values[i], Hex(0xB6B6B6), Hex(0x404040), false);
        cairo_restore(cr);
    }

    // Readout, sound label and speaker.
    cairo_save(cr);
    cairo_translate(cr, 165, 25);
    Stopwatch(cr, 24, Hex(0xF2F2F2));
    SetColor(cr, Hex(0x101010), 0.5);
    DrawText(cr, "02:15:30", 33, 20, {20, Weight::Bold});
    SetColor(cr, White, 1);
    DrawText(cr, "02:15:30", 32, 19, {20, Weight::Bold});
    cairo_restore(cr);
    SetColor(cr, White, 1);
    DrawText(cr, "Alarm", 167, 78, {13});
    cairo_save(cr);
    cairo_translate(cr, 165, 87);
    Speaker(cr, 0);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, 320, 28);
    StartButton(cr, StartLook::Start);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 380, 98);
    InfoButton(cr, Cell::Normal);
    cairo_restore(cr);
}

// A leader from a point of the window picture to a label: a thin accent line with a dot at the target.
void Leader(cairo_t* cr, std::initializer_list<std::pair<double, double>> points)
{
    cairo_set_line_width(cr, 1.25);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    SetColor(cr, AccentDeep, 1);
    cairo_stroke(cr);
    const auto& target = *points.begin();
    Circle(cr, target.first, target.second, 3);
    SetColor(cr, White, 1);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, AccentDeep, 1);
    cairo_stroke(cr);
}

void Keycap(cairo_t* cr, double x, double y, double w, const std::string& label, double textSize = 9)
{
    RoundedRect(cr, x, y + 1.5, w, 20, 4);
    SetColor(cr, Hex(0xC4C4C4), 1);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, 20, 4);
    VerticalGradient(cr, y, Hex(0xFFFFFF), 1, y + 20, Hex(0xEDEDED), 1);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0xB8B8B8), 1);
    cairo_stroke(cr);
    SetColor(cr, Hex(0x3A3A3A), 1);
    DrawText(cr, label, x + w / 2, y + 13.5, {textSize, Weight::Bold}, Align::Center);
}

} // namespace

void DrawHelp(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    // No background of its own: the window's light or dark background shows through, and so matches the
    // labels laid over the picture, which fill their rectangles with the window's colour.

    const double ox = 68, oy = 42;
    SoftShadow(canvas, 0, 5, 9, 0.45, [&](cairo_t* layer) {
        RoundedRect(layer, ox, oy - 22, 404, 142, 5);
        cairo_set_source_rgb(layer, 0, 0, 0);
        cairo_fill(layer);
    });
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    MockTimerWindow(canvas);
    cairo_restore(cr);

    // Leaders to the five labels laid over the picture (their rectangles in picture coordinates:
    // time 352,214 157x30; floating 281,245 219x20 right-aligned; sound 250,272 270x20;
    // speaker 250,301 270x36; drums 120,334 397x40). The labels are opaque and hide whatever runs under
    // them, so every route keeps outside all five rectangles: the sound leader steps left before the
    // floating label's rectangle, whose left part is empty but still covers the picture.
    Leader(cr, {{ox + 290, oy + 52}, {ox + 290, 210}});
    Leader(cr, {{ox + 398, oy - 10}, {516, oy - 10}, {516, 255}, {505, 255}});
    Leader(cr, {{ox + 218, oy + 73}, {ox + 218, 236}, {270, 236}, {270, 268}});
    Leader(cr, {{ox + 173, oy + 105}, {ox + 173, 309}, {245, 309}});
    cairo_set_line_width(cr, 1.25);
    SetColor(cr, AccentDeep, 1);
    cairo_move_to(cr, ox + 12, oy + 112);
    cairo_line_to(cr, ox + 12, oy + 116.5);
    cairo_line_to(cr, ox + 152, oy + 116.5);
    cairo_line_to(cr, ox + 152, oy + 112);
    cairo_stroke(cr);
    Leader(cr, {{ox + 82, oy + 116.5}, {ox + 82, 329}});

    // The keyboard tips are introduced by a few keycaps.
    Keycap(cr, 22, 386, 34, "esc");
    Keycap(cr, 60, 386, 46, "enter");
    Keycap(cr, 110, 386, 20, ".", 12);
    Keycap(cr, 134, 386, 42, "0 - 9");
    Keycap(cr, 22, 410, 46, "shift");
    Keycap(cr, 72, 410, 104, "space");
}

void DrawMakerLogo(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    // A dark plate of its own keeps the logo legible on the light and the dark window alike.
    RoundedRect(cr, 0.5, 0.5, 89, 39, 8);
    VerticalGradient(cr, 0, Hex(0x303030), 1, 40, Hex(0x1C1C1C), 1);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColor(cr, White, 0.12);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 7, 10);
    MakerEmblem(cr, 20, Light, Accent);
    cairo_restore(cr);
    SetColor(cr, White, 1);
    DrawText(cr, "Ostrel", 31, 21, {14, Weight::Bold});
    SetColor(cr, Soft, 1);
    DrawText(cr, "SOFTWARE", 31.5, 31, {6.5, Weight::Regular, false, 1.1});
}

void DrawMadeWith(Canvas& canvas, bool dark)
{
    cairo_t* cr = canvas.Cr();
    Rgb ink = dark ? Hex(0xE6E6E6) : Hex(0x2E2E2E);
    Rgb faint = dark ? Hex(0xA0A0A0) : Hex(0x6A6A6A);
    RoundedRect(cr, 0.5, 0.5, 99, 38, 7);
    cairo_set_line_width(cr, 1);
    SetColor(cr, ink, 0.35);
    cairo_stroke(cr);

    // A generic application window: the thing the toolkit builds.
    cairo_save(cr);
    cairo_translate(cr, 9, 9);
    RoundedRect(cr, 0.75, 0.75, 21.5, 19.5, 3);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, ink, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 1.5, 1.5, 20, 4.5);
    cairo_fill(cr);
    RoundedRect(cr, 4.5, 9, 6, 8, 1);
    SetColor(cr, Accent, 1);
    cairo_fill(cr);
    cairo_rectangle(cr, 13, 9.5, 6, 1.6);
    cairo_rectangle(cr, 13, 12.7, 6, 1.6);
    cairo_rectangle(cr, 13, 15.9, 4, 1.6);
    SetColor(cr, ink, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);

    SetColor(cr, faint, 1);
    DrawText(cr, "made with", 39, 16, {8.5});
    SetColor(cr, ink, 1);
    DrawText(cr, "GTK", 38.5, 31, {15, Weight::Bold, false, 0.5});
}

void DrawStoreBadge(Canvas& canvas, const std::string& lead, const std::string& name)
{
    cairo_t* cr = canvas.Cr();
    RoundedRect(cr, 0.5, 0.5, 155, 39, 8);
    VerticalGradient(cr, 0, Hex(0x1E1E1E), 1, 40, Hex(0x0C0C0C), 1);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0xA8A8A8), 1);
    cairo_stroke(cr);

    // A shopping bag with a download arrow: generic for "get it from a store".
    cairo_save(cr);
    cairo_translate(cr, 11, 7);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, White, 1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 11, 8, 4.2, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    RoundedRect(cr, 2, 8, 18, 18, 2.5);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0x141414), 1);
    cairo_move_to(cr, 11, 12);
    cairo_line_to(cr, 11, 21);
    cairo_move_to(cr, 7.5, 17.5);
    cairo_line_to(cr, 11, 21);
    cairo_line_to(cr, 14.5, 17.5);
    cairo_stroke(cr);
    cairo_restore(cr);

    SetColor(cr, Hex(0xDCDCDC), 1);
    DrawText(cr, lead, 40, 16.5, {9});
    SetColor(cr, White, 1);
    DrawText(cr, name, 39.5, 33, {17, Weight::Bold});
}

void DrawProTitle(Canvas& canvas, bool dark)
{
    cairo_t* cr = canvas.Cr();
    Rgb ink = dark ? Hex(0xF2F2F2) : Hex(0x1C1C1C);
    Rgb soft = dark ? Hex(0xA8A8A8) : Hex(0x6A6A6A);
    // The bottom rows stay clear: the headline label lies under them.
    cairo_save(cr);
    cairo_translate(cr, 2, 8);
    MakerEmblem(cr, 52, ink, Amber);
    cairo_restore(cr);
    SetColor(cr, soft, 1);
    double x = 66;
    x += DrawText(cr, "Ostrel ", x, 50, {38});
    SetColor(cr, ink, 1);
    x += DrawText(cr, "Chronova", x, 50, {38, Weight::Bold});
    x += 14;
    RoundedRect(cr, x, 19, 62, 30, 9);
    VerticalGradient(cr, 19, Amber, 1, 49, AmberDeep, 1);
    cairo_fill(cr);
    SetColor(cr, Hex(0x2A1A05), 1);
    DrawText(cr, "PRO", x + 31, 41, {18, Weight::Bold, false, 1.5}, Align::Center);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Amber, 0.9);
    cairo_move_to(cr, 67, 62);
    cairo_line_to(cr, 140, 62);
    cairo_stroke(cr);
}

void DrawProInfo(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    SoftShadow(canvas, 0, 3, 6, 0.35, [&](cairo_t* layer) {
        RoundedRect(layer, 8, 6, 284, 170, 9);
        cairo_set_source_rgb(layer, 0, 0, 0);
        cairo_fill(layer);
    });
    RoundedRect(cr, 8, 6, 284, 170, 9);
    SetColor(cr, Hex(0x202020), 1);
    cairo_fill(cr);
    RoundedRect(cr, 8.5, 6.5, 283, 169, 8.5);
    cairo_set_line_width(cr, 1);
    SetColor(cr, White, 0.10);
    cairo_stroke(cr);
    cairo_save(cr);
    RoundedRect(cr, 8, 6, 284, 170, 9);
    cairo_clip(cr);
    cairo_rectangle(cr, 8, 6, 284, 20);
    SetColor(cr, Hex(0x2A2A2A), 1);
    cairo_fill(cr);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        Circle(cr, 20 + 14 * i, 16, 4);
        SetColor(cr, Hex(0x4A4A4A), 1);
        cairo_fill(cr);
    }

    // Three timers running side by side, each with its own colour, time and progress.
    struct Row {
        const char* time;
        double progress;
        Rgb color;
        bool paused;
    };
    const Row rows[] = {
        {"12:30", 0.62, Amber, false},
        {"00:45:10", 0.35, Accent, false},
        {"05:00", 0.88, Hex(0x55C98A), true},
    };
    for (int i = 0; i < 3; ++i) {
        const Row& row = rows[i];
        double top = 36 + 46 * i;
        RoundedRect(cr, 18, top, 264, 38, 7);
        SetColor(cr, Hex(0x2C2C2C), 1);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, 38, top + 19);
        cairo_set_line_width(cr, 3.5);
        Circle(cr, 0, 0, 11);
        SetColor(cr, White, 0.10);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 11, -90 * Deg, (-90 + 360 * row.progress) * Deg);
        SetColor(cr, row.color, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
        SetColor(cr, row.paused ? Hex(0xFF9F2E) : White, 1);
        DrawText(cr, row.time, 60, top + 26, {19, Weight::Bold});
        RoundedRect(cr, 172, top + 16, 96, 6, 3);
        SetColor(cr, White, 0.10);
        cairo_fill(cr);
        RoundedRect(cr, 172, top + 16, 96 * row.progress, 6, 3);
        SetColor(cr, row.color, 1);
        cairo_fill(cr);
    }
}

} // namespace art
