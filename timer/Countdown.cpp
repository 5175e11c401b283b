#include "timer/Main.h"

#include "framework/core/Clock.h"
#include "framework/core/Invoke.h"
#include "framework/core/Text.h"
#include "shell/resources/ResourceCatalog.h"
#include "windows/WinAlert.h"

namespace {

// The set duration in seconds. The drums cannot go past 23:59:59, but the configuration file and the command
// line can bring any value, so the sum saturates instead of overflowing.
fw::Integer DurationSeconds(fw::Integer hours, fw::Integer minutes, fw::Integer seconds)
{
    return fw::ToInteger(
        static_cast<double>(hours) * 3600 + static_cast<double>(minutes) * 60 + static_cast<double>(seconds));
}

} // namespace

// The countdown's instants are boot-time seconds, not dates: a clock set forward or back while a countdown
// runs must not ring it early or late, and the time a machine sleeps still counts.
void Main::SubStart()
{
    const double now = fw::BootSeconds();
    IsTime = now;
    ZRButtonStart.IsStarted = true;
    ZRButtonStart.Invalidate(true);
    // The window's own paint draws the highlight behind the drums only while idle.
    Invalidate(true);
    ZRButtonPause.IsON = false;
    TimerValue = DurationSeconds(SetHours, SetMinutes, ShowSeconds ? SetSeconds : 0);
    // The end instant is one second short of start + duration, taken from the same clock reading as IsTime.
    StopTime = (now + static_cast<double>(TimerValue)) - 1;
    TimerTime.SetMode(2);
    SubShowTime(true);
    KeyValue = 0;
    SubDockIcon();
}

void Main::SubStop()
{
    ZRButtonStart.IsStarted = false;
    ZRButtonStart.Invalidate(true);
    // The highlight comes back at once when the running display had not begun to slide in.
    Invalidate(true);
    TimerTime.SetMode(0);
    SubShowTime(false);
    KeyValue = 0;
    ShowPlainDockTile();
}

void Main::SubPause()
{
    ZRButtonPause.IsON = true;
    // IsTime is the instant of the latest tick, start or resume: the clock is not read again here.
    TimerValue = fw::ToInteger(StopTime - IsTime);
    TimerTime.SetMode(0);
    ZRButtonPause.Invalidate(true);
    CanvasShow.Invalidate(true);
    Invalidate(true);
    SubDockIcon();
}

void Main::SubResume()
{
    IsTime = fw::BootSeconds();
    ZRButtonPause.IsON = false;
    ZRButtonStart.IsStarted = true;
    ZRButtonStart.Invalidate(true);
    StopTime = static_cast<double>(TimerValue) + IsTime;
    TimerTime.SetMode(2);
    ZRButtonPause.Invalidate(true);
    CanvasShow.Invalidate(true);
    Invalidate(true);
    SubDockIcon();
}

void Main::TimerTime_Action(fw::Timer& sender)
{
    IsTime = fw::BootSeconds();
    if (ZRButtonPause.IsON)
        StopTime = static_cast<double>(TimerValue) + IsTime;

    if (TimerValue == 0 || IsTime >= StopTime) {
        sender.SetMode(0);
        TimerValue = 0;
        CanvasShow.Invalidate(true);
        // A step that fails (a sound or picture missing from the bundle, a broken script) is handed to the
        // application like any failed handler, and the time-up goes on: the band must show whatever is broken.
        fw::Invoke([] { fw::ImplicitInstance<Main>().Show(); });
        fw::Invoke([] { Activate(); });
        fw::Invoke([this] { SubDockIcon(); });
        ZRButtonPause.SetVisible(false);
        fw::Invoke([this] { SubSoundPlay(true); });
        // The band's Close runs SubStop and SubSoundPlay(false) before ShowModal returns.
        fw::ImplicitInstance<WinAlert>().ShowModal();
        ZRButtonStart.IsStarted = false;
        ZRButtonStart.Invalidate(true);
        // The slide clock is not restarted: the next slide tick re-applies the end state of the direction.
        TimerShow.SetMode(2);
    } else {
        TimerValue = TimerValue - 1;
    }

    // Late ticks, or a machine that slept, leave the count above the real remaining time; it is lowered
    // to that time when it lags by more than two seconds, never raised.
    if (static_cast<double>(TimerValue) - 2 > StopTime - IsTime)
        TimerValue = fw::ToInteger(StopTime - IsTime);
    TimerValue = fw::Max<fw::Integer>(0, TimerValue);
    CanvasShow.Invalidate(true);
    SubDockIcon();
}

void Main::ZRButtonStart_Open(fw::Canvas& sender)
{
    sender.SetBackdrop(nullptr);
}

void Main::ZRButtonStart_Start(ZRButtonSS&)
{
    SubStart();
}

void Main::ZRButtonStart_Stop(ZRButtonSS&)
{
    SubStop();
}

void Main::ZRButtonPause_Action(ZROption& sender)
{
    if (sender.IsON)
        SubPause();
    else
        SubResume();
}
