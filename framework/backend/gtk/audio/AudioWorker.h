#pragma once

#include "framework/backend/gtk/audio/AudioMixer.h"
#include "framework/backend/gtk/audio/AudioThread.h"
#include "framework/backend/gtk/audio/AudioVoice.h"
#include "framework/backend/gtk/audio/ReadingThread.h"

#include <memory>
#include <string>

namespace fw {

// Plays sounds on threads of their own, so that the program never waits on the file system or the audio
// system: sound files are read on the reading thread, and decoded and played on the audio thread, where a
// device that takes half a minute to open, or never answers, holds up that thread only. A play request that
// has not started within the ready deadline is given up, with one line on the standard error. The device is
// opened for the first play and closed again once nothing has played for the quiet time. Neither thread is
// ever waited for: a program that ends while one is stuck inside the audio or file system leaves it behind.
class AudioWorker {
public:
    using FileReader = ReadingThread::FileReader;
    using Timing = AudioTiming;

    AudioWorker(std::unique_ptr<AudioMixer> mixer, Timing timing, FileReader reader);
    AudioWorker(std::unique_ptr<AudioMixer> mixer, Timing timing);
    explicit AudioWorker(std::unique_ptr<AudioMixer> mixer);

    // The sound in the file at `path`; returns at once. The reading thread reads and checks the file, and
    // says in one line why it cannot be played when it cannot.
    std::shared_ptr<AudioVoice> Add(std::string path);
    // Plays the sound from its start (again, when it plays). The deadline is a GLib timeout on the calling
    // thread's default main context. When the threads cannot be started the sound is not played, and that
    // is said once for it; they are tried again at its next play.
    void Play(const std::shared_ptr<AudioVoice>& voice);
    void Stop(const std::shared_ptr<AudioVoice>& voice);
    // Stops the sound and frees its file and samples; it is not played again.
    void Remove(const std::shared_ptr<AudioVoice>& voice);

private:
    struct Deadline;
    static int OnDeadline(void* data);
    // Starts whichever thread does not run yet; false, with the system's reason, when one cannot be started.
    bool StartThreads(std::string& why);

    std::shared_ptr<AudioThread> m_thread;
    std::shared_ptr<ReadingThread> m_reader;
    Timing m_timing;
};

} // namespace fw
