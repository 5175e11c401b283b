#include "framework/backend/gtk/IconWords.h"
#include "framework/gfx/Picture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Writes premultiplied ARGB words straight into the picture, row by row.
void Fill(fw::Picture& picture, const std::vector<uint32_t>& pixels)
{
    cairo_surface_t* surface = picture.Surface();
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const auto width = static_cast<size_t>(picture.Width());
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (size_t x = 0; x < width; ++x)
            row[x] = pixels[static_cast<size_t>(y) * width + x];
    }
    cairo_surface_mark_dirty(surface);
}

uint32_t Expected(uint32_t alpha, uint32_t channel)
{
    return alpha == 0 ? 0 : alpha == 255 ? channel : (channel * 255 + alpha / 2) / alpha;
}

} // namespace

// The application picture goes to the window manager once, in every size taskbars pick from.
TEST(DesktopIcon, AnIconSetHoldsThePictureScaledToEachSize)
{
    // Opaque red on the left half, half-transparent blue on the right.
    auto picture = fw::Ref<fw::Picture>::Make(256, 256);
    std::vector<uint32_t> pixels(size_t {256} * 256);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = i % 256 < 128 ? 0xffff0000 : 0x80000080;
    Fill(*picture, pixels);

    std::vector<uint32_t> words = fw::IconSetWords(picture, {16, 48, 128});
    ASSERT_EQ(words.size(), 2u + 16 * 16 + 2 + 48 * 48 + 2 + 128 * 128);
    size_t at = 0;
    for (uint32_t size : {16u, 48u, 128u}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(words[at], size);
        EXPECT_EQ(words[at + 1], size);
        const uint32_t* icon = &words[at + 2];
        uint32_t middleRow = size / 2 * size;
        EXPECT_EQ(icon[middleRow], 0xffff0000u);
        EXPECT_EQ(icon[middleRow + size / 2 - 2], 0xffff0000u);
        EXPECT_EQ(icon[middleRow + size / 2 + 1], 0x800000ffu);
        EXPECT_EQ(icon[middleRow + size - 1], 0x800000ffu);
        at += 2 + size * size;
    }
    EXPECT_TRUE(fw::IconSetWords(nullptr, {16}).empty());
}

TEST(DesktopIcon, GivesEachPixelItsOwnColourAndAlpha)
{
    struct Case {
        uint32_t premultiplied;
        uint32_t word;
    };
    const Case cases[] = {
        {0xff123456, 0xff123456}, // opaque: as it is
        {0x00000000, 0x00000000}, // transparent
        {0x80402010, 0x80804020}, // half transparent: channels doubled, rounded
        {0xffabcdef, 0xffabcdef}, // opaque again, between translucent ones
        {0xff000000, 0xff000000}, {0x01010101, 0x01ffffff}, // the faintest white
        {0x7f7f0000, 0x7fff0000},
        {0x10ff0000, 0x10ff0000}, // a channel above its alpha (not premultiplied) stays in its byte
        {0xff000001, 0xff000001}, // opaque at the end of the row
    };
    fw::Picture tile(static_cast<int>(std::size(cases)), 1);
    std::vector<uint32_t> pixels;
    for (const Case& c : cases)
        pixels.push_back(c.premultiplied);
    Fill(tile, pixels);

    std::vector<uint32_t> words = fw::IconWords(tile);
    ASSERT_EQ(words.size(), 2 + std::size(cases));
    EXPECT_EQ(words[0], std::size(cases));
    EXPECT_EQ(words[1], 1u);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(words[2 + i], cases[i].word) << "pixel " << i << " 0x" << std::hex << cases[i].premultiplied;
}

TEST(DesktopIcon, UndoesThePremultiplicationOfEveryAlphaAndChannel)
{
    // Row a-1 holds alpha a; column c, the channel value c in blue, half of it in green, none in red.
    fw::Picture tile(256, 255);
    std::vector<uint32_t> pixels;
    for (uint32_t a = 1; a <= 255; ++a)
        for (uint32_t c = 0; c < 256; ++c) {
            uint32_t blue = std::min(c, a);
            pixels.push_back((a << 24) | ((blue / 2) << 8) | blue);
        }
    Fill(tile, pixels);

    std::vector<uint32_t> words = fw::IconWords(tile);
    ASSERT_EQ(words.size(), 2u + 256 * 255);
    int wrong = 0;
    for (uint32_t a = 1; a <= 255; ++a)
        for (uint32_t c = 0; c < 256; ++c) {
            uint32_t blue = std::min(c, a);
            uint32_t want = (a << 24) | (Expected(a, blue / 2) << 8) | Expected(a, blue);
            uint32_t got = words[2 + (a - 1) * 256 + c];
            if (got != want && wrong++ < 5)
                ADD_FAILURE() << "alpha " << a << " channel " << blue << ": 0x" << std::hex << got << ", not 0x"
                              << want;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(DesktopIcon, TheMaskMakesPixelsTransparent)
{
    fw::Picture tile(2, 2);
    Fill(tile, {0xff0000ff, 0xff0000ff, 0xff0000ff, 0x80000080});
    // A 1x2 mask stretched over the tile: the top row unmasked, the bottom one half masked.
    auto mask = fw::Ref<fw::Picture>::Make(1, 2);
    Fill(*mask, {0xff000000, 0xff808080});
    tile.SetMask(mask);

    std::vector<uint32_t> words = fw::IconWords(tile);
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(words[2], 0xff0000ffu);
    EXPECT_EQ(words[3], 0xff0000ffu);
    EXPECT_EQ(words[4], 0x7f0000ffu);
    EXPECT_EQ(words[5], 0x3f0000ffu);
}

TEST(DesktopIcon, AnEmptyPictureHasNoIcon)
{
    fw::Picture empty(0, 0);
    EXPECT_TRUE(fw::IconWords(empty).empty());
}
