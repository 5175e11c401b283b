#pragma once

#include <cstdint>

namespace fw {

// The three times the program reads: the wall instant (seconds since 1970-01-01 UTC, with fractions), a
// monotonic microsecond counter for animations and timers, and elapsed seconds that go on while the machine
// sleeps but ignore the wall clock being set (boot time). Framework code reads time only through here.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double WallSeconds() const = 0;
    virtual int64_t MonotonicMicros() const = 0;
    // Only differences of two readings mean anything; the origin is the clock's own.
    virtual double BootSeconds() const = 0;
};

class SystemClock final : public Clock {
public:
    double WallSeconds() const override;
    int64_t MonotonicMicros() const override;
    double BootSeconds() const override;
};

// Time that moves only when told to. The wall instant is derived afresh at every reading from the start
// instant, the monotonic counter and the sum of wall jumps, so two runs of one script read identical instants.
// Boot time starts at the same instant and moves the same way, except for steps of a clock that was set, so
// that until one is made it reads exactly what the wall clock reads.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double wallStart = 1800000000.25)
        : m_wallStart(wallStart)
    {
    }

    double WallSeconds() const override;
    int64_t MonotonicMicros() const override { return m_micros; }
    double BootSeconds() const override;

    void AdvanceTo(int64_t micros);
    // A machine that slept: the wall clock and boot time move, the monotonic clock and the timers do not.
    void JumpWall(double seconds)
    {
        m_wallJumps += seconds;
        m_sleeps += seconds;
    }
    // A wall clock that was set: only the wall clock moves.
    void StepWall(double seconds) { m_wallJumps += seconds; }

private:
    double m_wallStart;
    // Sleeps and steps together, and the sleeps alone: each summed in the order they came.
    double m_wallJumps = 0;
    double m_sleeps = 0;
    int64_t m_micros = 0;
};

// The installed platform's clock: the system clock on the desktop, a virtual one under the headless backend.
Clock& CurrentClock();

// The framework's microsecond counter, as the program reads it.
double Microseconds();

// Seconds of the installed clock's boot time: what measures a span that must neither stop while the machine
// sleeps nor jump when the wall clock is set (a countdown).
double BootSeconds();

} // namespace fw
