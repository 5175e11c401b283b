#pragma once

#include "framework/backend/gtk/audio/AudioThread.h"
#include "framework/backend/gtk/audio/AudioVoice.h"
#include "framework/io/SoundFile.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace fw {

// Reads sound files one after another on a thread of its own, so that neither the program nor the audio
// thread waits on the file system: a file on a hung file system holds up this thread only. What it reads goes
// to the audio thread. It lives as long as the thread does.
class ReadingThread {
public:
    // Reads a sound file; may take as long as the file system does.
    using FileReader = std::function<SoundFile(const std::string& path)>;

    ReadingThread(std::shared_ptr<AudioThread> audio, FileReader reader);

    // Starts the thread unless it runs; false, with the system's reason, when it cannot be started. Files
    // posted before wait for it.
    static bool Start(const std::shared_ptr<ReadingThread>& self, std::string& why);

    void Post(std::shared_ptr<AudioVoice> voice);

private:
    [[noreturn]] void Run();
    // Reads and checks the voice's file, and says in one line why it cannot be played when it cannot.
    void Read(const std::shared_ptr<AudioVoice>& voice);

    std::shared_ptr<AudioThread> m_audio;
    FileReader m_reader;
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::shared_ptr<AudioVoice>> m_queue;
    // Only the program's thread touches this.
    bool m_started = false;
};

} // namespace fw
