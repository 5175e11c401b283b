#pragma once

#include "framework/core/Ref.h"
#include "framework/gfx/Color.h"

#include <string>

namespace fw {
class Graphics;
class Picture;
class RectControl;
class Window;
} // namespace fw

// What the quick-help window, the about box and the news window have in common: where they open, the
// background they paint, the key that closes them and the behaviour of their web links. Each window calls
// these from its own handlers, so the handlers keep their names and their order of steps.
namespace SecondaryWindow {

// Places the window in the middle of the main screen's available area (without panels and docks), using
// the window's current size. Halves are computed in floating point and the sums truncated toward zero, so
// a window wider than the area lies partly left of it. The screen is asked anew for each value.
void CentreOnMainScreen(fw::Window& window);

// The background of the current appearance: dark grey in the dark appearance, else white.
fw::Color BackgroundColor();
// Fills the whole drawing area with the background of the current appearance.
void PaintBackground(fw::Graphics& g);

// Draws the whole picture scaled to the whole drawing area, each axis on its own. A Nil picture raises
// NilObjectException before anything is drawn.
void DrawWhole(fw::Graphics& g, const fw::Ref<fw::Picture>& picture);

// Command-W: closes the window when `commandDown` (the window decides which test of the Command key it
// uses) and the key is "w" in either case. The key is never taken, so the window's KeyDown answers false.
void CloseOnCommandW(fw::Window& window, bool commandDown, const std::string& key);

// A control that opens a web page. Entering it shows the pointing hand for the whole application,
// leaving it the arrow; its MouseDown takes the press so that the release reaches it; only a release
// strictly inside it (not on an edge) opens the page.
namespace WebLink {
void ShowFinger();
void ShowArrow();
// x and y relative to the control: 0 < x < Width and 0 < y < Height.
bool IsReleasedInside(const fw::RectControl& link, int x, int y);
// Opens the address in the user's browser.
void Open(const std::string& address);
} // namespace WebLink

} // namespace SecondaryWindow
