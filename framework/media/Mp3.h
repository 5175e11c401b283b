#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fw {

// The playing time of an MPEG audio file (layers I to III, MPEG 1, 2 and 2.5), in microseconds, from its
// frame headers: the frame count of a Xing/Info header (less the encoder delay and padding a LAME tag
// records) when there is one, else the frames counted one by one. Leading ID3v2 tags are skipped. Nullopt
// when no MPEG audio frame is found.
std::optional<int64_t> Mp3DurationMicros(const std::string& bytes);

} // namespace fw
