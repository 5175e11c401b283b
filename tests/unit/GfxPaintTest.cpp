/*
 * Exercises the fw graphics layer: Picture pixels and masks, the Graphics drawing calls, clipping,
 * and the Color helpers for hex printing, contrast and lightening. Filled makes a picture of one
 * colour by filling it whole, and ExpectNear compares each channel within a tolerance, printing
 * both colours in hex when they differ. The cases cover compositing with transparency, clearing
 * and replacing, masks that are changed after being set, PNG saving and loading, scaled draws of
 * double-size artwork, shapes on the pixel grid, and nested clips whose origins add up.
 */
#include "framework/core/Exceptions.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using fw::Color;
using fw::Picture;
using fw::Ref;
using fw::RGB;

// The fill lands on a new picture, which starts fully transparent, so a half-transparent colour
// gives a half-transparent picture.
Ref<Picture> Filled(int width, int height, Color color)
{
    auto picture = Ref<Picture>::Make(width, height);
    picture->Graphics().SetForeColor(color);
    picture->Graphics().FillRect(0, 0, width, height);
    return picture;
}

// The default tolerance of 1 absorbs rounding in compositing.
void ExpectNear(Color actual, Color expected, int tolerance = 1)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance) << fw::ToHexRGBA(actual) << " vs " << fw::ToHexRGBA(expected);
    EXPECT_NEAR(actual.g, expected.g, tolerance) << fw::ToHexRGBA(actual) << " vs " << fw::ToHexRGBA(expected);
    EXPECT_NEAR(actual.b, expected.b, tolerance) << fw::ToHexRGBA(actual) << " vs " << fw::ToHexRGBA(expected);
    EXPECT_NEAR(actual.a, expected.a, tolerance) << fw::ToHexRGBA(actual) << " vs " << fw::ToHexRGBA(expected);
}

// The fourth component of RGB is transparency: the share of the colour laid over white is (255 - a) / 255.
struct OverWhiteCase {
    // Passed as the fourth RGB argument, where 0 is opaque and 255 invisible.
    int transparency;
    int expectedGrey;
};

class GfxTransparencyTest : public testing::TestWithParam<OverWhiteCase> { };

TEST_P(GfxTransparencyTest, FillOverOpaqueWhiteLaysTheOpaqueShare)
{
    auto picture = Filled(4, 4, RGB(255, 255, 255));
    auto& g = picture->Graphics();
    // For 232 the opaque share is 23/255, so 255 - 239 * 23 / 255 = 233.4, which rounds to 233.
    g.SetForeColor(RGB(16, 16, 16, GetParam().transparency));
    g.FillRect(0, 0, 4, 4);
    int grey = GetParam().expectedGrey;
    ExpectNear(picture->Pixel(2, 2), RGB(grey, grey, grey));
}

INSTANTIATE_TEST_SUITE_P(Shades, GfxTransparencyTest,
    testing::Values(OverWhiteCase {0, 16}, // opaque
        OverWhiteCase {164, 170}, // the press shade: 91/255 of the colour, 255 - 239 * 91 / 255
        OverWhiteCase {232, 233}, // the hover shade: 23/255
        OverWhiteCase {255, 255})); // invisible

TEST(GfxColorTest, HexPrinterShowsOpacity)
{
    // The last byte is opacity, 255 minus the transparency, so 75 prints as B4 (180) and an opaque
    // colour as FF.
    EXPECT_EQ(fw::ToHexRGBA(RGB(255, 163, 0)), "#FFA300FF");
    EXPECT_EQ(fw::ToHexRGBA(RGB(16, 16, 16, 75)), "#101010B4");
    // Components outside 0..255 are clamped, and a transparency of 0 equals the three-argument
    // form.
    EXPECT_EQ(RGB(300, -4, 7, 0), RGB(255, 0, 7));
}

TEST(GfxColorTest, ContrastRatioSpansOneToTwentyOne)
{
    // The ratio is the same whichever colour comes first, and a colour against itself gives 1.
    EXPECT_DOUBLE_EQ(21.0, fw::ContrastRatio(fw::RGB(0, 0, 0), fw::RGB(255, 255, 255)));
    EXPECT_DOUBLE_EQ(21.0, fw::ContrastRatio(fw::RGB(255, 255, 255), fw::RGB(0, 0, 0)));
    EXPECT_DOUBLE_EQ(1.0, fw::ContrastRatio(fw::RGB(90, 40, 200), fw::RGB(90, 40, 200)));
    // Green weighs most, blue least.
    EXPECT_NEAR(1.87, fw::ContrastRatio(fw::RGB(0, 0, 252), fw::RGB(32, 32, 32)), 0.01);
    // Grey 118 on white lands just above 4.5, the level the lightening test below demands.
    EXPECT_NEAR(4.54, fw::ContrastRatio(fw::RGB(118, 118, 118), fw::RGB(255, 255, 255)), 0.01);
}

TEST(GfxColorTest, TooDarkTextIsLightenedJustEnoughAndKeepsItsHue)
{
    const fw::Color dark = fw::RGB(32, 32, 32);
    struct Case {
        const char* what;
        fw::Color text;
        fw::Color background;
        bool changes;
    };
    const Case cases[] = {
        {"blue on dark grey", fw::RGB(0, 0, 252), dark, true},
        {"red on dark grey, half transparent", fw::RGB(200, 0, 0, 128), dark, true},
        {"dark grey on dark grey", fw::RGB(40, 40, 40), dark, true},
        {"already readable", fw::RGB(236, 236, 236), dark, false},
        {"blue on white", fw::RGB(0, 0, 252), fw::RGB(255, 255, 255), false},
        {"a light background lightening cannot help", fw::RGB(120, 120, 120), fw::RGB(170, 170, 170), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text is only ever made lighter, until it reaches a contrast of at least 4.5 against
        // the background.
        fw::Color out = fw::LightenedForContrast(c.text, c.background, 4.5);
        // Unchanged cases either already reach 4.5 or cannot reach it at all; white against grey
        // 170 gives only about 2.3.
        EXPECT_EQ(c.changes, out != c.text);
        // Lightening touches only the colour, never its transparency.
        EXPECT_EQ(c.text.a, out.a);
        if (!c.changes)
            continue;
        EXPECT_GE(fw::ContrastRatio(out, c.background), 4.5);
        // Just enough: one step back towards the original colour no longer reads.
        fw::Color less = fw::RGB(out.r - (out.r > c.text.r), out.g - (out.g > c.text.g), out.b - (out.b > c.text.b));
        EXPECT_LT(fw::ContrastRatio(less, c.background), 4.5);
        // Mixed towards white: the strongest component stays the strongest.
        EXPECT_EQ(c.text.b > c.text.r, out.b > out.r);
        EXPECT_EQ(c.text.r > c.text.b, out.r > out.b);
    }
}

TEST(GfxPictureTest, NewPictureIsTransparentAndClearRectMakesItSoAgain)
{
    auto picture = Filled(8, 8, RGB(10, 20, 30));
    // A fourth component of 255 means a new picture's pixels are fully transparent.
    EXPECT_EQ(Ref<Picture>::Make(8, 8)->Pixel(3, 3).a, 255);
    picture->Graphics().ClearRect(2, 2, 4, 4);
    // ClearRect makes the cleared pixels transparent again, while (1, 1), outside the cleared
    // rectangle, keeps its fill.
    EXPECT_EQ(picture->Pixel(3, 3).a, 255);
    EXPECT_EQ(picture->Pixel(1, 1), RGB(10, 20, 30));
    // Column 8 lies past the last column of an 8-wide picture, so reading it throws.
    EXPECT_THROW(picture->Pixel(8, 0), fw::OutOfBoundsException);
}

TEST(GfxPictureTest, ReplaceRectLeavesWhatClearingAndFillingLeave)
{
    auto replaced = Filled(8, 8, RGB(200, 0, 0));
    auto cleared = Filled(8, 8, RGB(200, 0, 0));
    replaced->Graphics().SetForeColor(RGB(32, 32, 32, 128));
    // ReplaceRect writes the colour, transparency included, instead of laying it over what is
    // below.
    replaced->Graphics().ReplaceRect(2, 2, 4, 4);
    cleared->Graphics().ClearRect(2, 2, 4, 4);
    cleared->Graphics().SetForeColor(RGB(32, 32, 32, 128));
    cleared->Graphics().FillRect(2, 2, 4, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(replaced->Pixel(x, y), cleared->Pixel(x, y)) << x << "," << y;
    // Not laid over the red below it.
    ExpectNear(replaced->Pixel(3, 3), RGB(32, 32, 32, 128));
    // Pixels outside the replaced rectangle keep the red fill.
    EXPECT_EQ(replaced->Pixel(1, 1), RGB(200, 0, 0));
}

// The highlight band: a white picture seen through a mask of grey 212, stronger rows of 192 at the
// edges, and a white (invisible) disc cutting its right end.
Ref<Picture> HighlightBand()
{
    auto picture = Filled(198, 32, RGB(255, 255, 255));
    // The mask's grey sets how much of the picture shows through: 212 lets 43/255 through, 192
    // lets 63/255, and white lets none.
    auto mask = Filled(198, 32, RGB(212, 212, 212));
    auto& m = mask->Graphics();
    m.SetForeColor(RGB(192, 192, 192));
    for (int y : {0, 1, 30, 31})
        m.DrawLine(0, y, 198, y);
    m.SetForeColor(RGB(255, 255, 255));
    // The disc is centred at (198, 39) with radius 36, so it rises only to row 3 at the right
    // edge, and rows 0 to 2 keep the band there.
    m.FillOval(198 - 36, 3, 72, 72);
    picture->SetMask(mask);
    return picture;
}

TEST(GfxPictureTest, MaskedPictureCompositesThroughItsMask)
{
    auto background = Filled(220, 40, RGB(32, 32, 32));
    background->Graphics().DrawPicture(HighlightBand(), 10, 4);

    ExpectNear(background->Pixel(10 + 50, 4 + 15), RGB(70, 70, 70)); // body: 32 + 223 * 43 / 255
    ExpectNear(background->Pixel(10 + 50, 4 + 1), RGB(87, 87, 87)); // edge row: 32 + 223 * 63 / 255
    ExpectNear(background->Pixel(10 + 50, 4 + 30), RGB(87, 87, 87));
    // The point (190, 20) lies about 21 pixels from the disc's centre, well within its radius, so
    // nothing of the band shows.
    ExpectNear(background->Pixel(10 + 190, 4 + 20), RGB(32, 32, 32), 0); // inside the disc
    ExpectNear(background->Pixel(10 + 197, 4 + 2), RGB(70, 70, 70)); // above the disc the band reaches the edge
    ExpectNear(background->Pixel(5, 20), RGB(32, 32, 32), 0); // outside the picture
}

TEST(GfxPictureTest, ChangesToPictureOrMaskShowAtTheNextDraw)
{
    auto picture = Filled(4, 4, RGB(255, 255, 255));
    auto mask = Filled(4, 4, RGB(0, 0, 0));
    picture->SetMask(mask);
    auto target = Filled(4, 4, RGB(0, 0, 0));
    target->Graphics().DrawPicture(picture, 0, 0);
    // A black mask lets the whole picture through.
    ExpectNear(target->Pixel(1, 1), RGB(255, 255, 255), 0);

    mask->Graphics().SetForeColor(RGB(255, 255, 255));
    mask->Graphics().FillRect(0, 0, 2, 4);
    picture->Graphics().SetForeColor(RGB(255, 0, 0));
    picture->Graphics().FillRect(0, 0, 4, 1);
    target->Graphics().SetForeColor(RGB(0, 0, 0));
    // The target is repainted black so that every value checked comes from the second draw alone.
    target->Graphics().FillRect(0, 0, 4, 4);
    target->Graphics().DrawPicture(picture, 0, 0);
    // The mask's left two columns are now white, which lets none of the picture through, so the
    // black target stays.
    ExpectNear(target->Pixel(1, 1), RGB(0, 0, 0), 0);
    ExpectNear(target->Pixel(3, 1), RGB(255, 255, 255), 0);
    ExpectNear(target->Pixel(3, 0), RGB(255, 0, 0), 0);

    // Removing the mask draws the picture whole again.
    picture->SetMask(nullptr);
    target->Graphics().DrawPicture(picture, 0, 0);
    ExpectNear(target->Pixel(1, 1), RGB(255, 255, 255), 0);
}

TEST(GfxPictureTest, DrawingNilRaisesNilObjectException)
{
    auto target = Ref<Picture>::Make(4, 4);
    Ref<Picture> nil;
    // Both the plain and the scaled DrawPicture reject a nil picture.
    EXPECT_THROW(target->Graphics().DrawPicture(nil, 0, 0), fw::NilObjectException);
    EXPECT_THROW(target->Graphics().DrawPicture(nil, 0, 0, 4, 4, 0, 0, 8, 8), fw::NilObjectException);
}

TEST(GfxPictureTest, PngRoundTripAndUnreadableFilesGiveNil)
{
    std::string dir = testing::TempDir();
    auto picture = Filled(5, 3, RGB(200, 100, 50, 128));
    picture->SavePNG(dir + "/gfx-roundtrip.png");
    auto loaded = Picture::Open(dir + "/gfx-roundtrip.png");
    ASSERT_FALSE(loaded.IsNil());
    EXPECT_EQ(loaded->Width(), 5);
    EXPECT_EQ(loaded->Height(), 3);
    // A tolerance of 2 allows for rounding of the half-transparent pixel through saving and
    // loading.
    ExpectNear(loaded->Pixel(4, 2), RGB(200, 100, 50, 128), 2);

    // A missing file and a file that is not a PNG both give nil instead of throwing; only saving
    // into a missing folder throws.
    EXPECT_TRUE(Picture::Open(dir + "/no-such-picture.png").IsNil());
    FILE* garbage = std::fopen((dir + "/gfx-garbage.png").c_str(), "w");
    std::fputs("not a png", garbage);
    std::fclose(garbage);
    EXPECT_TRUE(Picture::Open(dir + "/gfx-garbage.png").IsNil());
    EXPECT_THROW(picture->SavePNG(dir + "/no-such-folder/x.png"), fw::IOException);
}

// A 2x picture drawn into its 1x rectangle: each 2x2 block becomes one pixel of its average colour, and
// the neighbouring cells of a strip do not bleed into the cell drawn.
TEST(GfxPictureTest, ScaledDrawOfDoubleSizeArtworkAveragesBlocksWithoutBleeding)
{
    auto strip = Ref<Picture>::Make(8, 4);
    auto& s = strip->Graphics();
    s.SetForeColor(RGB(255, 0, 0));
    s.FillRect(0, 0, 4, 4); // cell 0: red
    s.SetForeColor(RGB(0, 0, 255));
    s.FillRect(4, 0, 4, 4); // cell 1: blue, with a black/white checker in its top-left block
    s.SetForeColor(RGB(0, 0, 0));
    s.FillRect(4, 0, 1, 1);
    s.FillRect(5, 1, 1, 1);
    s.SetForeColor(RGB(255, 255, 255));
    s.FillRect(5, 0, 1, 1);
    s.FillRect(4, 1, 1, 1);

    auto target = Filled(2, 2, RGB(0, 255, 0));
    // Cell 1 spans source columns 4 to 7; its checker block holds two black and two white pixels,
    // averaging 127.5, while the red at column 3 must not bleed into target pixel 0.
    target->Graphics().DrawPicture(strip, 0, 0, 2, 2, 4, 0, 4, 4);
    ExpectNear(target->Pixel(0, 0), RGB(128, 128, 128), 2);
    ExpectNear(target->Pixel(1, 0), RGB(0, 0, 255), 0);
    ExpectNear(target->Pixel(1, 1), RGB(0, 0, 255), 0);

    // The same scaled draw from cell 0 alone must give pure red with no blue from column 4.
    target->Graphics().DrawPicture(strip, 0, 0, 2, 2, 0, 0, 4, 4);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            ExpectNear(target->Pixel(x, y), RGB(255, 0, 0), 0);

    // The same scaled draw after the artwork changed shows the change.
    s.SetForeColor(RGB(0, 255, 255));
    s.FillRect(0, 0, 4, 4);
    target->Graphics().DrawPicture(strip, 0, 0, 2, 2, 0, 0, 4, 4);
    // Refilling cell 0 cyan must show in the next scaled draw of the same source rectangle.
    ExpectNear(target->Pixel(1, 1), RGB(0, 255, 255), 0);
}

TEST(GfxPictureTest, ScaledDrawOnHalfPixelsStaysInItsRectangle)
{
    auto art = Filled(4, 4, RGB(255, 0, 0));
    auto target = Filled(6, 6, RGB(0, 0, 0));
    // The destination spans 1.5 to 3.5, so pixel 2 is covered whole, pixels 1 and 3 only half, and
    // pixels 0 and 4 not at all.
    target->Graphics().DrawPicture(art, 1.5, 1.5, 2, 2, 0, 0, 4, 4);
    ExpectNear(target->Pixel(2, 2), RGB(255, 0, 0), 0);
    ExpectNear(target->Pixel(0, 0), RGB(0, 0, 0), 0);
    ExpectNear(target->Pixel(4, 4), RGB(0, 0, 0), 0);
    EXPECT_GT(target->Pixel(1, 2).r, 100); // half covered
    EXPECT_LT(target->Pixel(1, 2).r, 160);
}

TEST(GfxShapesTest, LinesAndRectanglesFollowThePixelGrid)
{
    auto picture = Filled(10, 10, RGB(255, 255, 255));
    auto& g = picture->Graphics();
    g.SetForeColor(RGB(0, 0, 0));
    // The one-pixel line fills row 4 alone, with no half-tone spread onto rows 3 and 5.
    g.DrawLine(0, 4, 10, 4);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(picture->Pixel(x, 4), RGB(0, 0, 0)) << x;
        EXPECT_EQ(picture->Pixel(x, 3), RGB(255, 255, 255)) << x;
        EXPECT_EQ(picture->Pixel(x, 5), RGB(255, 255, 255)) << x;
    }

    auto framed = Filled(10, 10, RGB(255, 255, 255));
    auto& f = framed->Graphics();
    f.SetForeColor(RGB(0, 0, 0));
    f.SetPenWidth(2);
    // The two-pixel pen lies inside the rectangle's columns 1 to 8: columns 1, 2 and 8 are
    // stroked, while 0, 3 and 9 stay white.
    f.DrawRect(1, 1, 8, 8);
    EXPECT_EQ(framed->Pixel(0, 5), RGB(255, 255, 255));
    EXPECT_EQ(framed->Pixel(1, 5), RGB(0, 0, 0));
    EXPECT_EQ(framed->Pixel(2, 5), RGB(0, 0, 0));
    EXPECT_EQ(framed->Pixel(3, 5), RGB(255, 255, 255));
    EXPECT_EQ(framed->Pixel(8, 5), RGB(0, 0, 0));
    EXPECT_EQ(framed->Pixel(9, 5), RGB(255, 255, 255));
}

TEST(GfxShapesTest, OvalOutlineLiesInsideItsRectangle)
{
    auto picture = Filled(64, 64, RGB(0, 0, 0));
    auto& g = picture->Graphics();
    g.SetForeColor(RGB(252, 252, 252));
    g.SetPenWidth(2);
    // With a two-pixel pen the ring still touches the rectangle's edges at (32, 0) and (0, 32),
    // and stays off the corners and the middle.
    g.DrawOval(0, 0, 64, 64);
    EXPECT_GT(picture->Pixel(32, 0).r, 200); // the ring touches the top edge
    EXPECT_GT(picture->Pixel(0, 32).r, 200);
    EXPECT_EQ(picture->Pixel(32, 32), RGB(0, 0, 0)); // the middle stays
    EXPECT_EQ(picture->Pixel(1, 1), RGB(0, 0, 0)); // the corners stay

    g.SetForeColor(RGB(255, 0, 0));
    // The rounded corner leaves (0, 0) black, while (4, 0) on the top edge is filled.
    g.FillRoundRect(0, 0, 64, 64, 8, 8);
    EXPECT_EQ(picture->Pixel(0, 0), RGB(0, 0, 0)); // rounded corner
    EXPECT_EQ(picture->Pixel(4, 0), RGB(255, 0, 0));
    EXPECT_EQ(picture->Pixel(32, 32), RGB(255, 0, 0));
}

TEST(GfxClipTest, OriginMovesToTheCornerAndDrawingOutsideIsCut)
{
    auto picture = Filled(20, 20, RGB(255, 255, 255));
    auto& g = picture->Graphics();
    // The clip's origin is (5, 6) in the picture and its size is 4 by 3, so any fill through it
    // lands only inside columns 5 to 8 and rows 6 to 8.
    auto clip = g.Clip(5, 6, 4, 3);
    EXPECT_EQ(clip.Width(), 4);
    EXPECT_EQ(clip.Height(), 3);
    clip.SetForeColor(RGB(0, 0, 0));
    clip.FillRect(-10, -10, 100, 100);
    EXPECT_EQ(picture->Pixel(5, 6), RGB(0, 0, 0));
    EXPECT_EQ(picture->Pixel(8, 8), RGB(0, 0, 0));
    EXPECT_EQ(picture->Pixel(4, 6), RGB(255, 255, 255));
    EXPECT_EQ(picture->Pixel(9, 6), RGB(255, 255, 255));
    EXPECT_EQ(picture->Pixel(5, 9), RGB(255, 255, 255));

    // Nested: the inner origin counts from the outer one, and the outer clip still cuts.
    auto inner = clip.Clip(2, 1, 10, 10);
    inner.SetForeColor(RGB(255, 0, 0));
    // The one-pixel fill and the larger fill that follows both start at the inner origin (7, 7).
    inner.FillRect(0, 0, 1, 1);
    inner.FillRect(0, 0, 10, 10);
    EXPECT_EQ(picture->Pixel(7, 7), RGB(255, 0, 0));
    EXPECT_EQ(picture->Pixel(8, 8), RGB(255, 0, 0));
    EXPECT_EQ(picture->Pixel(9, 8), RGB(255, 255, 255));
    // Pixels of the outer clip that lie outside the inner one keep the black of the first fill.
    EXPECT_EQ(picture->Pixel(6, 7), RGB(0, 0, 0));
    EXPECT_EQ(picture->Pixel(7, 9), RGB(255, 255, 255));
}

} // namespace
