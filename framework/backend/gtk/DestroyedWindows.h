#pragma once

#include <gdk/gdk.h>

namespace fw {

// Another client may destroy one of the program's windows at any moment (`xdotool windowclose`, a kiosk or
// session tool). Until the program has read the notice of it, the X server answers what GDK or the program
// still asks of that window with an error, which GDK takes for a bug of the program and ends it for; the
// notice, once read, closes the window as its close button would. From this call on, an error saying that a
// window or drawable does not exist is dropped when `isOwn` knows its id as a window of the program's; every
// other error goes to GDK as before.
void ForgiveErrorsOfDestroyedWindows(GdkDisplay* display, bool (*isOwn)(unsigned long xid));

} // namespace fw
