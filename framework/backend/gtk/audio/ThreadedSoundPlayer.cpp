/*
 * Makes the shared AudioWorker with an SdlMixer at the first Load, and wraps each voice the worker
 * adds for a path in a ThreadedSoundVoice that shares that worker.
 */
#include "framework/backend/gtk/audio/ThreadedSoundPlayer.h"

#include "framework/backend/gtk/audio/AudioWorker.h"
#include "framework/backend/gtk/audio/SdlMixer.h"
#include "framework/backend/gtk/audio/ThreadedSoundVoice.h"

namespace fw {

ThreadedSoundPlayer::ThreadedSoundPlayer() = default;
ThreadedSoundPlayer::~ThreadedSoundPlayer() = default;

std::unique_ptr<SoundVoice> ThreadedSoundPlayer::Load(const std::string& path)
{
    if (!m_worker)
        m_worker = std::make_shared<AudioWorker>(std::make_unique<SdlMixer>());
    return std::make_unique<ThreadedSoundVoice>(m_worker, m_worker->Add(path));
}

} // namespace fw
