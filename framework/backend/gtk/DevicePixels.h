#pragma once

#include "framework/ui/FrameArea.h"

namespace fw {

// On a screen that scales windows up (GDK_SCALE), one window pixel covers `scale` × `scale` device pixels.
// A scale below 1 counts as 1.

// The device pixels a rectangle of window pixels covers.
FrameArea ToDevicePixels(const FrameArea& area, int scale);
// The smallest rectangle of window pixels that covers a rectangle of device pixels.
FrameArea CoveringWindowPixels(const FrameArea& device, int scale);

} // namespace fw
