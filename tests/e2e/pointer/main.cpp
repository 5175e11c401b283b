// Prints what the X server shows as the pointer now: its size, hot spot and a hash of its pixels, so that an
// end-to-end script can tell two pointer shapes apart without knowing the cursor theme.

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "pointer-shape: no X display\n");
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        std::fprintf(stderr, "pointer-shape: the server does not say\n");
        XCloseDisplay(display);
        return 1;
    }
    // FNV-1a over the pixels (each a 32-bit ARGB value held in an unsigned long).
    std::uint64_t hash = 14695981039346656037ULL;
    for (int i = 0; i < image->width * image->height; ++i) {
        hash ^= static_cast<std::uint32_t>(image->pixels[i]);
        hash *= 1099511628211ULL;
    }
    std::printf("%dx%d+%d+%d:%016llx\n", image->width, image->height, image->xhot, image->yhot,
        static_cast<unsigned long long>(hash));
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
