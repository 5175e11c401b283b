#include "framework/backend/gtk/IconProperty.h"

// The standard headers come first: Xlib's internal header below defines min and max as macros.
#include <cstring>
#include <memory>

#include <X11/Xatom.h>
// The requests are laid out as Xlib's own are; that header's macros are why this sits in a file of its own.
#include <X11/Xlibint.h>

namespace fw {

namespace {

bool FitsOneRequest(Display* display, const std::vector<uint32_t>& icon)
{
    long limit = XExtendedMaxRequestSize(display) > 0 ? XExtendedMaxRequestSize(display) : XMaxRequestSize(display);
    return static_cast<long>(icon.size()) + 8 <= limit;
}

void ChangeWithXlib(Display* display, XID window, Atom property, const std::vector<uint32_t>& icon)
{
    // Format 32 data goes to Xlib as longs, whatever their size.
    std::vector<long> longs(icon.begin(), icon.end());
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(longs.data()), static_cast<int>(longs.size()));
}

// Puts a ChangeProperty request for the icon in the display's buffer, all but its data, which the caller
// sends right after.
void QueueChangeHeader(Display* dpy, XID window, Atom property, long words)
{
    xChangePropertyReq* req = nullptr;
    GetReq(ChangeProperty, req);
    req->window = static_cast<CARD32>(window);
    req->property = static_cast<CARD32>(property);
    req->type = XA_CARDINAL;
    req->mode = PropModeReplace;
    req->format = 32;
    req->nUnits = static_cast<CARD32>(words);
    SetReqLen(req, words, words);
}

} // namespace

void ReplaceIconProperty(Display* display, XID window, Atom property, const std::vector<uint32_t>& icon)
{
    if (!FitsOneRequest(display, icon)) {
        ChangeWithXlib(display, window, property, icon);
        return;
    }
    Display* dpy = display;
    auto words = static_cast<long>(icon.size());
    LockDisplay(dpy);
    QueueChangeHeader(dpy, window, property, words);
    _XSend(dpy, reinterpret_cast<const char*>(icon.data()), words << 2);
    UnlockDisplay(dpy);
    SyncHandle();
}

void ReplaceIconPropertyQuietly(
    Display* display, XID window, Atom property, const std::vector<uint32_t>& icon, long quietMask)
{
    if (!FitsOneRequest(display, icon)) {
        XGrabServer(display);
        XSelectInput(display, window, quietMask & ~PropertyChangeMask);
        ChangeWithXlib(display, window, property, icon);
        XSelectInput(display, window, quietMask);
        XUngrabServer(display);
        XFlush(display);
        return;
    }
    Display* dpy = display;
    auto words = static_cast<long>(icon.size());
    XGrabServer(display);
    XSelectInput(display, window, quietMask & ~PropertyChangeMask);
    LockDisplay(dpy);
    QueueChangeHeader(dpy, window, property, words);
    // The data, then the requests that give the window its mask back and let the server go, all in the one
    // write: the server is held no longer than it takes to read them.
    xChangeWindowAttributesReq restore {};
    restore.reqType = X_ChangeWindowAttributes;
    restore.length = (sz_xChangeWindowAttributesReq >> 2) + 1;
    restore.window = static_cast<CARD32>(window);
    restore.valueMask = CWEventMask;
    auto mask = static_cast<CARD32>(quietMask);
    xReq release {};
    release.reqType = X_UngrabServer;
    release.length = sz_xReq >> 2;
    // Every byte is written below: not zeroed first, which would cost as much as the copy.
    const size_t tailSize = static_cast<size_t>(words) * 4 + sz_xChangeWindowAttributesReq + 4 + sz_xReq;
    auto tail = std::make_unique_for_overwrite<char[]>(tailSize);
    char* p = tail.get();
    std::memcpy(p, icon.data(), static_cast<size_t>(words) * 4);
    p += words * 4;
    std::memcpy(p, &restore, sz_xChangeWindowAttributesReq);
    p += sz_xChangeWindowAttributesReq;
    std::memcpy(p, &mask, 4);
    p += 4;
    std::memcpy(p, &release, sz_xReq);
    // Two more requests go out than Xlib has counted.
    X_DPY_REQUEST_INCREMENT(dpy);
    X_DPY_REQUEST_INCREMENT(dpy);
    _XSend(dpy, tail.get(), static_cast<long>(tailSize));
    UnlockDisplay(dpy);
    SyncHandle();
}

} // namespace fw
