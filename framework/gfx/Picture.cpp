/*
 * Keeps an ARGB32 cairo image surface as a picture's pixels and derives two cached views of it:
 * the pixels seen through a mask, and smoothly scaled copies of rectangles of that composite. One
 * shared generation counter, raised by SetMask and shared with the Graphics context, together with
 * the mask's identity and generation, decides when either cache is stale. Open fills a picture
 * from a prefetched or freshly decoded PNG and can seed the scaled cache with a prefetched copy.
 * DecodePng and ScaleSurface are static and touch only the surfaces they are given.
 */
#include "framework/gfx/Picture.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ResourceLimits.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/PicturePrefetch.h"

#include <cairo.h>

#include <algorithm>

namespace fw {

// Negative sizes are clamped before the surface is made. The generation starts at 1 in a
// shared_ptr so the Graphics made later sees and changes the same count.
Picture::Picture(int width, int height, int)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height))
    , m_generation(std::make_shared<uint64_t>(1))
{
}

Picture::~Picture()
{
    // The drawing context was made with m_surface, so it is released before that surface is
    // destroyed.
    m_graphics.reset();
    if (m_composite)
        cairo_surface_destroy(m_composite);
    for (auto& copy : m_scaled)
        cairo_surface_destroy(copy.surface);
    cairo_surface_destroy(m_surface);
}

fw::Graphics& Picture::Graphics()
{
    // Made on first use and kept, so every call returns the same context with its settings.
    if (!m_graphics)
        m_graphics.reset(new fw::Graphics(m_surface, m_width, m_height, m_generation));
    return *m_graphics;
}

void Picture::SetMask(Ref<Picture> mask)
{
    m_mask = std::move(mask);
    // Forgetting the cached mask identity forces a rebuild of the composite even when the same
    // mask is set again, and the raised generation makes every scaled copy stale.
    m_compositeMask = nullptr;
    ++*m_generation;
}

cairo_surface_t* Picture::DecodePng(const std::string& path)
{
    // A non-empty answer from ResourceOversize refuses the file before any decoding.
    if (!ResourceOversize(path).empty())
        return nullptr;
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns an error surface, which still has to be destroyed.
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(loaded);
        return nullptr;
    }
    if (cairo_image_surface_get_format(loaded) == CAIRO_FORMAT_ARGB32)
        return loaded;
    cairo_surface_t* image = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(loaded), cairo_image_surface_get_height(loaded));
    cairo_t* cr = cairo_create(image);
    // SOURCE copies the loaded pixels, alpha included, instead of blending them over the new
    // transparent surface.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, loaded, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(loaded);
    return image;
}

Ref<Picture> Picture::Open(const std::string& path)
{
    PrefetchedPicture prefetched = TakePrefetchedPicture(path);
    // A prefetched image is used as it stands; otherwise the file is decoded now on this thread.
    cairo_surface_t* image = prefetched.image ? prefetched.image : DecodePng(path);
    if (!image)
        return nullptr;
    // The decoded image becomes the picture's own pixels, without a copy.
    auto picture = Ref<Picture>::Make(0, 0);
    cairo_surface_destroy(picture->m_surface);
    picture->m_surface = image;
    picture->m_width = cairo_image_surface_get_width(image);
    picture->m_height = cairo_image_surface_get_height(image);
    // The prefetched scaled copy is entered as the whole image at the drawn size, with no mask and
    // the current generation, so the first Scaled call for exactly that rectangle and size finds
    // it before any drawing or mask makes it stale.
    if (prefetched.scaled) {
        const PrefetchedPicture::Scale& at = prefetched.scale;
        ScaledCopy copy {{0, 0, static_cast<double>(picture->m_width), static_cast<double>(picture->m_height),
                             static_cast<double>(at.width), static_cast<double>(at.height)},
            *picture->m_generation, nullptr, 0, ++picture->m_scaledUses, prefetched.scaled};
        picture->m_scaled.push_back(copy);
    }
    return picture;
}

void Picture::SavePNG(const std::string& path) const
{
    // Flushing makes pending drawing reach the surface's memory before it is written out.
    cairo_surface_flush(m_surface);
    if (cairo_surface_write_to_png(m_surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw IOException("cannot write " + path);
}

Color Picture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        throw OutOfBoundsException();
    cairo_surface_flush(m_surface);
    const unsigned char* row
        = cairo_image_surface_get_data(m_surface) + ptrdiff_t {y} * cairo_image_surface_get_stride(m_surface);
    // Pixels are premultiplied ARGB with alpha in the top byte.
    uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
    int alpha = static_cast<int>(value >> 24);
    if (alpha == 0)
        return RGB(0, 0, 0, 255);
    // Undoes premultiplication with rounding: alpha 128 and a stored red of 64 give
    // (64*255+64)/128 = 128, and the transparency returned is 255-128 = 127.
    auto channel = [&](int shift) { return (static_cast<int>((value >> shift) & 0xFF) * 255 + alpha / 2) / alpha; };
    return RGB(channel(16), channel(8), channel(0), 255 - alpha);
}

cairo_surface_t* Picture::CompositeSurface() const
{
    if (!m_mask)
        return m_surface;
    const Picture& mask = *m_mask;
    // The cache holds only while this picture's generation, the mask's identity and the mask's
    // generation all match what they were when it was built.
    if (m_composite && m_compositeGeneration == *m_generation && m_compositeMask == &mask
        && m_compositeMaskGeneration == mask.Generation())
        return m_composite;

    if (!m_composite)
        m_composite = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
    // Surfaces are flushed before their memory is read or written directly; the mark_dirty call
    // after the loop tells cairo the composite changed behind its back.
    cairo_surface_flush(m_surface);
    cairo_surface_flush(mask.m_surface);
    cairo_surface_flush(m_composite);

    const unsigned char* pixels = cairo_image_surface_get_data(m_surface);
    int pixelStride = cairo_image_surface_get_stride(m_surface);
    const unsigned char* maskPixels = cairo_image_surface_get_data(mask.m_surface);
    int maskStride = cairo_image_surface_get_stride(mask.m_surface);
    unsigned char* out = cairo_image_surface_get_data(m_composite);
    int outStride = cairo_image_surface_get_stride(m_composite);

    for (int y = 0; y < m_height; ++y) {
        const auto* source = reinterpret_cast<const uint32_t*>(pixels + ptrdiff_t {y} * pixelStride);
        auto* target = reinterpret_cast<uint32_t*>(out + ptrdiff_t {y} * outStride);
        // A mask of another size is sampled by nearest row, in 64-bit to avoid overflow: a 50-row
        // mask over 100 rows gives row 99 mask row 49.
        int my = mask.m_height == m_height ? y : static_cast<int>(static_cast<int64_t>(y) * mask.m_height / m_height);
        const uint32_t* maskRow
            = mask.m_height > 0 ? reinterpret_cast<const uint32_t*>(maskPixels + ptrdiff_t {my} * maskStride) : nullptr;
        for (int x = 0; x < m_width; ++x) {
            uint32_t grey = 0;
            if (maskRow && mask.m_width > 0) {
                int mx
                    = mask.m_width == m_width ? x : static_cast<int>(static_cast<int64_t>(x) * mask.m_width / m_width);
                // Premultiplied channels are the mask laid over black, so an unpainted mask pixel is opaque.
                uint32_t m = maskRow[mx];
                // Grey is the rounded mean of the three channels: white gives (765+1)/3 = 255, so
                // nothing is kept and the pixel vanishes.
                grey = (((m >> 16) & 0xFF) + ((m >> 8) & 0xFF) + (m & 0xFF) + 1) / 3;
            }
            uint32_t keep = 255 - grey;
            uint32_t p = source[x];
            // All four channels, alpha included, are scaled by the same factor so the result stays
            // premultiplied: with grey 128, keep is 127 and alpha 255 becomes (255*127+127)/255 =
            // 127.
            auto scale = [&](int shift) { return ((((p >> shift) & 0xFF) * keep + 127) / 255) << shift; };
            target[x] = scale(24) | scale(16) | scale(8) | scale(0);
        }
    }
    cairo_surface_mark_dirty(m_composite);
    m_compositeGeneration = *m_generation;
    m_compositeMask = &mask;
    m_compositeMaskGeneration = mask.Generation();
    return m_composite;
}

cairo_surface_t* Picture::ScaleSurface(cairo_surface_t* source, double sourceX, double sourceY, double sourceWidth,
    double sourceHeight, int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_surface_t* region = cairo_surface_create_for_rectangle(source, sourceX, sourceY, sourceWidth, sourceHeight);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(region);
    cairo_matrix_t matrix;
    // The pattern matrix maps destination pixels to source pixels: scaling 400 source pixels to
    // 100 gives 4, so destination x 10 reads source x 40 of the region.
    cairo_matrix_init_scale(&matrix, sourceWidth / width, sourceHeight / height);
    cairo_pattern_set_matrix(pattern, &matrix);
    // Padding keeps the edges from fading where the filter reaches past the region.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    // SOURCE replaces the new surface's pixels instead of blending onto them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(region);
    cairo_destroy(cr);
    return surface;
}

cairo_surface_t* Picture::Scaled(
    double sourceX, double sourceY, double sourceWidth, double sourceHeight, int width, int height) const
{
    // At most this many scaled copies are kept per picture.
    constexpr size_t Kept = 8;
    const double key[6]
        = {sourceX, sourceY, sourceWidth, sourceHeight, static_cast<double>(width), static_cast<double>(height)};
    const Picture* mask = m_mask.Get();
    uint64_t maskGeneration = mask ? mask->Generation() : 0;
    auto current = [&](const ScaledCopy& copy) {
        return copy.generation == *m_generation && copy.mask == mask && copy.maskGeneration == maskGeneration;
    };
    // Copies of an older state are of no more use.
    for (size_t i = m_scaled.size(); i-- > 0;) {
        if (!current(m_scaled[i])) {
            cairo_surface_destroy(m_scaled[i].surface);
            m_scaled.erase(m_scaled.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (auto& copy : m_scaled) {
        // Keys are compared as exact doubles, so only an identical request reuses a copy.
        if (std::equal(std::begin(key), std::end(key), std::begin(copy.key))) {
            copy.lastUse = ++m_scaledUses;
            return copy.surface;
        }
    }

    cairo_surface_t* surface
        = ScaleSurface(CompositeSurface(), sourceX, sourceY, sourceWidth, sourceHeight, width, height);

    // When full, the copy with the smallest lastUse, the least recently used, is evicted.
    if (m_scaled.size() >= Kept) {
        auto oldest = std::min_element(m_scaled.begin(), m_scaled.end(),
            [](const ScaledCopy& a, const ScaledCopy& b) { return a.lastUse < b.lastUse; });
        cairo_surface_destroy(oldest->surface);
        m_scaled.erase(oldest);
    }
    ScaledCopy copy {{}, *m_generation, mask, maskGeneration, ++m_scaledUses, surface};
    std::copy(std::begin(key), std::end(key), std::begin(copy.key));
    m_scaled.push_back(copy);
    return surface;
}

} // namespace fw
