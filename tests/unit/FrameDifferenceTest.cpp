/*
 * Tests fw::TakeFrameDifference, which compares a painted frame with the shown frame inside an
 * area, returns the bounding box of the pixels that differ, and updates the shown frame so that a
 * second call over that area finds nothing. Frames holds the two 32-bit pixel buffers with padded
 * rows and passes both to the call. Bounds recomputes the expected box by visiting every pixel,
 * and the random test checks the two against each other over 500 rounds.
 */
#include "framework/backend/gtk/FrameDifference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 12;
// Wider than a row, as a cairo surface's may be: the stride, not the width, leads to the next row.
constexpr int kStride = (kWidth + 3) * 4;

size_t Index(int x, int y)
{
    // Each row holds kStride / 4 = 43 pixels, so (17, 5) lands at 5 * 43 + 17 = 232; Index(0,
    // kHeight) = 516 is the size of a whole buffer.
    return static_cast<size_t>(y) * (kStride / 4) + static_cast<size_t>(x);
}

struct Frames {
    // Both buffers start as the same opaque dark grey, so only the pixels a case sets can differ.
    std::vector<uint32_t> painted = std::vector<uint32_t>(Index(0, kHeight), 0xff202020u);
    std::vector<uint32_t> shown = painted;

    uint32_t& Painted(int x, int y) { return painted[Index(x, y)]; }
    fw::FrameArea Take(const fw::FrameArea& area)
    {
        // The painted frame is passed read-only and the shown one writable, because the call
        // copies changes into it.
        return fw::TakeFrameDifference({reinterpret_cast<const unsigned char*>(painted.data()), kStride,
                                           reinterpret_cast<unsigned char*>(shown.data()), kStride},
            area);
    }
};

// The bounding box of the differing pixels inside the area, found the slow way.
fw::FrameArea Bounds(Frames& f, const fw::FrameArea& area)
{
    // The bounds start outside the frame so that the first differing pixel narrows all four, and
    // bottom staying below 0 means nothing differed.
    int left = kWidth;
    int right = -1;
    int top = kHeight;
    int bottom = -1;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (f.painted[Index(x, y)] != f.shown[Index(x, y)]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (bottom < 0)
        return {};
    // Changes at (0, 3) and (39, 3) give {0, 3, 40, 1}.
    return {left, top, right - left + 1, bottom - top + 1};
}

void ExpectArea(const fw::FrameArea& expected, const fw::FrameArea& actual)
{
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.width, actual.width);
    EXPECT_EQ(expected.height, actual.height);
}

} // namespace

TEST(FrameDifference, BoundsTheChangedPixelsWhereverTheyLie)
{
    // Each case changes a few pixels; the later rows widen the box to the left or the right, or change only
    // inside the columns already known, which the whole-column comparison skips.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> changes;
    };
    const Case cases[] = {
        {"one pixel", {{17, 5}}},
        {"first and last column", {{0, 3}, {kWidth - 1, 3}}},
        {"widens left on a later row", {{20, 1}, {21, 2}, {4, 6}}},
        {"widens right on a later row", {{10, 2}, {12, 3}, {38, 9}}},
        {"one column further on each side", {{20, 1}, {25, 1}, {19, 4}, {26, 6}}},
        {"later rows inside the known columns", {{5, 0}, {30, 0}, {15, 4}, {29, 11}}},
        {"a later row reaches both edges", {{15, 2}, {0, 7}, {kWidth - 1, 7}}},
        {"corners", {{0, 0}, {kWidth - 1, kHeight - 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames f;
        for (auto [x, y] : c.changes)
            f.Painted(x, y) = 0xffffffffu;
        const fw::FrameArea whole {0, 0, kWidth, kHeight};
        const fw::FrameArea expected = Bounds(f, whole);
        ExpectArea(expected, f.Take(whole));
        EXPECT_EQ(f.painted, f.shown) << "the changed rows are now the shown ones";
        // The second call sees both buffers equal, so it must report an empty area.
        EXPECT_TRUE(f.Take(whole).Empty()) << "nothing differs a second time";
    }
}

TEST(FrameDifference, LooksOnlyInsideTheArea)
{
    Frames f;
    f.Painted(2, 2) = 0xff00ff00u;
    f.Painted(30, 8) = 0xff0000ffu;
    // The area spans x 20..34 and y 5..9, so (30, 8) is found and (2, 2) is not.
    ExpectArea({30, 8, 1, 1}, f.Take({20, 5, 15, 5}));
    EXPECT_NE(f.painted[Index(2, 2)], f.shown[Index(2, 2)]) << "a difference outside the area stays for a later paint";
    // An empty area looks at no pixel and returns an empty box.
    EXPECT_TRUE(f.Take({}).Empty());
}

TEST(FrameDifference, AgreesWithTheSlowWayOnRandomFrames)
{
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        Frames f;
        const int changes = static_cast<int>(random() % 6);
        for (int i = 0; i < changes; ++i)
            f.Painted(static_cast<int>(random() % kWidth), static_cast<int>(random() % kHeight)) ^= random() | 1u;
        const int x = static_cast<int>(random() % kWidth);
        const int y = static_cast<int>(random() % kHeight);
        // Width and height stay between 1 and the distance to the frame's far edge, so the area
        // never reaches past the buffers.
        const fw::FrameArea area {x, y, 1 + static_cast<int>(random() % static_cast<unsigned>(kWidth - x)),
            1 + static_cast<int>(random() % static_cast<unsigned>(kHeight - y))};
        const fw::FrameArea expected = Bounds(f, area);
        const fw::FrameArea actual = f.Take(area);
        ASSERT_EQ(expected.Empty(), actual.Empty()) << "round " << round;
        if (!expected.Empty()) {
            SCOPED_TRACE(round);
            ExpectArea(expected, actual);
        }
        // Recomputing over the same area after the call proves every difference inside it was
        // carried into the shown frame.
        ASSERT_TRUE(Bounds(f, area).Empty()) << "round " << round << ": the area's rows are shown now";
    }
}
