/*
 * Asks for a 256 KiB send buffer on the X connection's socket and leaves other display types
 * unchanged.
 */
#include "framework/backend/gtk/SendBuffer.h"

#include <gdk/gdkx.h>
#include <sys/socket.h>

namespace fw {

void MakeRoomForIcons(GdkDisplay* display)
{
    if (!GDK_IS_X11_DISPLAY(display))
        return;
    int size = 256 * 1024;
    setsockopt(ConnectionNumber(GDK_DISPLAY_XDISPLAY(display)), SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
}

} // namespace fw
