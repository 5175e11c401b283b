#pragma once

#include "framework/ui/FrameArea.h"

namespace fw {

// Two frames of one size in 32-bit pixels: the one just painted and the one shown last.
struct FramePair {
    const unsigned char* painted = nullptr;
    int paintedStride = 0;
    unsigned char* shown = nullptr;
    int shownStride = 0;
};

// The smallest rectangle of `area` holding every pixel that differs between the two frames, with the rows
// that differ copied into the shown frame; empty when nothing differs.
FrameArea TakeFrameDifference(const FramePair& frames, const FrameArea& area);

} // namespace fw
