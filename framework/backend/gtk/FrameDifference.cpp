#include "framework/backend/gtk/FrameDifference.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fw {

FrameArea TakeFrameDifference(const FramePair& frames, const FrameArea& area)
{
    if (area.Empty())
        return {};
    const auto span = static_cast<size_t>(area.width) * 4;
    int left = area.x + area.width;
    int right = area.x - 1;
    int top = -1;
    int bottom = -1;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const auto* row
            = reinterpret_cast<const uint32_t*>(frames.painted + static_cast<ptrdiff_t>(y) * frames.paintedStride)
            + area.x;
        auto* shown
            = reinterpret_cast<uint32_t*>(frames.shown + static_cast<ptrdiff_t>(y) * frames.shownStride) + area.x;
        if (std::memcmp(row, shown, span) == 0)
            continue;
        // Only a difference outside the columns already known to differ widens the rectangle: those columns
        // are compared whole first (a countdown's digits change in the same columns row after row), and
        // scanned pixel by pixel only when they differ. The row differs somewhere, so each scan stops in it.
        const int knownLeft = left - area.x;
        const int knownRight = right - area.x;
        int x0 = 0;
        int x1 = area.width - 1;
        if (knownLeft < area.width && std::memcmp(row, shown, static_cast<size_t>(knownLeft) * 4) == 0)
            x0 = knownLeft;
        while (x0 < knownLeft && row[x0] == shown[x0])
            ++x0;
        if (knownRight >= 0
            && std::memcmp(row + knownRight + 1, shown + knownRight + 1, static_cast<size_t>(x1 - knownRight) * 4) == 0)
            x1 = knownRight;
        while (x1 > knownRight && row[x1] == shown[x1])
            --x1;
        left = std::min(left, area.x + x0);
        right = std::max(right, area.x + x1);
        if (top < 0)
            top = y;
        bottom = y;
        std::memcpy(shown, row, span);
    }
    if (top < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace fw
