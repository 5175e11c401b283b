#pragma once

#include "Synth.h"

#include <string>

namespace sounds {

// Encodes a mono 44.1 kHz sound as a constant-bit-rate MP3 with an Info frame (so players know its exact
// length) and writes it; exits the generator with a message on failure.
void WriteMp3(const synth::Buffer& sound, const std::string& path);

struct Decoded {
    bool ok = false;
    double seconds = 0;
    double peakDb = 0;
};
// Decodes an MP3 file with LAME's own decoder, to report what a player will hear.
Decoded DecodeMp3(const std::string& path);

} // namespace sounds
