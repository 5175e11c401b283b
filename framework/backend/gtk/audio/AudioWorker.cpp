#include "framework/backend/gtk/audio/AudioWorker.h"

#include "framework/core/Report.h"

#include <fcntl.h>
#include <glib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace fw {

AudioVoice::AudioVoice(std::string name)
    : m_name(std::move(name))
{
}

uint64_t AudioVoice::RequestPlay()
{
    uint64_t request = (m_state.load() >> 2) + 1;
    m_state.store(Word(request, kPending));
    return request;
}

void AudioVoice::RequestStop()
{
    m_state.store(Word((m_state.load() >> 2) + 1, kIdle));
}

bool AudioVoice::GiveUp(uint64_t request)
{
    uint64_t expected = Word(request, kPending);
    return m_state.compare_exchange_strong(expected, Word(request, kIdle));
}

bool AudioVoice::Started(uint64_t request)
{
    uint64_t expected = Word(request, kPending);
    return m_state.compare_exchange_strong(expected, Word(request, kPlaying));
}

void AudioVoice::Ended(uint64_t request)
{
    uint64_t expected = Word(request, kPlaying);
    m_state.compare_exchange_strong(expected, Word(request, kIdle));
}

// The audio thread and its mailbox. It lives as long as the thread does, which is as long as the process
// when the thread never comes back from the audio system.
class AudioThread {
public:
    enum class Kind { Loaded, Play, Halt, Remove };
    struct Command {
        Kind kind;
        std::shared_ptr<AudioVoice> voice;
        uint64_t request = 0;
        // Loaded: what the reading thread made of the file.
        std::string bytes;
        int64_t lengthMicros = 0;
    };

    AudioThread(std::unique_ptr<AudioMixer> mixer, AudioWorker::Timing timing)
        : m_mixer(std::move(mixer))
        , m_timing(timing)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
            m_wakeRead = fds[0];
            m_wakeWrite = fds[1];
        }
    }

    static void Start(const std::shared_ptr<AudioThread>& self)
    {
        self->m_mixer->OnChannelEnd([raw = self.get()] { raw->Wake(); });
        std::thread([self] { self->Run(); }).detach();
    }

    // Safe from the reading thread, beside the audio thread's own calls.
    AudioMixer& Mixer() { return *m_mixer; }

    void Post(Command command)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(std::move(command));
        }
        Wake();
    }

private:
    enum class Device { Closed, Open, Unavailable };

    // Safe from any thread, the mixer's own audio thread included: one byte into a pipe that never blocks.
    void Wake() const
    {
        char byte = 1;
        [[maybe_unused]] ssize_t written = write(m_wakeWrite, &byte, 1);
    }

    [[noreturn]] void Run()
    {
        for (;;) {
            pollfd wake {m_wakeRead, POLLIN, 0};
            poll(&wake, 1, Timeout());
            char drain[64];
            while (read(m_wakeRead, drain, sizeof drain) > 0) { }
            std::deque<Command> commands;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                commands.swap(m_queue);
            }
            for (Command& command : commands)
                Handle(command);
            Sweep();
            CloseWhenQuiet();
        }
    }

    static int64_t Now() { return g_get_monotonic_time(); }

    // Nothing to wait for but commands, unless something plays (its end is announced, and looked at once a
    // second besides) or the device waits to be closed.
    int Timeout() const
    {
        if (m_device != Device::Open)
            return -1;
        int64_t now = Now();
        int64_t wait;
        if (!m_playing.empty()) {
            wait = 1000;
            for (const auto& voice : m_playing)
                wait = std::min(wait, (voice->m_endBy - now) / 1000);
        } else {
            wait = m_quietSince < 0 ? m_timing.quietMillis : m_timing.quietMillis - (now - m_quietSince) / 1000;
        }
        return static_cast<int>(std::clamp<int64_t>(wait, 0, 1000));
    }

    void Handle(Command& command)
    {
        AudioVoice& voice = *command.voice;
        switch (command.kind) {
        case Kind::Loaded:
            voice.m_loaded = true;
            voice.m_bytes = std::move(command.bytes);
            voice.m_lengthMicros = command.lengthMicros;
            voice.m_undecodable = voice.m_bytes.empty();
            // A play asked for while the file was being read starts now.
            if (uint64_t request = voice.PendingRequest())
                Play(command.voice, request);
            break;
        case Kind::Play:
            Play(command.voice, command.request);
            break;
        case Kind::Halt:
            Halt(voice);
            break;
        case Kind::Remove:
            Halt(voice);
            if (voice.m_chunk)
                m_mixer->Free(voice.m_chunk);
            voice.m_chunk = nullptr;
            voice.m_bytes.clear();
            voice.m_bytes.shrink_to_fit();
            break;
        }
    }

    bool EnsureOpen()
    {
        if (m_device == Device::Open)
            return true;
        if (m_device == Device::Unavailable)
            return false;
        if (m_mixer->Open()) {
            m_device = Device::Open;
            m_everOpened = true;
            m_quietSince = -1;
            return true;
        }
        // Not even the silent driver: no sound this run. A device that opened before may come back.
        if (!m_everOpened) {
            m_device = Device::Unavailable;
            Report("no audio device could be opened: sounds are not played");
        } else if (!m_reopenReported) {
            m_reopenReported = true;
            Report("the audio device could not be opened again: this sound is not played");
        }
        return false;
    }

    void Decode(AudioVoice& voice)
    {
        if (voice.m_chunk || voice.m_undecodable)
            return;
        voice.m_chunk = m_mixer->Decode(voice.m_bytes);
        if (!voice.m_chunk) {
            voice.m_undecodable = true;
            Report("sound " + voice.Name() + ": not a sound that can be played");
        }
        voice.m_bytes.clear();
        voice.m_bytes.shrink_to_fit();
    }

    void Play(const std::shared_ptr<AudioVoice>& shared, uint64_t request)
    {
        AudioVoice& voice = *shared;
        // Not yet read: the file's arrival starts it.
        if (!voice.Wanted(request) || !voice.m_loaded)
            return;
        if (voice.m_undecodable || !EnsureOpen()) {
            voice.GiveUp(request);
            return;
        }
        // Opening the device may have taken longer than the ready deadline, or the sound was asked again.
        if (!voice.Wanted(request))
            return;
        Decode(voice);
        Halt(voice);
        int channel = voice.m_chunk ? m_mixer->Play(voice.m_chunk) : -1;
        if (channel < 0) {
            voice.GiveUp(request);
            return;
        }
        voice.m_channel = channel;
        voice.m_playingRequest = request;
        voice.m_endBy = Now() + voice.m_lengthMicros + int64_t {m_timing.overrunMillis} * 1000;
        if (!voice.Started(request)) {
            // Stopped, or asked again, while it was being started: the next command says what follows.
            Halt(voice);
            return;
        }
        m_playing.push_back(shared);
    }

    void Halt(AudioVoice& voice)
    {
        if (voice.m_channel >= 0 && m_device == Device::Open && m_mixer->Plays(voice.m_channel, voice.m_chunk))
            m_mixer->Halt(voice.m_channel);
        voice.m_channel = -1;
        std::erase_if(m_playing, [&](const auto& playing) { return playing.get() == &voice; });
    }

    // Sounds that ended by themselves, or whose end the device never announced in time.
    void Sweep()
    {
        int64_t now = Now();
        std::erase_if(m_playing, [&](const std::shared_ptr<AudioVoice>& voice) {
            bool plays = m_mixer->Plays(voice->m_channel, voice->m_chunk);
            if (plays && now < voice->m_endBy)
                return false;
            if (plays)
                m_mixer->Halt(voice->m_channel);
            voice->m_channel = -1;
            voice->Ended(voice->m_playingRequest);
            return true;
        });
    }

    void CloseWhenQuiet()
    {
        if (m_device != Device::Open || !m_playing.empty()) {
            m_quietSince = -1;
            return;
        }
        int64_t now = Now();
        if (m_quietSince < 0) {
            m_quietSince = now;
        } else if (now - m_quietSince >= int64_t {m_timing.quietMillis} * 1000) {
            m_mixer->Close();
            m_device = Device::Closed;
            m_quietSince = -1;
        }
    }

    std::unique_ptr<AudioMixer> m_mixer;
    const AudioWorker::Timing m_timing;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::mutex m_mutex;
    std::deque<Command> m_queue;

    // Only the audio thread touches these.
    Device m_device = Device::Closed;
    bool m_everOpened = false;
    bool m_reopenReported = false;
    std::vector<std::shared_ptr<AudioVoice>> m_playing;
    int64_t m_quietSince = -1;
};

// Reads sound files one after another on a thread of its own. It lives as long as the thread does.
class ReadingThread {
public:
    ReadingThread(std::shared_ptr<AudioThread> audio, AudioWorker::FileReader reader)
        : m_audio(std::move(audio))
        , m_reader(std::move(reader))
    {
    }

    static void Start(const std::shared_ptr<ReadingThread>& self)
    {
        std::thread([self] { self->Run(); }).detach();
    }

    void Post(std::shared_ptr<AudioVoice> voice)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(std::move(voice));
        }
        m_posted.notify_one();
    }

private:
    [[noreturn]] void Run()
    {
        for (;;) {
            std::shared_ptr<AudioVoice> voice;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_posted.wait(lock, [&] { return !m_queue.empty(); });
                voice = std::move(m_queue.front());
                m_queue.pop_front();
            }
            Read(voice);
        }
    }

    void Read(const std::shared_ptr<AudioVoice>& voice)
    {
        SoundFile file = m_reader(voice->Name());
        AudioMixer::Prepared prepared;
        if (file.problem.empty())
            prepared = m_audio->Mixer().Prepare(file.bytes);
        const std::string& problem = file.problem.empty() ? prepared.problem : file.problem;
        if (!problem.empty())
            Report("sound " + voice->Name() + ": " + problem);
        voice->m_read.store(true);
        m_audio->Post({AudioThread::Kind::Loaded, voice, 0, std::move(prepared.bytes), file.lengthMicros});
    }

    std::shared_ptr<AudioThread> m_audio;
    AudioWorker::FileReader m_reader;
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::shared_ptr<AudioVoice>> m_queue;
};

AudioWorker::AudioWorker(std::unique_ptr<AudioMixer> mixer, Timing timing, FileReader reader)
    : m_thread(std::make_shared<AudioThread>(std::move(mixer), timing))
    , m_reader(std::make_shared<ReadingThread>(m_thread, std::move(reader)))
    , m_timing(timing)
{
    AudioThread::Start(m_thread);
    ReadingThread::Start(m_reader);
}

AudioWorker::AudioWorker(std::unique_ptr<AudioMixer> mixer, Timing timing)
    : AudioWorker(std::move(mixer), timing, ReadSoundFile)
{
}

AudioWorker::AudioWorker(std::unique_ptr<AudioMixer> mixer)
    : AudioWorker(std::move(mixer), Timing {})
{
}

std::shared_ptr<AudioVoice> AudioWorker::Add(std::string path)
{
    auto voice = std::make_shared<AudioVoice>(std::move(path));
    m_reader->Post(voice);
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
