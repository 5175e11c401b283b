#pragma once

#include <cstdint>
#include <vector>

namespace fw {

class Picture;

// The tile as the window manager reads it (_NET_WM_ICON): width, height, then one non-premultiplied ARGB
// pixel a word, row by row. The tile's mask's grey is the transparency of the tile's pixel (stretched when
// its size differs); a tile without alpha is opaque whatever its mask says. Empty for a picture that is not
// an ARGB32 or RGB24 image.
std::vector<uint32_t> IconWords(const Picture& tile);

} // namespace fw
