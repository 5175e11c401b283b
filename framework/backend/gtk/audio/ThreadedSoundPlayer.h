#pragma once

#include "framework/media/Sound.h"

#include <memory>
#include <string>

namespace fw {

class AudioWorker;

// The desktop's sounds, played through SDL2_mixer on threads of their own (AudioWorker): loading returns at
// once, the file is read and checked on a reading thread, decoded and played on the audio thread when the
// audio system is ready, and nothing the program calls ever waits on the file system or the audio system.
class ThreadedSoundPlayer final : public SoundPlayer {
public:
    ThreadedSoundPlayer();
    ~ThreadedSoundPlayer() override;
    ThreadedSoundPlayer(const ThreadedSoundPlayer&) = delete;
    ThreadedSoundPlayer& operator=(const ThreadedSoundPlayer&) = delete;

    // Never nullptr: a file that turns out not to be playable (unreadable, over the resource size limit, no
    // MPEG audio) is said in one line by the reading thread, and its voice never plays.
    std::unique_ptr<SoundVoice> Load(const std::string& path) override;

private:
    std::shared_ptr<AudioWorker> m_worker;
};

} // namespace fw
