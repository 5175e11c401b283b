#pragma once

#include "framework/backend/gtk/audio/AudioMixer.h"
#include "framework/io/SoundFile.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace fw {

class AudioThread;
class ReadingThread;

// One sound as the threads see it. The program's thread asks it to play or to stop and reads whether it
// plays, without ever waiting; the reading thread reads its file; the audio thread decodes and plays it
// when the device lets it.
class AudioVoice {
public:
    // `name` is the sound file's path.
    explicit AudioVoice(std::string name);

    // True from a play request until the sound has ended, was stopped or was given up.
    bool IsPlaying() const { return Phase(m_state.load()) != kIdle; }
    const std::string& Name() const { return m_name; }

private:
    friend class AudioThread;
    friend class AudioWorker;
    friend class ReadingThread;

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
    // The request waiting to start, or 0.
    uint64_t PendingRequest() const
    {
        uint64_t state = m_state.load();
        return Phase(state) == kPending ? state >> 2 : 0;
    }
    bool Started(uint64_t request);
    void Ended(uint64_t request);

    std::atomic<uint64_t> m_state {0};
    // Set by the reading thread once it is done with the file, whatever came of it.
    std::atomic<bool> m_read {false};
    const std::string m_name;

    // Only the audio thread touches these.
    // What the reading thread made of the file has arrived: the prepared bytes (none when the file cannot
    // be played) and the playing time.
    bool m_loaded = false;
    std::string m_bytes;
    int64_t m_lengthMicros = 0;
    AudioMixer::Chunk m_chunk = nullptr;
    bool m_undecodable = false;
    int m_channel = -1;
    uint64_t m_playingRequest = 0;
    int64_t m_endBy = 0;
};

// Plays sounds on a thread of its own, so that the program never waits on the audio system: a device that
// takes half a minute to open, or never answers, holds up that thread only. Sound files are read and
// decoded on a second thread, so that neither the program nor the audio thread waits on the file system: a
// file on a hung file system holds up that thread only. A play request that has not started within the
// ready deadline is given up, with one line on the standard error. The device is opened for the first play
// and closed again once nothing has played for the quiet time. Neither thread is ever waited for: a
// program that ends while one is stuck inside the audio or file system leaves it behind.
class AudioWorker {
public:
    // Reads a sound file; may take as long as the file system does.
    using FileReader = std::function<SoundFile(const std::string& path)>;

    struct Timing {
        int readyMillis = 3000;
        int quietMillis = 200;
        // How long past its length a sound whose end the device never announced (a device gone under it)
        // still counts as playing.
        int overrunMillis = 2000;
    };

    AudioWorker(std::unique_ptr<AudioMixer> mixer, Timing timing, FileReader reader);
    AudioWorker(std::unique_ptr<AudioMixer> mixer, Timing timing);
    explicit AudioWorker(std::unique_ptr<AudioMixer> mixer);

    // The sound in the file at `path`; returns at once. The reading thread reads, checks and prepares the
    // file, and says in one line why it cannot be played when it cannot.
    std::shared_ptr<AudioVoice> Add(std::string path);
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
    std::shared_ptr<ReadingThread> m_reader;
    Timing m_timing;
};

} // namespace fw
