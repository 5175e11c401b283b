#pragma once

#include "Draw.h"

// The pieces the pictures are made of. Each draws at the origin in the units given in its comment; the
// help picture reuses them to show the timer window as it really looks.
namespace art {

// The three looks of a picture button: at rest, under the pointer, pressed.
enum class Cell { Normal, Hover, Pressed };

enum class StartLook { Disabled, Start, Stop };
// The round start/stop button, 64 x 64.
void StartButton(cairo_t* cr, StartLook look);

// The small picture buttons, 16 x 16 (the pause button 24 x 24).
void InfoButton(cairo_t* cr, Cell cell);
void LockButton(cairo_t* cr, bool locked, Cell cell);
void ProButton(cairo_t* cr, Cell cell);
void PauseButton(cairo_t* cr, Cell cell);

// The speaker of the sound preview, 16 x 16: 0 idle, 1 under the pointer, 2 playing.
void Speaker(cairo_t* cr, int state);
// The pop-up glyph of the sound label, 16 x 13.
void MenuGlyph(cairo_t* cr, bool open);
// A stopwatch of the given size (24 for the readout, 16 for the running display).
void Stopwatch(cairo_t* cr, double size, Rgb body);
// The cylinder shading of a drum, 48 x 90.
void DrumShade(cairo_t* cr);

enum class TileKind { Plain, Countdown, Chronova };
// An application tile in 512 x 512 units.
void AppTile(cairo_t* cr, TileKind kind);

// The maker's emblem: a ring with an orbiting dot, in a square of the given size.
void MakerEmblem(cairo_t* cr, double size, Rgb ring, Rgb dot);

// Runs draw for each cell of a strip of square cells of side `cell` laid side by side.
template <class F> void Strip(cairo_t* cr, int cells, double cell, F draw)
{
    for (int i = 0; i < cells; ++i) {
        cairo_save(cr);
        cairo_translate(cr, i * cell, 0);
        draw(i);
        cairo_restore(cr);
    }
}

} // namespace art
