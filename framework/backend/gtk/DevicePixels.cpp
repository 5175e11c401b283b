/*
 * Converts rectangles between window pixels and device pixels for one screen scale: to device
 * pixels it multiplies, and back it floors the near edges and rounds the far edges up, so that
 * every partly covered window pixel is included.
 */
#include "framework/backend/gtk/DevicePixels.h"

#include <algorithm>

namespace fw {

namespace {

// Rounded toward minus infinity, also below zero.
int FloorDivide(int value, int divisor)
{
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

} // namespace

FrameArea ToDevicePixels(const FrameArea& area, int scale)
{
    scale = std::max(scale, 1);
    return {area.x * scale, area.y * scale, area.width * scale, area.height * scale};
}

FrameArea CoveringWindowPixels(const FrameArea& device, int scale)
{
    scale = std::max(scale, 1);
    if (device.Empty())
        return {FloorDivide(device.x, scale), FloorDivide(device.y, scale), 0, 0};
    int left = FloorDivide(device.x, scale);
    int top = FloorDivide(device.y, scale);
    // The ceiling is the negated floor of the negation: a right edge at 5 with scale 2 gives
    // -FloorDivide(-5, 2) = -(-3) = 3.
    int right = -FloorDivide(-(device.x + device.width), scale);
    int bottom = -FloorDivide(-(device.y + device.height), scale);
    return {left, top, right - left, bottom - top};
}

} // namespace fw
