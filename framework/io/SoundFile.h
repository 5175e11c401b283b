#pragma once

#include <cstdint>
#include <string>

namespace fw {

// A sound file as read whole: its bytes and playing time, or why it cannot be played.
struct SoundFile {
    std::string bytes;
    int64_t lengthMicros = 0;
    // Empty when the file can be played; else a phrase for the one line that names the file ("a folder, not
    // a sound file", "cannot be opened: Too many levels of symbolic links", "over 16 MB, refused", "read
    // failed: Input/output error", "not a sound that can be played: no MPEG audio in it").
    std::string problem;
};

// Reads the sound file at `path`. It may take as long as the file system does: the desktop calls it on a
// thread of its own, never on the program's.
SoundFile ReadSoundFile(const std::string& path);

} // namespace fw
