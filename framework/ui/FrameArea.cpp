/*
 * Combines rectangles by union and intersection, working on right and bottom edges computed as x
 * plus width and y plus height.
 */
#include "framework/ui/FrameArea.h"

#include <algorithm>

namespace fw {

FrameArea FrameArea::United(const FrameArea& other) const
{
    // Empty inputs are skipped, so a zero-size rectangle at 0,0 cannot stretch the union out to
    // the origin.
    if (other.Empty())
        return *this;
    if (Empty())
        return other;
    int left = std::min(x, other.x);
    int top = std::min(y, other.y);
    int right = std::max(x + width, other.x + other.width);
    int bottom = std::max(y + height, other.y + other.height);
    return {left, top, right - left, bottom - top};
}

FrameArea FrameArea::Intersected(const FrameArea& other) const
{
    int left = std::max(x, other.x);
    int top = std::max(y, other.y);
    int right = std::min(x + width, other.x + other.width);
    int bottom = std::min(y + height, other.y + other.height);
    // Edges that only touch count as not meeting.
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

} // namespace fw
