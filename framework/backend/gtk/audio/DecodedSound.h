#pragma once

#include "framework/backend/gtk/audio/SampleBuffer.h"

#include <string>

namespace fw {

// A sound file decoded whole: signed 16-bit samples in the machine's byte order, the channels interleaved.
struct DecodedSound {
    // Empty when nothing could be decoded.
    SampleBuffer samples;
    int rate = 0;
    int channels = 0;
    // Why the file is damaged or cannot be played at all, as a phrase for the one line that names it; empty
    // when it decoded whole.
    std::string problem;
};

} // namespace fw
