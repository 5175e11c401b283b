#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace fw {

class Timer;

// What a backend provides to run the loop (the platform's Loop): wait for input and timer deadlines,
// dispatch them, and call EventLoop::AfterDispatch after each batch. The headless driver moves a virtual
// clock instead of waiting.
class LoopDriver {
public:
    virtual ~LoopDriver() = default;
    // Runs until done() is true or the loop has been asked to quit.
    virtual void RunUntil(const std::function<bool()>& done) = 0;
    // The earliest timer deadline may have changed.
    virtual void TimersChanged() { }
};

// The one event loop of the process, on the main thread.
class EventLoop {
public:
    static EventLoop& Instance();

    // Runs until Quit, driven by the installed platform.
    void Run();
    // A nested loop (modal windows, popups): runs until done() is true or the application quits.
    void RunNested(const std::function<bool()>& done);
    int NestingDepth() const { return m_depth; }

    void Quit() { m_quit = true; }
    bool QuitRequested() const { return m_quit; }
    // For harnesses that start a new program run in the same process.
    void ResetQuit() { m_quit = false; }

    // Timers, for the drivers: the earliest deadline, and firing what is due.
    std::optional<int64_t> NextDueMicros() const;
    // Fires the one timer due first, if it is due at or before `now`. Returns whether one fired.
    bool FireNextDue(int64_t now);
    // Fires every timer due at or before `now`, in due order, ties in creation order.
    void FireAllDue(int64_t now);

    // Work that runs after every dispatched event or timer batch (the coalesced repaint).
    void AddAfterDispatch(std::function<void()> work) { m_afterDispatch.push_back(std::move(work)); }
    void ClearAfterDispatch() { m_afterDispatch.clear(); }
    void AfterDispatch();

    // For Timer.
    void Register(Timer* timer);
    void Unregister(Timer* timer);
    void TimersChanged();

private:
    Timer* NextDue() const;

    std::vector<Timer*> m_timers;
    std::vector<std::function<void()>> m_afterDispatch;
    bool m_quit = false;
    int m_depth = 0;
};

} // namespace fw
