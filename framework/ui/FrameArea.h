#pragma once

namespace fw {

// A rectangle of a window's frame or content, in pixels.
struct FrameArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both (an empty one adds nothing).
    FrameArea United(const FrameArea& other) const;
    // What both cover; empty when they do not meet.
    FrameArea Intersected(const FrameArea& other) const;
};

} // namespace fw
