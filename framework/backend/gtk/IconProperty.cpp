#include "framework/backend/gtk/IconProperty.h"

#include <X11/Xatom.h>
// The request is laid out as Xlib's own requests are; its internal header defines min and max as macros,
// which is why this sits in a file of its own.
#include <X11/Xlibint.h>

namespace fw {

void ReplaceIconProperty(Display* display, XID window, Atom property, const std::vector<uint32_t>& icon)
{
    auto words = static_cast<long>(icon.size());
    long limit = XExtendedMaxRequestSize(display) > 0 ? XExtendedMaxRequestSize(display) : XMaxRequestSize(display);
    if (words + 8 > limit) {
        // Too big for one request: the server refuses it either way, as it would XChangeProperty's.
        std::vector<long> longs(icon.begin(), icon.end());
        XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(longs.data()), static_cast<int>(longs.size()));
        return;
    }
    Display* dpy = display;
    LockDisplay(dpy);
    xChangePropertyReq* req = nullptr;
    GetReq(ChangeProperty, req);
    req->window = static_cast<CARD32>(window);
    req->property = static_cast<CARD32>(property);
    req->type = XA_CARDINAL;
    req->mode = PropModeReplace;
    req->format = 32;
    req->nUnits = static_cast<CARD32>(words);
    SetReqLen(req, words, words);
    _XSend(dpy, reinterpret_cast<const char*>(icon.data()), words << 2);
    UnlockDisplay(dpy);
    SyncHandle();
}

} // namespace fw
