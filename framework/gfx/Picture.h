#pragma once

#include "framework/core/Ref.h"
#include "framework/gfx/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using cairo_surface_t = struct _cairo_surface;

namespace fw {

class Graphics;

// An off-screen ARGB picture. A new picture is fully transparent; draw into it through Graphics().
//
// A picture may carry a mask: another picture whose grey value is the transparency of this picture's
// pixels, on the same scale as Color's transparency (255 leaves the pixel invisible, 0 leaves it as it
// is, values between scale its opacity). A mask pixel that was never painted reads as black, so a new
// mask leaves the picture fully visible until something is drawn into it. Graphics::DrawPicture
// composites a masked picture through its mask.
class Picture {
public:
    // Sizes below 0 count as 0. Every depth gives the same 32-bit picture with an alpha channel.
    Picture(int width, int height, int depth = 32);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Depth() const { return 32; }

    // The context that draws into this picture: the same object at every call, so settings made on it
    // (colour, font) stay until changed.
    fw::Graphics& Graphics();

    Ref<Picture> Mask() const { return m_mask; }
    // Nil removes the mask. A mask of another size is stretched over the picture.
    void SetMask(Ref<Picture> mask);

    // Loads a PNG file; Nil when the file is missing or is not a readable PNG (never throws).
    static Ref<Picture> Open(const std::string& path);
    // A PNG file's pixels as an ARGB32 image surface the caller owns; nullptr when it cannot be read.
    // Touches nothing shared, so it may run on any thread.
    static cairo_surface_t* DecodePng(const std::string& path);
    // The smooth scaling of a source rectangle of an image to width x height pixels that drawing a picture
    // scaled uses. Touches only the two surfaces, so it may run on any thread.
    static cairo_surface_t* ScaleSurface(cairo_surface_t* source, double sourceX, double sourceY, double sourceWidth,
        double sourceHeight, int width, int height);
    // Writes the picture (without its mask) as PNG; raises IOException on failure.
    void SavePNG(const std::string& path) const;

    // The colour at a pixel, not premultiplied, with a as transparency (255 - alpha). The mask plays no
    // part. Raises OutOfBoundsException outside the picture.
    Color Pixel(int x, int y) const;

    // For backends: the cairo image surface (ARGB32, premultiplied) holding the pixels.
    cairo_surface_t* Surface() const { return m_surface; }
    // Counts the drawing operations made into this picture; a change means the pixels may differ.
    uint64_t Generation() const { return *m_generation; }

private:
    friend class fw::Graphics;

    // The picture as it is drawn, its pixels seen through its mask: Surface() itself when there is no
    // mask. Cached until the picture or its mask changes.
    cairo_surface_t* CompositeSurface() const;
    // The source rectangle of CompositeSurface() scaled to width x height pixels. Pictures are drawn
    // scaled at the same few sizes at every paint, so a handful of these are kept until the picture or
    // its mask changes.
    cairo_surface_t* Scaled(
        double sourceX, double sourceY, double sourceWidth, double sourceHeight, int width, int height) const;

    struct ScaledCopy {
        double key[6];
        uint64_t generation;
        const Picture* mask;
        uint64_t maskGeneration;
        uint64_t lastUse;
        cairo_surface_t* surface;
    };

    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    std::shared_ptr<uint64_t> m_generation;
    Ref<Picture> m_mask;
    std::unique_ptr<fw::Graphics> m_graphics;

    mutable cairo_surface_t* m_composite = nullptr;
    mutable uint64_t m_compositeGeneration = 0;
    mutable const Picture* m_compositeMask = nullptr;
    mutable uint64_t m_compositeMaskGeneration = 0;
    mutable std::vector<ScaledCopy> m_scaled;
    mutable uint64_t m_scaledUses = 0;
};

} // namespace fw
