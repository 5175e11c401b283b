#pragma once

#include <cstdint>
#include <functional>

namespace fw {

// A timer whose Action runs on the main loop. Mode 0 is off, 1 fires once, 2 fires every Period.
//
// Arming (Mode going from 0 to 1 or 2) schedules the first firing one Period later. Setting Mode to
// the value it already has changes nothing, so an armed timer keeps its count. After a single firing
// the Mode is 0. Reset re-arms for one firing one Period from now whatever the Mode, also after the
// timer fired or its own action set Mode 0, so a single-shot timer reset at every event of a series
// becomes a delay counted from the last event. A repeating timer is next due one Period after it was
// due, so its ticks do not drift; one that fires so late that this instant has passed is next due one Period
// after it actually fired: no bursts.
class Timer {
public:
    Timer();
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Period() const { return m_period; }
    // A new period takes effect from now on an armed timer.
    void SetPeriod(int milliseconds);
    int Mode() const { return m_mode; }
    void SetMode(int mode);
    void Reset();

    std::function<void()> Action;

    // For the loop: when the timer is next due, and the order of creation that breaks ties.
    bool IsScheduled() const { return m_scheduled; }
    int64_t DueMicros() const { return m_due; }
    uint64_t Serial() const { return m_serial; }
    // Called by the loop at the due instant.
    void Fire();

private:
    void ScheduleFromNow();

    int m_period = 1000;
    int m_mode = 0;
    bool m_scheduled = false;
    int64_t m_due = 0;
    uint64_t m_serial;
};

} // namespace fw
