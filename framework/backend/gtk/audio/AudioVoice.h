#pragma once

#include "framework/backend/gtk/audio/AudioMixer.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace fw {

// One sound as the threads see it. The program's thread asks it to play or to stop and reads whether it
// plays, without ever waiting; the reading thread reads its file; the audio thread decodes and plays it when
// the device lets it.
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

    // Only the program's thread touches this: its threads could not be started, and that was said.
    bool m_threadsFailureSaid = false;

    // Only the audio thread touches these.
    // What the reading thread made of the file has arrived: the file's bytes, kept for the run (a sound file
    // is a tenth of its samples), and its playing time.
    bool m_loaded = false;
    std::string m_file;
    int64_t m_lengthMicros = 0;
    // The file cannot be played, and that was said.
    bool m_unplayable = false;
    bool m_damageSaid = false;
    // The decoded samples, only while the sound plays.
    AudioMixer::Chunk m_chunk = nullptr;
    int m_channel = -1;
    uint64_t m_playingRequest = 0;
    int64_t m_endBy = 0;
};

} // namespace fw
