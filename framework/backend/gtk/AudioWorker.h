#pragma once

#include "framework/backend/gtk/AudioMixer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace fw {

class AudioThread;

// One sound as both threads see it. The program's thread asks it to play or to stop and reads whether it
// plays, without ever waiting; the audio thread decodes and plays it when the device lets it.
class AudioVoice {
public:
    AudioVoice(std::string name, std::string bytes, int64_t lengthMicros);

    // True from a play request until the sound has ended, was stopped or was given up.
    bool IsPlaying() const { return Phase(m_state.load()) != kIdle; }
    const std::string& Name() const { return m_name; }

private:
    friend class AudioThread;
    friend class AudioWorker;

    // The state is one word, the number of the latest request and its phase, so that a transition made for
    // an older request (a start, an end, a give-up) can never undo a newer one.
    static constexpr uint64_t kIdle = 0;
    static constexpr uint64_t kPending = 1;
    static constexpr uint64_t kPlaying = 2;
    static uint64_t Phase(uint64_t state) { return state & 3; }
    static uint64_t Word(uint64_t request, uint64_t phase) { return request << 2 | phase; }

    // The program's thread.
    uint64_t RequestPlay();
    void RequestStop();
    // Both threads: Pending(request) -> Idle; true when the request was still waiting.
    bool GiveUp(uint64_t request);
    // The audio thread.
    bool Wanted(uint64_t request) const { return m_state.load() == Word(request, kPending); }
    bool Started(uint64_t request);
    void Ended(uint64_t request);

    std::atomic<uint64_t> m_state {0};
    const std::string m_name;
    const int64_t m_lengthMicros;

    // Only the audio thread touches these.
    std::string m_bytes;
    AudioMixer::Chunk m_chunk = nullptr;
    bool m_undecodable = false;
    int m_channel = -1;
    uint64_t m_playingRequest = 0;
    int64_t m_endBy = 0;
};

// Plays sounds on a thread of its own, so that the program never waits on the audio system: a device that
// takes half a minute to open, or never answers, holds up that thread only. A play request that has not
// started within the ready deadline is given up, with one line on the standard error. The device is opened
// for the first sound and closed again once nothing has played for the quiet time. The thread is never
// waited for: a program that ends while it is stuck inside the audio system leaves it behind.
class AudioWorker {
public:
    struct Timing {
        int readyMillis = 3000;
        int quietMillis = 200;
        // How long past its length a sound whose end the device never announced (a device gone under it)
        // still counts as playing.
        int overrunMillis = 2000;
    };

    explicit AudioWorker(std::unique_ptr<AudioMixer> mixer, Timing timing);
    explicit AudioWorker(std::unique_ptr<AudioMixer> mixer);

    // A sound from a whole file's bytes; its decoding starts at once, on the audio thread.
    std::shared_ptr<AudioVoice> Add(std::string name, std::string bytes, int64_t lengthMicros);
    // Plays the sound from its start (again, when it plays). The deadline is a GLib timeout on the calling
    // thread's default main context.
    void Play(const std::shared_ptr<AudioVoice>& voice);
    void Stop(const std::shared_ptr<AudioVoice>& voice);
    // Stops the sound and frees what it decoded; it is not played again.
    void Remove(const std::shared_ptr<AudioVoice>& voice);

private:
    struct Deadline;
    static int OnDeadline(void* data);

    std::shared_ptr<AudioThread> m_thread;
    Timing m_timing;
};

} // namespace fw
