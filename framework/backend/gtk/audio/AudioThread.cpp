/*
 * Runs one loop forever on a detached thread. It waits on a self-pipe until a command, a channel's
 * end or the timeout, takes the whole queue under the mutex and handles each command, then sweeps
 * ended voices and closes an idle device. A voice is decoded only when it holds no chunk, the
 * device is opened on the first play, and every stop frees the chunk. Each voice transition names
 * its request number, so work for an older request is dropped.
 */
#include "framework/backend/gtk/audio/AudioThread.h"

#include "framework/backend/gtk/audio/DetachedThread.h"
#include "framework/core/Report.h"

#include <fcntl.h>
#include <glib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace fw {

namespace {

int64_t Now()
{
    return g_get_monotonic_time();
}

} // namespace

AudioThread::AudioThread(std::unique_ptr<AudioMixer> mixer, AudioTiming timing)
    : m_mixer(std::move(mixer))
    , m_timing(timing)
{
    int fds[2];
    // Non-blocking so Wake never stalls when the pipe is full, and Run's draining read stops once
    // the pipe is empty.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_wakeRead = fds[0];
        m_wakeWrite = fds[1];
    }
    m_mixer->OnChannelEnd([this] { Wake(); });
}

bool AudioThread::Start(const std::shared_ptr<AudioThread>& self, std::string& why)
{
    // The lambda holds a shared_ptr, which keeps the object alive while the detached thread runs;
    // a failed start leaves m_started false, so the next call tries again.
    if (!self->m_started)
        self->m_started = StartDetached([self] { self->Run(); }, why);
    return self->m_started;
}

void AudioThread::Post(Command command)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(command));
    }
    Wake();
}

void AudioThread::Wake() const
{
    char byte = 1;
    [[maybe_unused]] ssize_t written = write(m_wakeWrite, &byte, 1);
}

void AudioThread::Run()
{
    for (;;) {
        pollfd wake {m_wakeRead, POLLIN, 0};
        poll(&wake, 1, Timeout());
        char drain[64];
        // Every pending byte is drained, so a burst of posts or channel ends costs one pass.
        while (read(m_wakeRead, drain, sizeof drain) > 0) { }
        std::deque<Command> commands;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Swapping under the lock and handling outside it means Post never waits on a mixer
            // call that blocks.
            commands.swap(m_queue);
        }
        for (Command& command : commands)
            Handle(command);
        Sweep();
        CloseWhenQuiet();
    }
}

// Nothing to wait for but commands, unless something plays (its end is announced, and looked at once a second
// besides) or the device waits to be closed.
int AudioThread::Timeout() const
{
    if (m_device != Device::Open)
        return -1;
    int64_t now = Now();
    int64_t wait;
    if (!m_playing.empty()) {
        // Example: a voice 300 ms from its m_endBy gives a 300 ms wait; one already past it gives
        // a negative wait, clamped to 0.
        wait = 1000;
        for (const auto& voice : m_playing)
            wait = std::min(wait, (voice->m_endBy - now) / 1000);
    } else {
        // With quietMillis 200 and 150 ms of quiet so far, the wait is 50 ms; before the first
        // quiet pass the whole 200 is waited.
        wait = m_quietSince < 0 ? m_timing.quietMillis : m_timing.quietMillis - (now - m_quietSince) / 1000;
    }
    return static_cast<int>(std::clamp<int64_t>(wait, 0, 1000));
}

void AudioThread::Handle(Command& command)
{
    AudioVoice& voice = *command.voice;
    switch (command.kind) {
    case Kind::Loaded:
        voice.m_loaded = true;
        voice.m_file = std::move(command.file);
        voice.m_lengthMicros = command.lengthMicros;
        voice.m_unplayable = voice.m_file.empty();
        // A play asked for while the file was being read starts now.
        if (uint64_t request = voice.PendingRequest())
            Play(command.voice, request);
        break;
    case Kind::Play:
        Play(command.voice, command.request);
        break;
    case Kind::Halt:
        Release(voice);
        break;
    case Kind::Remove:
        Release(voice);
        voice.m_file.clear();
        voice.m_file.shrink_to_fit();
        voice.m_unplayable = true;
        break;
    }
}

bool AudioThread::EnsureOpen()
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

DecodedSound AudioThread::Decode(AudioVoice& voice)
{
    DecodedSound decoded = m_mixer->Decode(voice.m_file);
    if (decoded.samples.Empty()) {
        voice.m_unplayable = true;
        Report("sound " + voice.Name() + ": "
            + (decoded.problem.empty() ? std::string("not a sound that can be played") : decoded.problem));
    } else if (!decoded.problem.empty() && !voice.m_damageSaid) {
        // What could be decoded plays, each time; the damage is said once.
        voice.m_damageSaid = true;
        Report("sound " + voice.Name() + ": " + decoded.problem);
    }
    return decoded;
}

void AudioThread::Play(const std::shared_ptr<AudioVoice>& shared, uint64_t request)
{
    AudioVoice& voice = *shared;
    // Not yet read: the file's arrival starts it.
    if (!voice.Wanted(request) || !voice.m_loaded)
        return;
    // Asked again while it plays, it starts over on the samples it has.
    DecodedSound decoded;
    // Decoding before EnsureOpen means an unplayable file is given up without touching the device.
    if (!voice.m_unplayable && !voice.m_chunk)
        decoded = Decode(voice);
    if (voice.m_unplayable || !EnsureOpen()) {
        voice.GiveUp(request);
        return;
    }
    // Opening the device may have taken longer than the ready deadline, or the sound was asked again.
    if (!voice.Wanted(request))
        return;
    // Silence, not Release, keeps the chunk for a restart and drops the voice from m_playing, so
    // it is not listed twice.
    Silence(voice);
    if (!voice.m_chunk) {
        voice.m_chunk = m_mixer->Convert(std::move(decoded));
        if (!voice.m_chunk) {
            Report("sound " + voice.Name() + ": the audio system could not take its samples; not played");
            voice.GiveUp(request);
            return;
        }
    }
    int channel = m_mixer->Play(voice.m_chunk);
    if (channel < 0) {
        Release(voice);
        voice.GiveUp(request);
        return;
    }
    voice.m_channel = channel;
    voice.m_playingRequest = request;
    // Example: a 1.5 s sound with overrunMillis 2000 counts as playing for at most 3.5 s, even
    // when the mixer never announces its end.
    voice.m_endBy = Now() + voice.m_lengthMicros + int64_t {m_timing.overrunMillis} * 1000;
    m_playing.push_back(shared);
    // Stopped, or asked again, while it was being started: the next command says what follows.
    if (!voice.Started(request))
        Release(voice);
}

void AudioThread::Silence(AudioVoice& voice)
{
    // Plays confirms the channel still holds this chunk, so a channel since handed to another
    // sound is not halted.
    if (voice.m_channel >= 0 && m_device == Device::Open && m_mixer->Plays(voice.m_channel, voice.m_chunk))
        m_mixer->Halt(voice.m_channel);
    voice.m_channel = -1;
    std::erase_if(m_playing, [&](const auto& playing) { return playing.get() == &voice; });
}

void AudioThread::Release(AudioVoice& voice)
{
    Silence(voice);
    if (voice.m_chunk)
        m_mixer->Free(voice.m_chunk);
    voice.m_chunk = nullptr;
}

void AudioThread::Sweep()
{
    int64_t now = Now();
    std::vector<std::shared_ptr<AudioVoice>> ended;
    // Ended voices are collected and released afterwards, because Release erases from m_playing
    // and cannot run inside this erase_if.
    std::erase_if(m_playing, [&](const std::shared_ptr<AudioVoice>& voice) {
        bool plays = m_mixer->Plays(voice->m_channel, voice->m_chunk);
        if (plays && now < voice->m_endBy)
            return false;
        ended.push_back(voice);
        return true;
    });
    for (const auto& voice : ended) {
        Release(*voice);
        // Ended names the request that started the voice, so a newer request made meanwhile is not
        // reset.
        voice->Ended(voice->m_playingRequest);
    }
}

void AudioThread::CloseWhenQuiet()
{
    if (m_device != Device::Open || !m_playing.empty()) {
        m_quietSince = -1;
        return;
    }
    int64_t now = Now();
    // The first quiet pass only starts the clock; a later pass, which Timeout schedules, closes
    // the device once quietMillis have passed.
    if (m_quietSince < 0) {
        m_quietSince = now;
    } else if (now - m_quietSince >= int64_t {m_timing.quietMillis} * 1000) {
        m_mixer->Close();
        m_device = Device::Closed;
        m_quietSince = -1;
    }
}

} // namespace fw
