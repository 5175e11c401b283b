#pragma once

#include <cstdint>
#include <string>

namespace fw {

// Bundle resources far beyond any real size are refused as unusable rather than loaded: a sound is decoded
// whole and a picture unpacked whole, some ten times their file's size, before the time-up can complete.
constexpr int64_t kMaxResourceBytes = int64_t {16} << 20;
// A side of a picture, in pixels, from its PNG header (what the image takes once unpacked, whatever the file).
constexpr int kMaxPictureSide = 4096;

// Why the resource file at `path` is too large to use, as a phrase for a message ("over 16 MB", "30000 x
// 20 pixels, over 4096 a side"); empty when it is not (or when it cannot be read: its loader says so).
std::string ResourceOversize(const std::string& path);
// The same phrase for a file of `bytes` bytes ("over 16 MB"); empty when that is within the limit.
std::string SizeOverLimit(int64_t bytes);

} // namespace fw
