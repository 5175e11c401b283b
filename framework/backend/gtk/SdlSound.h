#pragma once

#include "framework/media/Sound.h"

#include <memory>
#include <string>

namespace fw {

class AudioWorker;

// Sounds on the desktop through SDL2_mixer, played on an audio thread of their own (AudioWorker): loading
// reads and checks the file on the caller's thread and returns at once, decoding and playing happen when the
// audio system is ready, and nothing the program calls ever waits on it.
class SdlSoundPlayer final : public SoundPlayer {
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Nullptr when the file cannot be read, is over the resource size limit or holds no MPEG audio.
    std::unique_ptr<SoundVoice> Load(const std::string& path) override;

private:
    std::shared_ptr<AudioWorker> m_worker;
};

} // namespace fw
