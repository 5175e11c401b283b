#include "framework/gfx/Color.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/gfx/PicturePrefetch.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using fw::Picture;
using fw::Ref;

// A picture with a different colour and opacity at every pixel, so that any change in decoding or
// scaling shows.
void WriteGradient(const std::string& path, cairo_format_t format, int size)
{
    cairo_surface_t* surface = cairo_image_surface_create(format, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, size, size);
    cairo_pattern_add_color_stop_rgba(across, 0, 1, 0.2, 0, 1);
    cairo_pattern_add_color_stop_rgba(across, 0.5, 0.1, 0.9, 0.3, 0.4);
    cairo_pattern_add_color_stop_rgba(across, 1, 0, 0.3, 1, 0.8);
    cairo_set_source(cr, across);
    cairo_paint(cr);
    cairo_arc(cr, size / 2.0, size / 2.0, size / 4.0, 0, 6.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    cairo_pattern_destroy(across);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

std::vector<fw::Color> Pixels(const Picture& picture)
{
    std::vector<fw::Color> pixels;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            pixels.push_back(picture.Pixel(x, y));
    return pixels;
}

// The picture drawn scaled into a new one of the given size, as a tile background is.
std::vector<fw::Color> DrawnAt(const Ref<Picture>& picture, int width, int height)
{
    auto target = Ref<Picture>::Make(width, height);
    target->Graphics().DrawPicture(picture, 0, 0, width, height, 0, 0, picture->Width(), picture->Height());
    return Pixels(*target);
}

} // namespace

// Decoded ahead on a thread of its own, a picture is the same as one read when asked for, and so is its
// drawing at the size it was prefetched for; a file that does not decode still gives Nil.
TEST(GfxPrefetchTest, APrefetchedPictureIsTheOneTheFileGives)
{
    const std::string dir = testing::TempDir();
    const std::string withAlpha = dir + "/prefetch-alpha.png";
    const std::string opaque = dir + "/prefetch-opaque.png";
    const std::string garbage = dir + "/prefetch-garbage.png";
    WriteGradient(withAlpha, CAIRO_FORMAT_ARGB32, 64);
    WriteGradient(opaque, CAIRO_FORMAT_RGB24, 48);
    FILE* file = std::fopen(garbage.c_str(), "w");
    std::fputs("not a png", file);
    std::fclose(file);

    fw::PrefetchPictures({{withAlpha, 16, 16}, {opaque}, {garbage, 8, 8}, {dir + "/prefetch-missing.png"}});

    // Each path is handed out once: the second Open reads the file, as without a prefetch.
    for (const std::string& path : {withAlpha, opaque}) {
        Ref<Picture> prefetched = Picture::Open(path);
        Ref<Picture> read = Picture::Open(path);
        ASSERT_FALSE(prefetched.IsNil()) << path;
        ASSERT_FALSE(read.IsNil()) << path;
        EXPECT_EQ(prefetched->Width(), read->Width()) << path;
        EXPECT_EQ(Pixels(*prefetched), Pixels(*read)) << path;
        for (int size : {16, 20})
            EXPECT_EQ(DrawnAt(prefetched, size, size), DrawnAt(read, size, size)) << path << " at " << size;
    }
    EXPECT_TRUE(Picture::Open(garbage).IsNil());
    EXPECT_TRUE(Picture::Open(dir + "/prefetch-missing.png").IsNil());
}
