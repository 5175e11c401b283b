#pragma once

#include <string>

namespace fw {

// An MP3 file decoded whole, as a WAV file in memory that the mixer converts to its device's format.
struct DecodedMp3 {
    // Empty when nothing could be decoded.
    std::string wav;
    // Why the file is damaged or cannot be played at all, as a phrase for the one line that names it; empty
    // when it decoded whole.
    std::string problem;
};

// Decodes with libmpg123, loaded at the first call, on the caller's thread and without the audio device. The
// decoder is told to be quiet: a damaged file costs one line of the program's own (from `problem`), never
// the decoder's own report of each bad frame on the standard error.
DecodedMp3 DecodeMp3(const std::string& bytes);

} // namespace fw
