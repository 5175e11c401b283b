/*
 * Reads voices' files one at a time, in the order they were posted. Post queues a voice under the
 * mutex and wakes the thread. Run takes one voice at a time and reads it outside the lock, so
 * posting never waits on the file system. Read hands the bytes to the audio thread. Start runs
 * only on the program's thread, and the running thread keeps its own shared pointer to this
 * object.
 */
#include "framework/backend/gtk/audio/ReadingThread.h"

#include "framework/backend/gtk/audio/DetachedThread.h"
#include "framework/core/Report.h"

#include <utility>

namespace fw {

ReadingThread::ReadingThread(std::shared_ptr<AudioThread> audio, FileReader reader)
    : m_audio(std::move(audio))
    , m_reader(std::move(reader))
{
}

bool ReadingThread::Start(const std::shared_ptr<ReadingThread>& self, std::string& why)
{
    if (!self->m_started)
        self->m_started = StartDetached([self] { self->Run(); }, why);
    return self->m_started;
}

void ReadingThread::Post(std::shared_ptr<AudioVoice> voice)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(voice));
    }
    m_posted.notify_one();
}

void ReadingThread::Run()
{
    for (;;) {
        std::shared_ptr<AudioVoice> voice;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The predicate covers spurious wakeups and a post that arrived before the wait began.
            m_posted.wait(lock, [&] { return !m_queue.empty(); });
            voice = std::move(m_queue.front());
            m_queue.pop_front();
        }
        Read(voice);
    }
}

void ReadingThread::Read(const std::shared_ptr<AudioVoice>& voice)
{
    SoundFile file = m_reader(voice->Name());
    if (!file.problem.empty()) {
        Report("sound " + voice->Name() + ": " + file.problem);
        // Emptied, so that a file which cannot be played still reaches the audio thread as a
        // Loaded request with no bytes.
        file.bytes.clear();
    }
    voice->m_read.store(true);
    m_audio->Post({AudioThread::Kind::Loaded, voice, 0, std::move(file.bytes), file.lengthMicros});
}

} // namespace fw
