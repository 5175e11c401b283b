#pragma once

#include "framework/backend/gtk/audio/AudioMixer.h"
#include "framework/backend/gtk/audio/AudioVoice.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fw {

struct AudioTiming {
    // How long a play request may wait for its file and the device before it is given up.
    int readyMillis = 3000;
    // How long the device stays open once nothing plays.
    int quietMillis = 200;
    // How long past its length a sound whose end the device never announced (a device gone under it) still
    // counts as playing.
    int overrunMillis = 2000;
};

// The thread that drives the audio system, and its mailbox. A sound is decoded when it is asked to play and
// its samples are freed once it has ended: only the sounds that play hold samples. The thread lives as long as
// the object does, which is as long as the process when it never comes back from the audio system.
class AudioThread {
public:
    enum class Kind { Loaded, Play, Halt, Remove };
    struct Command {
        Kind kind;
        std::shared_ptr<AudioVoice> voice;
        uint64_t request = 0;
        // Loaded: the file's bytes (none when it cannot be played) and its playing time.
        std::string file;
        int64_t lengthMicros = 0;
    };

    AudioThread(std::unique_ptr<AudioMixer> mixer, AudioTiming timing);

    // Starts the thread unless it runs; false, with the system's reason, when it cannot be started. Commands
    // posted before wait for it.
    static bool Start(const std::shared_ptr<AudioThread>& self, std::string& why);

    void Post(Command command);

private:
    enum class Device { Closed, Open, Unavailable };

    // Safe from any thread, the mixer's own audio thread included: one byte into a pipe that never blocks.
    void Wake() const;
    [[noreturn]] void Run();
    int Timeout() const;
    void Handle(Command& command);
    bool EnsureOpen();
    // The voice's samples, decoded from its file; empty when it cannot be played, which is said once.
    DecodedSound Decode(AudioVoice& voice);
    void Play(const std::shared_ptr<AudioVoice>& shared, uint64_t request);
    // Stops the voice's channel; its samples stay for a play that follows at once.
    void Silence(AudioVoice& voice);
    // Stops the voice and gives its samples back.
    void Release(AudioVoice& voice);
    // Sounds that ended by themselves, or whose end the device never announced in time.
    void Sweep();
    void CloseWhenQuiet();

    std::unique_ptr<AudioMixer> m_mixer;
    const AudioTiming m_timing;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::mutex m_mutex;
    std::deque<Command> m_queue;
    // Only the program's thread touches this.
    bool m_started = false;

    // Only the audio thread touches these.
    Device m_device = Device::Closed;
    bool m_everOpened = false;
    bool m_reopenReported = false;
    std::vector<std::shared_ptr<AudioVoice>> m_playing;
    int64_t m_quietSince = -1;
};

} // namespace fw
