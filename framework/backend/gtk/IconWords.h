#pragma once

#include "framework/core/Ref.h"

#include <cstdint>
#include <vector>

namespace fw {

class Picture;

// The tile as the window manager reads it (_NET_WM_ICON): width, height, then one non-premultiplied ARGB
// pixel a word, row by row. The tile's mask's grey is the transparency of the tile's pixel (stretched when
// its size differs); a tile without alpha is opaque whatever its mask says. Empty for a picture that is not
// an ARGB32 or RGB24 image.
std::vector<uint32_t> IconWords(const Picture& tile);

// A picture as one icon of several sizes, each `size` x `size` and scaled whole, one after the other in the
// order given: the window manager and each taskbar take the size that suits them, rather than scaling one.
std::vector<uint32_t> IconSetWords(const Ref<Picture>& picture, const std::vector<int>& sizes);

} // namespace fw
