/*
 * Turns a picture into the words of a _NET_WM_ICON property. IconWords reads one cairo image row
 * by row into non-premultiplied ARGB and folds in the tile's mask. IconSetWords draws the picture
 * at each requested size and joins the resulting icons end to end.
 */
#include "framework/backend/gtk/IconWords.h"

#include "framework/backend/gtk/Unpremultiply.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace fw {

std::vector<uint32_t> IconWords(const Picture& tile)
{
    cairo_surface_t* surface = tile.Surface();
    int width = tile.Width();
    int height = tile.Height();
    if (!surface || width <= 0 || height <= 0 || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return {};
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return {};
    // Clamped to the image surface, so a picture that reports a larger size than its image never
    // reads past the data.
    width = std::min(width, cairo_image_surface_get_width(surface));
    height = std::min(height, cairo_image_surface_get_height(surface));
    bool alpha = format == CAIRO_FORMAT_ARGB32;
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);

    const unsigned char* maskData = nullptr;
    int maskStride = 0;
    int maskWidth = 0;
    int maskHeight = 0;
    // The mask counts only for an ARGB32 tile, and only when it is an image surface; a mask with
    // no width or height leaves maskData null, and is ignored.
    if (Ref<Picture> mask = tile.Mask();
        alpha && mask && mask->Surface() && cairo_surface_get_type(mask->Surface()) == CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_surface_t* m = mask->Surface();
        cairo_surface_flush(m);
        maskData = cairo_image_surface_get_data(m);
        maskStride = cairo_image_surface_get_stride(m);
        maskWidth = cairo_image_surface_get_width(m);
        maskHeight = cairo_image_surface_get_height(m);
        if (maskWidth <= 0 || maskHeight <= 0)
            maskData = nullptr;
    }

    // Sized once and written in place: this runs for every redrawing of the tile, every other second.
    std::vector<uint32_t> icon(2 + static_cast<size_t>(width) * static_cast<size_t>(height));
    icon[0] = static_cast<uint32_t>(width);
    icon[1] = static_cast<uint32_t>(height);
    uint32_t* out = icon.data() + 2;
    // The format and the mask are the same for every pixel: each has a loop of its own, so that the
    // common tile (translucent, no mask: mostly opaque or clear pixels) costs a test or two a pixel.
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        if (!alpha) {
            // RGB24 leaves the top byte undefined, so it is forced to 255 and every pixel becomes
            // opaque.
            for (int x = 0; x < width; ++x)
                *out++ = 0xff000000u | (row[x] & 0xffffff);
        } else if (!maskData) {
            // An opaque pixel is its own word: runs of them are copied whole.
            int x = 0;
            while (x < width) {
                int run = x;
                while (run < width && row[run] >> 24 == 255)
                    ++run;
                std::memcpy(out, row + x, static_cast<size_t>(run - x) * 4);
                out += run - x;
                if (run == width)
                    break;
                // The pixel that ended the run is translucent: a fully clear one becomes 0, and
                // any other keeps its alpha and gets its colour unpremultiplied.
                uint32_t p = row[run];
                *out++ = p >> 24 == 0 ? 0 : (p & 0xff000000u) | UnpremultipliedRgb(p);
                x = run + 1;
            }
        } else {
            // The mask is stretched by nearest row: with a mask 8 rows high and a tile 16 rows
            // high, tile row 5 reads mask row 5*8/16 = 2.
            const auto* maskRow = reinterpret_cast<const uint32_t*>(
                maskData + static_cast<ptrdiff_t>(y * maskHeight / height) * maskStride);
            for (int x = 0; x < width; ++x) {
                uint32_t p = row[x];
                uint32_t a = p >> 24;
                uint32_t rgb = a == 255 ? p & 0xffffff : a == 0 ? 0 : UnpremultipliedRgb(p);
                // The grey comes from the red channel of the mask pixel.
                uint32_t grey = (maskRow[x * maskWidth / width] >> 16) & 0xff;
                // Grey 255 clears the pixel and grey 0 leaves it as it is; alpha 200 with grey 51
                // gives 200*204/255 = 160.
                a = a * (255 - grey) / 255;
                *out++ = (a << 24) | rgb;
            }
        }
    }
    return icon;
}

std::vector<uint32_t> IconSetWords(const Ref<Picture>& picture, const std::vector<int>& sizes)
{
    std::vector<uint32_t> words;
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0)
        return words;
    for (int size : sizes) {
        // Each size gets a fresh square picture with the whole source scaled into it; an empty
        // result from IconWords adds nothing.
        Picture icon(size, size);
        icon.Graphics().DrawPicture(picture, 0, 0, size, size, 0, 0, picture->Width(), picture->Height());
        std::vector<uint32_t> one = IconWords(icon);
        words.insert(words.end(), one.begin(), one.end());
    }
    return words;
}

} // namespace fw
