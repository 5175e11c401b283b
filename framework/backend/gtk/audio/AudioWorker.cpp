/*
 * Builds the audio thread and a reading thread that feeds it, and turns the program's calls into
 * commands. Each call first changes the voice's state word on the calling thread, so IsPlaying
 * answers at once, then posts a command. Play also arms a timeout carrying the request number.
 */
#include "framework/backend/gtk/audio/AudioWorker.h"

#include "framework/core/Report.h"

#include <glib.h>

#include <utility>

namespace fw {

AudioWorker::AudioWorker(std::unique_ptr<AudioMixer> mixer, Timing timing, FileReader reader)
    : m_thread(std::make_shared<AudioThread>(std::move(mixer), timing))
    , m_reader(std::make_shared<ReadingThread>(m_thread, std::move(reader)))
    , m_timing(timing)
{
}

AudioWorker::AudioWorker(std::unique_ptr<AudioMixer> mixer, Timing timing)
    : AudioWorker(std::move(mixer), timing, ReadSoundFile)
{
}

AudioWorker::AudioWorker(std::unique_ptr<AudioMixer> mixer)
    : AudioWorker(std::move(mixer), Timing {})
{
}

bool AudioWorker::StartThreads(std::string& why)
{
    // Short-circuit: the reading thread is not tried when the audio thread cannot start, and `why`
    // holds the first failure.
    return AudioThread::Start(m_thread, why) && ReadingThread::Start(m_reader, why);
}

std::shared_ptr<AudioVoice> AudioWorker::Add(std::string path)
{
    auto voice = std::make_shared<AudioVoice>(std::move(path));
    m_reader->Post(voice);
    // A thread that cannot be started now is said when the sound is asked to play.
    std::string why;
    StartThreads(why);
    return voice;
}

struct AudioWorker::Deadline {
    std::shared_ptr<AudioVoice> voice;
    uint64_t request;
    int millis;
};

int AudioWorker::OnDeadline(void* data)
{
    auto* deadline = static_cast<Deadline*>(data);
    const AudioVoice& voice = *deadline->voice;
    // GiveUp succeeds only while this same request is still pending, so a sound that started, was
    // stopped or was asked again says nothing.
    if (deadline->voice->GiveUp(deadline->request)) {
        std::string within = " within " + std::to_string(deadline->millis) + " ms; given up";
        Report("sound " + voice.Name() + ": "
            + (voice.m_read.load() ? "the audio system did not start it" + within
                                   : "its file could not be read" + within + " (the file system does not answer)"));
    }
    return G_SOURCE_REMOVE;
}

void AudioWorker::Play(const std::shared_ptr<AudioVoice>& voice)
{
    std::string why;
    if (!StartThreads(why)) {
        if (!voice->m_threadsFailureSaid)
            Report("sound " + voice->Name() + ": cannot be played: its threads could not be started (" + why + ")");
        voice->m_threadsFailureSaid = true;
        return;
    }
    uint64_t request = voice->RequestPlay();
    m_thread->Post({AudioThread::Kind::Play, voice, request, {}, 0});
    g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(m_timing.readyMillis), OnDeadline,
        new Deadline {voice, request, m_timing.readyMillis},
        [](gpointer data) { delete static_cast<Deadline*>(data); });
}

void AudioWorker::Stop(const std::shared_ptr<AudioVoice>& voice)
{
    voice->RequestStop();
    m_thread->Post({AudioThread::Kind::Halt, voice, 0, {}, 0});
}

void AudioWorker::Remove(const std::shared_ptr<AudioVoice>& voice)
{
    voice->RequestStop();
    m_thread->Post({AudioThread::Kind::Remove, voice, 0, {}, 0});
}

} // namespace fw
