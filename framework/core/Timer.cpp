#include "framework/core/Timer.h"

#include "framework/core/Clock.h"
#include "framework/core/EventLoop.h"
#include "framework/core/Invoke.h"

#include <algorithm>

namespace fw {

namespace {
uint64_t g_nextSerial = 0;
}

Timer::Timer()
    : m_serial(g_nextSerial++)
{
    EventLoop::Instance().Register(this);
}

Timer::~Timer()
{
    EventLoop::Instance().Unregister(this);
}

void Timer::ScheduleFromNow()
{
    m_due = CurrentClock().MonotonicMicros() + static_cast<int64_t>(std::max(m_period, 0)) * 1000;
    m_scheduled = true;
    EventLoop::Instance().TimersChanged();
}

void Timer::SetPeriod(int milliseconds)
{
    m_period = milliseconds;
    if (m_scheduled)
        ScheduleFromNow();
}

void Timer::SetMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    if (m_mode == 0) {
        m_scheduled = false;
        EventLoop::Instance().TimersChanged();
    } else {
        ScheduleFromNow();
    }
}

void Timer::Reset()
{
    if (m_mode == 0)
        m_mode = 1;
    ScheduleFromNow();
}

void Timer::Fire()
{
    if (!m_scheduled)
        return;
    if (m_mode == 2) {
        // Counted from the instant it was due, so that the time the loop took to get here does not add up
        // tick after tick; a tick so late that the next one is already due is counted from now instead.
        int64_t now = CurrentClock().MonotonicMicros();
        int64_t next = m_due + static_cast<int64_t>(std::max(m_period, 0)) * 1000;
        if (next <= now) {
            ScheduleFromNow();
        } else {
            m_due = next;
            EventLoop::Instance().TimersChanged();
        }
    } else {
        m_mode = 0;
        m_scheduled = false;
    }
    if (Action)
        Invoke(Action);
}

} // namespace fw
