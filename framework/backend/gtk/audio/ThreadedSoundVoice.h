#pragma once

#include "framework/media/Sound.h"

#include <memory>

namespace fw {

class AudioVoice;
class AudioWorker;

// A sound the program holds, as requests to the audio worker's threads: nothing here waits on them.
class ThreadedSoundVoice final : public SoundVoice {
public:
    ThreadedSoundVoice(std::shared_ptr<AudioWorker> worker, std::shared_ptr<AudioVoice> voice);
    ~ThreadedSoundVoice() override;
    ThreadedSoundVoice(const ThreadedSoundVoice&) = delete;
    ThreadedSoundVoice& operator=(const ThreadedSoundVoice&) = delete;

    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;

private:
    std::shared_ptr<AudioWorker> m_worker;
    std::shared_ptr<AudioVoice> m_voice;
};

} // namespace fw
