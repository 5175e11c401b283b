#pragma once

#include "framework/media/Sound.h"

#include <memory>
#include <string>

namespace fw {

class AudioWorker;

// Sounds on the desktop through SDL2_mixer, played on an audio thread of their own (AudioWorker): loading
// returns at once, the file is read, checked and decoded on a reading thread, playing happens when the audio
// system is ready, and nothing the program calls ever waits on the file system or the audio system.
class SdlSoundPlayer final : public SoundPlayer {
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Never nullptr: a file that turns out not to be playable (unreadable, over the resource size limit, no
    // MPEG audio) is said in one line by the reading thread, and its voice never plays.
    std::unique_ptr<SoundVoice> Load(const std::string& path) override;

private:
    std::shared_ptr<AudioWorker> m_worker;
};

} // namespace fw
