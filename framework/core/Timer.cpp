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
        ScheduleFromNow();
    } else {
        m_mode = 0;
        m_scheduled = false;
    }
    if (Action)
        Invoke(Action);
}

} // namespace fw
