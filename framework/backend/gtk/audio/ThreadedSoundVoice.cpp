/*
 * Forwards play, stop and removal to the worker, and answers whether the sound plays from the
 * shared voice itself, without calling the worker.
 */
#include "framework/backend/gtk/audio/ThreadedSoundVoice.h"

#include "framework/backend/gtk/audio/AudioWorker.h"

#include <utility>

namespace fw {

ThreadedSoundVoice::ThreadedSoundVoice(std::shared_ptr<AudioWorker> worker, std::shared_ptr<AudioVoice> voice)
    : m_worker(std::move(worker))
    , m_voice(std::move(voice))
{
}

ThreadedSoundVoice::~ThreadedSoundVoice()
{
    // Removal at destruction frees the voice's place in the worker once the program drops it.
    m_worker->Remove(m_voice);
}

void ThreadedSoundVoice::Play()
{
    m_worker->Play(m_voice);
}

void ThreadedSoundVoice::Stop()
{
    m_worker->Stop(m_voice);
}

bool ThreadedSoundVoice::IsPlaying() const
{
    return m_voice->IsPlaying();
}

} // namespace fw
