#include "framework/backend/gtk/audio/AudioWorker.h"
#include "framework/backend/gtk/audio/Mp3Decoder.h"
#include "framework/backend/gtk/audio/SampleBuffer.h"
#include "framework/backend/gtk/audio/ThreadedSoundPlayer.h"
#include "framework/io/SoundFile.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// An audio device the test holds in its hand: its Open can be kept waiting (a sound server that does not
// answer), a channel ends when the test says so, and any call made while it is closed is remembered (what
// crashed SDL2_mixer, which frees its channels on close).
struct Device {
    std::mutex mutex;
    std::condition_variable released;
    bool openWaits = false;
    bool decodeFails = false;
    // Reading the file named so waits until Release: a file system that does not answer.
    std::string readWaitsFor;
    bool open = false;
    bool calledWhileClosed = false;
    int opens = 0;
    int closes = 0;
    int plays = 0;
    int decodes = 0;
    // Chunks converted and not yet freed: the samples the mixer holds.
    int liveChunks = 0;
    int nextChannel = 0;
    std::map<int, fw::AudioMixer::Chunk> channels;
    std::function<void()> wake;

    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        openWaits = false;
        readWaitsFor.clear();
        released.notify_all();
    }
    // Every file reads as ten milliseconds of sound, but the one that does not answer, and a file named
    // "Unreadable.mp3".
    fw::SoundFile Read(const std::string& path)
    {
        std::unique_lock<std::mutex> lock(mutex);
        released.wait(lock, [&] { return readWaitsFor != path; });
        if (path == "Unreadable.mp3")
            return {{}, 0, "read failed: Input/output error"};
        return {"mp3", 10000, {}};
    }
    // Every channel ends by itself, as a sound that has played to its end.
    void EndAll()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            channels.clear();
        }
        wake();
    }
    template <typename T> T Read(T Device::*field)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return this->*field;
    }
};

class FakeMixer final : public fw::AudioMixer {
public:
    explicit FakeMixer(std::shared_ptr<Device> device)
        : m_device(std::move(device))
    {
    }
    fw::DecodedSound Decode(const std::string& fileBytes) override
    {
        std::lock_guard<std::mutex> lock(m_device->mutex);
        ++m_device->decodes;
        fw::DecodedSound decoded;
        if (m_device->decodeFails) {
            decoded.problem = "not a sound that can be played: damaged";
            return decoded;
        }
        decoded.samples.Append(fileBytes.data(), fileBytes.size());
        decoded.rate = 44100;
        decoded.channels = 1;
        return decoded;
    }
    bool Open() override
    {
        std::unique_lock<std::mutex> lock(m_device->mutex);
        m_device->released.wait(lock, [&] { return !m_device->openWaits; });
        m_device->open = true;
        ++m_device->opens;
        return true;
    }
    void Close() override
    {
        std::lock_guard<std::mutex> lock(Checked());
        m_device->open = false;
        m_device->channels.clear();
        ++m_device->closes;
    }
    Chunk Convert(fw::DecodedSound sound) override
    {
        std::lock_guard<std::mutex> lock(Checked());
        ++m_device->liveChunks;
        return new fw::SampleBuffer(std::move(sound.samples));
    }
    void Free(Chunk chunk) override
    {
        std::lock_guard<std::mutex> lock(m_device->mutex);
        --m_device->liveChunks;
        delete static_cast<fw::SampleBuffer*>(chunk);
    }
    int Play(Chunk chunk) override
    {
        std::lock_guard<std::mutex> lock(Checked());
        ++m_device->plays;
        m_device->channels[m_device->nextChannel] = chunk;
        return m_device->nextChannel++;
    }
    void Halt(int channel) override
    {
        {
            std::lock_guard<std::mutex> lock(Checked());
            m_device->channels.erase(channel);
        }
        m_device->wake();
    }
    bool Plays(int channel, Chunk chunk) override
    {
        std::lock_guard<std::mutex> lock(Checked());
        auto found = m_device->channels.find(channel);
        return found != m_device->channels.end() && found->second == chunk;
    }
    void OnChannelEnd(std::function<void()> wake) override { m_device->wake = std::move(wake); }

private:
    std::mutex& Checked()
    {
        std::lock_guard<std::mutex> lock(m_device->mutex);
        if (!m_device->open)
            m_device->calledWhileClosed = true;
        return m_device->mutex;
    }

    std::shared_ptr<Device> m_device;
};

// Runs the default main context (where the ready deadline fires) until the condition holds or 5 s passed.
bool Eventually(const std::function<bool()>& condition)
{
    auto until = std::chrono::steady_clock::now() + 5s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        while (g_main_context_iteration(nullptr, FALSE)) { }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Ten milliseconds of sound, a 50 ms deadline, the device closed after 20 quiet milliseconds.
constexpr fw::AudioWorker::Timing kQuick {50, 20, 2000};

struct Rig {
    std::shared_ptr<Device> device = std::make_shared<Device>();
    fw::AudioWorker worker;
    explicit Rig(fw::AudioWorker::Timing timing = kQuick)
        : worker(std::make_unique<FakeMixer>(device), timing,
            [device = device](const std::string& path) { return device->Read(path); })
    {
    }
};

} // namespace

TEST(DesktopAudio, ASoundThatEndedByItselfCanBeStoppedAskedAndReplayedOnceTheDeviceClosed)
{
    Rig rig;
    auto voice = rig.worker.Add("Alarm.mp3");
    rig.worker.Play(voice);
    EXPECT_TRUE(voice->IsPlaying());
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::plays) == 1; }));

    rig.device->EndAll();
    ASSERT_TRUE(Eventually([&] { return !voice->IsPlaying(); }));
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::closes) == 1; }));

    rig.worker.Stop(voice);
    EXPECT_FALSE(voice->IsPlaying());
    rig.worker.Play(voice);
    EXPECT_TRUE(voice->IsPlaying());
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::plays) == 2; }));
    EXPECT_EQ(rig.device->Read(&Device::opens), 2);
    EXPECT_TRUE(voice->IsPlaying());
    rig.worker.Stop(voice);
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::closes) == 2; }));
    EXPECT_FALSE(rig.device->Read(&Device::calledWhileClosed));
}

TEST(DesktopAudio, APlayTheAudioSystemNeverStartsIsGivenUpWithOneLineAndNothingWaits)
{
    Rig rig;
    rig.device->openWaits = true;
    auto voice = rig.worker.Add("Alarm.mp3");
    testing::internal::CaptureStderr();
    rig.worker.Play(voice);
    EXPECT_TRUE(voice->IsPlaying());
    bool givenUp = Eventually([&] { return !voice->IsPlaying(); });
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(givenUp);
    EXPECT_NE(said.find("Alarm.mp3: the audio system did not start it within 50 ms; given up\n"), std::string::npos)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // Asked again while the device still does not answer: only the latest request may play, and not a stopped
    // one.
    rig.worker.Play(voice);
    rig.worker.Stop(voice);
    EXPECT_FALSE(voice->IsPlaying());
    auto later = rig.worker.Add("Click.mp3");
    rig.worker.Play(later);
    rig.device->Release();
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::plays) == 1; }));
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(later->IsPlaying());
    EXPECT_FALSE(rig.device->Read(&Device::calledWhileClosed));
}

TEST(DesktopAudio, OnlyTheLatestRequestPlays)
{
    struct Case {
        const char* name;
        std::function<void(fw::AudioWorker&, const std::shared_ptr<fw::AudioVoice>&)> requests;
        int plays;
        bool playing;
    };
    const Case cases[] = {
        {"play, stop", [](auto& w, auto& v) { w.Play(v), w.Stop(v); }, 0, false},
        {"play, stop, play", [](auto& w, auto& v) { w.Play(v), w.Stop(v), w.Play(v); }, 1, true},
        {"play, play", [](auto& w, auto& v) { w.Play(v), w.Play(v); }, 1, true},
        {"stop alone", [](auto& w, auto& v) { w.Stop(v); }, 0, false},
    };
    for (const Case& c : cases) {
        Rig rig({5000, 20, 2000});
        rig.device->openWaits = true;
        auto voice = rig.worker.Add("Alarm.mp3");
        c.requests(rig.worker, voice);
        // A sound asked for after them shows when the audio thread has gone through them all.
        auto marker = rig.worker.Add("Click.mp3");
        rig.worker.Play(marker);
        rig.device->Release();
        ASSERT_TRUE(Eventually([&] { return marker->IsPlaying() && rig.device->Read(&Device::plays) >= 1; })) << c.name;
        ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::plays) == c.plays + 1; })) << c.name;
        EXPECT_EQ(voice->IsPlaying(), c.playing) << c.name;
    }
}

TEST(DesktopAudio, ASoundThatCannotBePlayedIsToldOnceWithItsReasonAndNeverPlays)
{
    struct Case {
        const char* file;
        bool decodeFails;
        const char* said;
    };
    const Case cases[] = {
        {"Unreadable.mp3", false, "sound Unreadable.mp3: read failed: Input/output error\n"},
        {"Broken.mp3", true, "sound Broken.mp3: not a sound that can be played: damaged\n"},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.device->decodeFails = c.decodeFails;
        testing::internal::CaptureStderr();
        auto voice = rig.worker.Add(c.file);
        rig.worker.Play(voice);
        bool ended = Eventually([&] { return !voice->IsPlaying(); });
        rig.worker.Play(voice);
        bool endedAgain = Eventually([&] { return !voice->IsPlaying(); });
        std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ended && endedAgain) << c.file;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(rig.device->Read(&Device::plays), 0) << c.file;
        EXPECT_EQ(rig.device->Read(&Device::opens), 0)
            << c.file << ": no device is opened for a sound that cannot play";
    }
}

TEST(DesktopAudio, ASoundWhoseEndIsNeverAnnouncedStopsCountingAsPlayingAfterItsLength)
{
    // A device gone under a playing sound: its channel never ends, and the end is never announced.
    Rig rig({50, 20, 30});
    auto voice = rig.worker.Add("Alarm.mp3");
    rig.worker.Play(voice);
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::plays) == 1; }));
    ASSERT_TRUE(Eventually([&] { return !voice->IsPlaying(); }));
    EXPECT_TRUE(rig.device->Read(&Device::channels).empty());
}

TEST(DesktopAudio, AFileThatDoesNotAnswerHoldsNeitherTheProgramNorOtherSounds)
{
    Rig rig;
    rig.device->readWaitsFor = "Alarm.mp3";
    auto click = rig.worker.Add("Click.mp3");
    auto alarm = rig.worker.Add("Alarm.mp3");
    testing::internal::CaptureStderr();
    rig.worker.Play(alarm);
    EXPECT_TRUE(alarm->IsPlaying());
    bool givenUp = Eventually([&] { return !alarm->IsPlaying(); });
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(givenUp);
    EXPECT_NE(said.find("sound Alarm.mp3: its file could not be read within 50 ms; given up (the file system does "
                        "not answer)\n"),
        std::string::npos)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // The audio thread is not held by the read: a sound read before still plays.
    rig.worker.Play(click);
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::plays) == 1; }));
    EXPECT_EQ(rig.device->Read(&Device::plays), 1) << "the given-up alarm never starts";

    // Once the file system answers, the alarm plays when asked again.
    rig.device->Release();
    rig.worker.Play(alarm);
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::plays) == 2; }));
    EXPECT_TRUE(alarm->IsPlaying());
}

TEST(DesktopAudio, APlayGivenUpWhileTheDeviceOpenedIsNeverStarted)
{
    Rig rig;
    auto voice = rig.worker.Add("Alarm.mp3");
    // Read before the device is asked for, so that only the open holds the play.
    rig.worker.Stop(voice);
    rig.device->openWaits = true;
    testing::internal::CaptureStderr();
    rig.worker.Play(voice);
    bool givenUp = Eventually([&] { return !voice->IsPlaying(); });
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(givenUp);
    rig.device->Release();
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::opens) == 1; }));
    // Whatever the audio thread does next happens within the quiet time that closes the device.
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::closes) == 1; }));
    EXPECT_EQ(rig.device->Read(&Device::plays), 0);
    EXPECT_FALSE(voice->IsPlaying());
}

// The real mixer on SDL's silent driver: the sequence that reached a closed mixer before.
TEST(DesktopAudio, TheRealMixerSurvivesASoundThatEndedBeforeTheDeviceClosed)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fw::ThreadedSoundPlayer player;
    auto click = player.Load(std::string(OSTREL_TEST_BUNDLE) + "/Resources/Click.mp3");
    ASSERT_TRUE(click);
    click->Play();
    ASSERT_TRUE(Eventually([&] { return !click->IsPlaying(); }));
    // The device closes a moment after the end.
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(click->IsPlaying());
    click->Stop();
    click->Play();
    EXPECT_TRUE(click->IsPlaying());
    ASSERT_TRUE(Eventually([&] { return !click->IsPlaying(); }));

    // A picture where a sound should be: one line with the reason, and it never plays.
    testing::internal::CaptureStderr();
    auto picture = player.Load(std::string(OSTREL_TEST_BUNDLE) + "/Resources/PicTimer.png");
    ASSERT_TRUE(picture);
    picture->Play();
    bool ended = Eventually([&] { return !picture->IsPlaying(); });
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_NE(said.find("PicTimer.png: not a sound that can be played: no MPEG audio in it\n"), std::string::npos)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// The decoder is quiet: bit rot in a sound costs at most the program's own line, never a report of each bad
// frame from the decoder on the standard error.
TEST(DesktopAudio, TheMp3DecoderSaysNothingOfItsOwnAboutADamagedSound)
{
    fw::SoundFile alarm = fw::ReadSoundFile(std::string(OSTREL_TEST_BUNDLE) + "/Resources/Alarm.mp3");
    ASSERT_EQ(alarm.problem, "");
    std::string rotten = alarm.bytes;
    uint32_t seed = 1;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245 + 12345;
        size_t at = 1000 + (seed >> 8) % (rotten.size() - 1000);
        rotten[at] = static_cast<char>(rotten[at] ^ (1 << (seed % 8)));
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"whole", alarm.bytes},
        {"bit rot", rotten},
        {"cut short", alarm.bytes.substr(0, alarm.bytes.size() / 3)},
        {"only its first frame's header", alarm.bytes.substr(0, 4)},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        fw::DecodedSound decoded = fw::DecodeMp3(c.bytes);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        EXPECT_TRUE(!decoded.samples.Empty() || !decoded.problem.empty()) << c.what;
    }
    fw::DecodedSound whole = fw::DecodeMp3(alarm.bytes);
    EXPECT_EQ(whole.problem, "");
    EXPECT_EQ(whole.rate, 44100);
    EXPECT_EQ(whole.channels, 1);
    // Two bytes a sample, one channel: its playing time in samples, give or take the decoder's padding.
    EXPECT_NEAR(static_cast<double>(whole.samples.Size()) / (2.0 * 44100), alarm.lengthMicros / 1e6, 0.1);
}

// A day of sounds costs the memory of the sound that plays: samples are decoded when a sound is asked for and
// given back when it has ended, was stopped or was removed; a sound asked again while it plays starts over on
// the samples it has.
TEST(DesktopAudio, OnlyASoundThatPlaysHoldsSamples)
{
    // A deadline no start misses on a loaded machine: a play given up would free its samples for that reason.
    Rig rig({5000, 20, 2000});
    auto alarm = rig.worker.Add("Alarm.mp3");
    auto bell = rig.worker.Add("Bell.mp3");

    rig.worker.Play(alarm);
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::plays) == 1; }));
    EXPECT_EQ(rig.device->Read(&Device::liveChunks), 1);
    rig.worker.Play(alarm);
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::plays) == 2; }));
    EXPECT_EQ(rig.device->Read(&Device::decodes), 1) << "asked again while it plays";
    EXPECT_EQ(rig.device->Read(&Device::liveChunks), 1);

    rig.device->EndAll();
    ASSERT_TRUE(Eventually([&] { return !alarm->IsPlaying(); }));
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::liveChunks) == 0; })) << "ended";

    rig.worker.Play(bell);
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::plays) == 3; }));
    rig.worker.Stop(bell);
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::liveChunks) == 0; })) << "stopped";

    rig.worker.Play(alarm);
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::plays) == 4; }));
    EXPECT_EQ(rig.device->Read(&Device::decodes), 3) << "decoded again from the file's bytes it kept";
    rig.worker.Remove(alarm);
    ASSERT_TRUE(Eventually([&] { return rig.device->Read(&Device::liveChunks) == 0; })) << "removed";
    EXPECT_FALSE(rig.device->Read(&Device::calledWhileClosed));
}

// Samples grow in their own mapping as the decoder writes them: what was written stays, however the mapping
// moves.
TEST(DesktopAudio, SamplesKeepWhatWasWrittenAsTheyGrow)
{
    const size_t sizes[] = {0, 1, 4095, 4096, 4097, 1 << 20, 3 << 20};
    fw::SampleBuffer samples;
    std::string expected;
    for (size_t size : sizes) {
        std::string piece(size, '\0');
        for (size_t i = 0; i < size; ++i)
            piece[i] = static_cast<char>((expected.size() + i) * 7919 % 251);
        ASSERT_TRUE(samples.Append(piece.data(), piece.size())) << size;
        expected += piece;
        ASSERT_EQ(samples.Size(), expected.size());
        ASSERT_GE(samples.Capacity(), samples.Size());
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(samples.Data()), samples.Size()), expected) << size;
    }
    // The moved-from buffer must not give back the pages it handed on.
    fw::SampleBuffer moved(std::move(samples));
    EXPECT_EQ(moved.Size(), expected.size());
    samples = std::move(moved);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(samples.Data()), samples.Size()), expected);
}
