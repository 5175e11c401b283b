#include "framework/core/EventLoop.h"

#include "framework/core/Assert.h"
#include "framework/core/Platform.h"
#include "framework/core/Timer.h"

#include <algorithm>

namespace fw {

EventLoop& EventLoop::Instance()
{
    static EventLoop loop;
    return loop;
}

void EventLoop::Run()
{
    RunNested([] { return false; });
}

void EventLoop::RunNested(const std::function<bool()>& done)
{
    LoopDriver& driver = CurrentPlatform().Loop();
    if (m_quit)
        return;
    ++m_depth;
    driver.RunUntil([&] { return m_quit || done(); });
    --m_depth;
}

Timer* EventLoop::NextDue() const
{
    Timer* best = nullptr;
    for (Timer* t : m_timers) {
        if (!t->IsScheduled())
            continue;
        if (!best || t->DueMicros() < best->DueMicros()
            || (t->DueMicros() == best->DueMicros() && t->Serial() < best->Serial()))
            best = t;
    }
    return best;
}

std::optional<int64_t> EventLoop::NextDueMicros() const
{
    if (Timer* t = NextDue())
        return t->DueMicros();
    return std::nullopt;
}

bool EventLoop::FireNextDue(int64_t now)
{
    Timer* t = NextDue();
    if (!t || t->DueMicros() > now)
        return false;
    t->Fire();
    return true;
}

void EventLoop::FireAllDue(int64_t now)
{
    // A repeating timer with period 0 would be due again at once; firing each timer at most once per
    // batch keeps such a timer from starving the loop.
    std::vector<uint64_t> fired;
    while (Timer* t = NextDue()) {
        if (t->DueMicros() > now)
            break;
        if (std::find(fired.begin(), fired.end(), t->Serial()) != fired.end())
            break;
        fired.push_back(t->Serial());
        t->Fire();
    }
}

void EventLoop::AfterDispatch()
{
    for (auto& work : m_afterDispatch)
        work();
}

void EventLoop::Register(Timer* timer)
{
    m_timers.push_back(timer);
}

void EventLoop::Unregister(Timer* timer)
{
    auto it = std::find(m_timers.begin(), m_timers.end(), timer);
    FW_ASSERT(it != m_timers.end(), "timer unregistered twice");
    m_timers.erase(it);
    TimersChanged();
}

void EventLoop::TimersChanged()
{
    // Timers also go away after the backend has (objects destroyed at exit): then no one is waiting.
    if (HasPlatform())
        CurrentPlatform().Loop().TimersChanged();
}

} // namespace fw
