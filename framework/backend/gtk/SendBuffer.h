#pragma once

#include <gdk/gdk.h>

namespace fw {

// The kernel reports the connection to the X server writable only while less than a quarter of its send
// buffer waits to be read, and the X library asks before every write. A 128x128 icon is 64 KiB: with the
// default buffer, the repaint sent right after it would wait until the server has read the icon.
void MakeRoomForIcons(GdkDisplay* display);

} // namespace fw
