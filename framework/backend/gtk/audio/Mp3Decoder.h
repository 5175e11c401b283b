#pragma once

#include "framework/backend/gtk/audio/DecodedSound.h"

#include <string>

namespace fw {

// Decodes an MP3 file's bytes whole with libmpg123, loaded at the first call, on the caller's thread and
// without the audio device: any rate and channel count the file has, as 16-bit samples that the mixer
// converts to its device's format. The decoder is told to be quiet: a damaged file costs one line of the
// program's own (from `problem`), never the decoder's own report of each bad frame on the standard error.
DecodedSound DecodeMp3(const std::string& bytes);

} // namespace fw
