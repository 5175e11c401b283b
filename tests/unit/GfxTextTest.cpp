/*
 * Tests text measuring and drawing on a Graphics context bound to a picture: width and height
 * under size, weight and wrapping, shortening with an ellipsis, the recorder that captures drawn
 * strings, baseline placement, clipping, and alignment inside a wrap width. Each fixture test gets
 * a fresh 300 by 100 picture, and SetUp fixes the interface font family so the measured numbers do
 * not depend on the machine's default font. Ink is found by reading pixel alpha: the tests count
 * alpha below a threshold as ink and expect untouched pixels to read 255.
 */
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using fw::Picture;
using fw::Ref;
using fw::RGB;

class GfxTextTest : public testing::Test {
protected:
    void SetUp() override { fw::SetInterfaceFontFamily("DejaVu Sans"); }

    // Must stay declared before g, because members are initialised in declaration order and g is
    // taken from this picture.
    Ref<Picture> picture = Ref<Picture>::Make(300, 100);
    fw::Graphics& g = picture->Graphics();
};

TEST_F(GfxTextTest, WidthGrowsWithTextSizeAndWeight)
{
    double one = g.StringWidth("Heures");
    EXPECT_GT(one, 20);
    // Doubling the text must more than half again the width; 1.5 rather than 2 leaves room for how
    // the space and kerning measure.
    EXPECT_GT(g.StringWidth("Heures Heures"), one * 1.5);
    EXPECT_EQ(g.StringWidth(""), 0);

    g.SetBold(true);
    EXPECT_GT(g.StringWidth("Heures"), one);
    g.SetBold(false);
    g.SetTextSize(26);
    // Twice the size of the default gives twice the width, within a pixel, which together with the
    // next test pins the default at 13.
    EXPECT_NEAR(g.StringWidth("Heures"), 2 * one, 1);
}

TEST_F(GfxTextTest, DefaultSizesAreThirteenAndElevenPixels)
{
    double system = g.StringWidth("Minutes");
    g.SetTextSize(13);
    EXPECT_DOUBLE_EQ(g.StringWidth("Minutes"), system);
    g.SetTextFont("SmallSystem");
    // Size 0 falls back to the font's own default; the test expects 11 pixels for SmallSystem, the
    // same width as setting 11 explicitly.
    g.SetTextSize(0);
    double small = g.StringWidth("Minutes");
    g.SetTextSize(11);
    EXPECT_DOUBLE_EQ(g.StringWidth("Minutes"), small);
    EXPECT_NEAR(g.TextHeight(), 11 * 1.16, 1.5);
    g.SetTextFont("DejaVu Sans");
    // Naming the interface family after SmallSystem keeps the width, so SmallSystem is expected to
    // be that family at 11 pixels.
    EXPECT_DOUBLE_EQ(g.StringWidth("Minutes"), small);
}

TEST_F(GfxTextTest, WrappingAddsLinesOfTextHeight)
{
    std::string text = "Déplacez la souris sur les heures, les minutes et les secondes";
    // A wrap width of 0 means no wrapping, so this is exactly one line; 1000 is wider than the
    // text and also gives one line, while 150 forces at least three.
    double line = g.StringHeight(text, 0);
    EXPECT_DOUBLE_EQ(line, g.TextHeight());
    EXPECT_DOUBLE_EQ(g.StringHeight(text, 1000), line);
    double wrapped = g.StringHeight(text, 150);
    EXPECT_GE(wrapped, 3 * line);
    // The wrapped height must be a whole number of lines, so wrapping adds full TextHeight steps
    // and never partial ones.
    EXPECT_DOUBLE_EQ(wrapped / line, std::round(wrapped / line));
    EXPECT_GT(g.TextAscent(), 0);
    EXPECT_LT(g.TextAscent(), g.TextHeight());
}

TEST_F(GfxTextTest, CondenseShortensToFitWithAnEllipsis)
{
    std::vector<std::string> drawn;
    g.SetTextRecorder(&drawn);
    // The fifth argument turns on shortening: the short word fits in 200 and is recorded
    // unchanged, the long sentence must shrink to 100.
    g.DrawString("Sonnerie", 0, 20, 200, true);
    g.DrawString("Le temps est écoulé! Le temps est écoulé!", 0, 40, 100, true);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], "Sonnerie");
    const std::string& shortened = drawn[1];
    ASSERT_GT(shortened.size(), 3u);
    // The ellipsis character is three bytes in UTF-8, hence the last three bytes are compared.
    EXPECT_EQ(shortened.substr(shortened.size() - 3), "\u2026");
    // rfind with position 0 checks that the shortened text, ellipsis removed, is a prefix of the
    // original.
    EXPECT_EQ(
        std::string("Le temps est écoulé! Le temps est écoulé!").rfind(shortened.substr(0, shortened.size() - 3), 0),
        0u);
    EXPECT_LE(g.StringWidth(shortened), 100);
    // More than 80 means the text was cut only as far as needed, not trimmed far below the width.
    EXPECT_GT(g.StringWidth(shortened), 80);
}

TEST_F(GfxTextTest, RecorderSeesStringsInOrderAlsoFromClips)
{
    std::vector<std::string> drawn;
    g.SetTextRecorder(&drawn);
    g.DrawString("first", 0, 20);
    auto clip = g.Clip(10, 10, 50, 50);
    clip.DrawString("second", 0, 20);
    auto inner = clip.Clip(0, 0, 10, 10);
    inner.DrawString("third", 0, 20);
    // An empty string leaves no entry in the record.
    g.DrawString("", 0, 20);
    g.DrawString("fourth", 0, 60, 100);
    EXPECT_EQ(drawn, (std::vector<std::string> {"first", "second", "third", "fourth"}));

    g.ClearRect(0, 0, 100, 100);
    EXPECT_EQ(drawn.size(), 4u); // a partial clear keeps the record
    // A clip clearing past its own bounds still covers only part of the picture, so the record
    // stays.
    clip.ClearRect(-10, -10, 300, 100);
    EXPECT_EQ(drawn.size(), 4u); // a clip cannot clear the whole surface
    g.ClearRect(0, 0, g.Width(), g.Height());
    EXPECT_TRUE(drawn.empty()); // clearing the whole surface starts the record afresh
}

TEST_F(GfxTextTest, TextSitsOnItsBaselineAndIsClippedWithItsContext)
{
    auto& pg = picture->Graphics();
    pg.SetForeColor(RGB(0, 0, 0));
    pg.SetTextSize(20);
    // Baseline at y 50; x has no descender, so row 45 carries ink and row 52 must not.
    pg.DrawString("xxxx", 10, 50);
    int inkAbove = 0;
    int inkBelow = 0;
    for (int x = 10; x < 60; ++x) {
        inkAbove += picture->Pixel(x, 45).a < 128;
        inkBelow += picture->Pixel(x, 52).a < 128;
    }
    EXPECT_GT(inkAbove, 5);
    EXPECT_EQ(inkBelow, 0);

    pg.SetUnderline(true);
    pg.DrawString("xxxx", 10, 80);
    int underline = 0;
    for (int y = 80; y < 86; ++y)
        underline += picture->Pixel(30, y).a < 128;
    EXPECT_GT(underline, 0);

    auto clipped = Ref<Picture>::Make(100, 40);
    // The clip covers rows 0 to 19; size-30 g glyphs drawn at baseline 18 reach below it, and
    // every pixel from row 20 down must stay untouched.
    auto clip = clipped->Graphics().Clip(0, 0, 100, 20);
    clip.SetTextSize(30);
    clip.DrawString("gggg", 0, 18);
    for (int x = 0; x < 100; ++x)
        for (int y = 20; y < 40; ++y)
            ASSERT_EQ(clipped->Pixel(x, y).a, 255) << x << "," << y;
}

// Leftmost column with ink in a row band of the picture, or -1.
int FirstInkColumn(const Ref<Picture>& picture, int top, int bottom)
{
    for (int x = 0; x < picture->Width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (picture->Pixel(x, y).a < 200)
                return x;
    return -1;
}

struct AlignCase {
    fw::TextAlign align;
    // Fraction of the space left over by the text that should lie left of it: 0 for left, 0.5 for
    // centre, 1 for right.
    double share; // of the free space left of the text
};

class GfxTextAlignTest : public testing::TestWithParam<AlignCase> { };

TEST_P(GfxTextAlignTest, LinesSitWithinTheWrapWidth)
{
    fw::SetInterfaceFontFamily("DejaVu Sans");
    auto picture = Ref<Picture>::Make(300, 60);
    auto& g = picture->Graphics();
    g.SetAlignment(GetParam().align);
    double free = 200 - g.StringWidth("MMMM");
    g.DrawString("MMMM", 50, 20, 200, false);
    g.DrawString("MMMM", 50, 50, 200, true);
    // For example, if MMMM measured 60, free is 140 and centred text is expected to start at
    // column 50 + 70 = 120, within 3 pixels.
    double expected = 50 + GetParam().share * free;
    EXPECT_NEAR(FirstInkColumn(picture, 5, 22), expected, 3);
    EXPECT_NEAR(FirstInkColumn(picture, 35, 52), expected, 3);
}

INSTANTIATE_TEST_SUITE_P(Alignments, GfxTextAlignTest,
    testing::Values(AlignCase {fw::TextAlign::Left, 0}, AlignCase {fw::TextAlign::Center, 0.5},
        AlignCase {fw::TextAlign::Right, 1}));

} // namespace
