#pragma once

#include <string>
#include <vector>

using cairo_surface_t = struct _cairo_surface;

namespace fw {

// A PNG file to decode ahead, and the size it will be drawn at when that is known and differs from its own
// (0 x 0 otherwise): scaling a large picture down smoothly costs as much as decoding it.
struct PictureToPrefetch {
    std::string path;
    int drawnWidth = 0;
    int drawnHeight = 0;
};

// What a prefetch made of one file: its ARGB32 image and, when asked for, the image scaled to the size it
// is drawn at. The taker owns both surfaces.
struct PrefetchedPicture {
    struct Scale {
        int width = 0;
        int height = 0;
    };
    cairo_surface_t* image = nullptr;
    cairo_surface_t* scaled = nullptr;
    Scale scale;
};

// Decodes PNG files on a thread of their own while the program starts, so that the pictures its first
// window draws are ready when it asks for them. Picture::Open takes a prefetched file instead of reading it
// again; a file not prefetched, or one that did not decode, is read as usual. Only the first call starts a
// prefetch.
void PrefetchPictures(std::vector<PictureToPrefetch> pictures);

// For Picture::Open: what the prefetch made of a path (nothing when it was not asked for or did not
// decode). Waits for the prefetch to end. Each path is handed out once.
PrefetchedPicture TakePrefetchedPicture(const std::string& path);

} // namespace fw
