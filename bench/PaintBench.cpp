// Full repaints, headless: the timer window idle and while it counts down, and a 1920x200 time-is-up band
// with its message grown to full size and its hint shown.

#include "framework/backend/headless/Harness.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "tests/support/ProgramRun.h"
#include "timer/Main.h"
#include "windows/WinAlert.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<ProgramRun> StartedProgram(std::vector<fw::ScreenArea> screens = {})
{
    ProgramOptions options;
    options.screens = std::move(screens);
    auto run = std::make_unique<ProgramRun>(options);
    if (!run->Start())
        return nullptr;
    return run;
}

void Repaint(benchmark::State& state, fw::Window& window)
{
    for (auto _ : state) {
        window.Invalidate(true);
        fw::Internal(window).PaintNow(true);
    }
}

void BM_TimerWindowIdle(benchmark::State& state)
{
    auto program = StartedProgram();
    Main* main = fw::WindowRegistry::Find<Main>();
    if (!program || !main) {
        state.SkipWithError("the program did not start");
        return;
    }
    main->SecondsScroll = fw::Integer {5} * 24;
    main->MinutesScroll = fw::Integer {12} * 24;
    main->SubLabelTime();
    program->Harness().Advance(500);
    Repaint(state, *main);
}
BENCHMARK(BM_TimerWindowIdle)->Unit(benchmark::kMicrosecond);

void BM_TimerWindowRunning(benchmark::State& state)
{
    auto program = StartedProgram();
    Main* main = fw::WindowRegistry::Find<Main>();
    if (!program || !main) {
        state.SkipWithError("the program did not start");
        return;
    }
    main->MinutesScroll = fw::Integer {25} * 24;
    main->SubLabelTime();
    main->SubStart();
    // Past the slide, with a few ticks counted.
    program->Harness().Advance(3500);
    Repaint(state, *main);
}
BENCHMARK(BM_TimerWindowRunning)->Unit(benchmark::kMicrosecond);

void BM_AlertBand(benchmark::State& state)
{
    auto program = StartedProgram({fw::ScreenArea {0, 0, 1920, 1080, 0, 27, 1920, 1053}});
    if (!program) {
        state.SkipWithError("the program did not start");
        return;
    }
    auto& band = fw::ImplicitInstance<WinAlert>();
    // Grown to its final size and armed, so that the hint is drawn too.
    program->Harness().Advance(2000);
    if (band.Width() != 1920 || band.Height() != 200 || !band.TimeToClose) {
        state.SkipWithError("the band is not a 1920x200 armed band");
        return;
    }
    Repaint(state, band);
}
BENCHMARK(BM_AlertBand)->Unit(benchmark::kMicrosecond);

} // namespace
