// The cost of starting a sound on the desktop, now that a sound is decoded when it plays: decoding the
// longest of the bundle's sounds, and the time from a play request to the mixer's start, on SDL's silent
// driver with the device open. The floor is the same request for a sound of one sample, which costs the
// threads' hand-off alone.

#include "framework/backend/gtk/audio/AudioWorker.h"
#include "framework/backend/gtk/audio/Mp3Decoder.h"
#include "framework/backend/gtk/audio/SdlMixer.h"
#include "framework/io/SoundFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const std::string kLongestSound = std::string(OSTREL_TEST_BUNDLE) + "/Resources/Bell Tower.mp3";

// The real mixer, with the moment each play started; `tiny` decodes every sound as one sample.
class TimedMixer final : public fw::AudioMixer {
public:
    TimedMixer(std::atomic<int64_t>& started, bool tiny)
        : m_started(started)
        , m_tiny(tiny)
    {
    }
    fw::DecodedSound Decode(const std::string& fileBytes) override
    {
        if (!m_tiny)
            return m_mixer.Decode(fileBytes);
        fw::DecodedSound one;
        const short silence = 0;
        one.samples.Append(&silence, sizeof silence);
        one.rate = 44100;
        one.channels = 1;
        return one;
    }
    bool Open() override { return m_mixer.Open(); }
    void Close() override { m_mixer.Close(); }
    Chunk Convert(fw::DecodedSound sound) override { return m_mixer.Convert(std::move(sound)); }
    void Free(Chunk chunk) override { m_mixer.Free(chunk); }
    int Play(Chunk chunk) override
    {
        int channel = m_mixer.Play(chunk);
        m_started = Clock::now().time_since_epoch().count();
        return channel;
    }
    void Halt(int channel) override { m_mixer.Halt(channel); }
    bool Plays(int channel, Chunk chunk) override { return m_mixer.Plays(channel, chunk); }
    void OnChannelEnd(std::function<void()> wake) override { m_mixer.OnChannelEnd(std::move(wake)); }

private:
    fw::SdlMixer m_mixer;
    std::atomic<int64_t>& m_started;
    bool m_tiny;
};

void PlayToStart(benchmark::State& state, bool tiny)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::atomic<int64_t> started {0};
    // The device stays open between requests: what is measured is a sound's own start.
    fw::AudioWorker worker(std::make_unique<TimedMixer>(started, tiny), {3000, 60000, 2000});
    auto voice = worker.Add(kLongestSound);
    // The file read and the device opened before the first measure.
    worker.Play(voice);
    while (started.load() == 0)
        std::this_thread::yield();
    worker.Stop(voice);
    for (auto _ : state) {
        started = 0;
        auto asked = Clock::now();
        worker.Play(voice);
        while (started.load() == 0)
            std::this_thread::yield();
        state.SetIterationTime(
            std::chrono::duration<double>(Clock::time_point(Clock::duration(started.load())) - asked).count());
        worker.Stop(voice);
    }
}

void BM_PlayToMixerStartLongestSound(benchmark::State& state)
{
    PlayToStart(state, false);
}

void BM_PlayToMixerStartFloor(benchmark::State& state)
{
    PlayToStart(state, true);
}

void BM_DecodeLongestSound(benchmark::State& state)
{
    fw::SoundFile file = fw::ReadSoundFile(kLongestSound);
    if (!file.problem.empty()) {
        state.SkipWithError(file.problem.c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(fw::DecodeMp3(file.bytes));
}

double Min(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

double Max(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

// Every figure as the minimum, median and maximum of five runs, in milliseconds.
void FiveRunsWithTheirSpread(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ComputeStatistics("min", Min)
        ->ComputeStatistics("max", Max)
        ->ReportAggregatesOnly();
}

} // namespace

BENCHMARK(BM_DecodeLongestSound)->Apply(FiveRunsWithTheirSpread);
BENCHMARK(BM_PlayToMixerStartFloor)->UseManualTime()->Iterations(20)->Apply(FiveRunsWithTheirSpread);
BENCHMARK(BM_PlayToMixerStartLongestSound)->UseManualTime()->Iterations(20)->Apply(FiveRunsWithTheirSpread);
