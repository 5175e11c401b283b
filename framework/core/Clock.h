#pragma once

#include <cstdint>

namespace fw {

// The two times the program reads: the wall instant (seconds since 1970-01-01 UTC, with fractions) and a
// monotonic microsecond counter for animations and timers. Framework code reads time only through here.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double WallSeconds() const = 0;
    virtual int64_t MonotonicMicros() const = 0;
};

class SystemClock final : public Clock {
public:
    double WallSeconds() const override;
    int64_t MonotonicMicros() const override;
};

// Time that moves only when told to. The wall instant is derived afresh at every reading from the start
// instant, the monotonic counter and the sum of wall jumps, so two runs of one script read identical instants.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double wallStart = 1800000000.25)
        : m_wallStart(wallStart)
    {
    }

    double WallSeconds() const override;
    int64_t MonotonicMicros() const override { return m_micros; }

    void AdvanceTo(int64_t micros);
    // A machine that slept: the wall clock moves, the monotonic clock and the timers do not.
    void JumpWall(double seconds) { m_wallJumps += seconds; }

private:
    double m_wallStart;
    double m_wallJumps = 0;
    int64_t m_micros = 0;
};

// The installed platform's clock: the system clock on the desktop, a virtual one under the headless backend.
Clock& CurrentClock();

// The framework's microsecond counter, as the program reads it.
double Microseconds();

} // namespace fw
