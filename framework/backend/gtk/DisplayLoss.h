#pragma once

#include <gdk/gdk.h>

namespace fw {

// Xlib ends the process at once when the X server goes away (a logout, a crashed server, a closed remote
// session). From this call on, the program instead says so in one line on stderr, closes its windows as the
// Quit item does without asking anything more of the display, so that the settings are written, and exits
// with status 1.
void QuitWhenDisplayIsLost(GdkDisplay* display);

} // namespace fw
