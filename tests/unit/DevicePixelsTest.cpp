#include "framework/backend/gtk/DevicePixels.h"

#include <gtest/gtest.h>

namespace {

void ExpectArea(const fw::FrameArea& expected, const fw::FrameArea& actual)
{
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.width, actual.width);
    EXPECT_EQ(expected.height, actual.height);
}

TEST(DevicePixels, AWindowRectangleCoversScaleSquaredDevicePixels)
{
    struct Case {
        fw::FrameArea window;
        int scale;
        fw::FrameArea device;
    };
    const Case cases[] = {
        {{3, 5, 7, 11}, 1, {3, 5, 7, 11}},
        {{3, 5, 7, 11}, 2, {6, 10, 14, 22}},
        {{0, -22, 404, 142}, 3, {0, -66, 1212, 426}},
        // A scale the toolkit never reports counts as 1.
        {{3, 5, 7, 11}, 0, {3, 5, 7, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        ExpectArea(c.device, fw::ToDevicePixels(c.window, c.scale));
        ExpectArea(c.window, fw::CoveringWindowPixels(c.device, c.scale));
    }
}

TEST(DevicePixels, DevicePixelsOfPartWindowPixelsAreCoveredWhole)
{
    struct Case {
        fw::FrameArea device;
        int scale;
        fw::FrameArea window;
    };
    const Case cases[] = {
        // One device pixel, odd or even: the window pixel it lies in.
        {{5, 4, 1, 1}, 2, {2, 2, 1, 1}},
        {{4, 5, 1, 1}, 2, {2, 2, 1, 1}},
        // Ends half-way into a window pixel on each side: both are taken.
        {{3, 1, 4, 2}, 2, {1, 0, 3, 2}},
        {{1, 2, 4, 6}, 3, {0, 0, 2, 3}},
        // Left of and above the origin the division still rounds outward.
        {{-3, -1, 2, 1}, 2, {-2, -1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device.x << "," << c.device.y << " at " << c.scale);
        ExpectArea(c.window, fw::CoveringWindowPixels(c.device, c.scale));
    }
}

} // namespace
