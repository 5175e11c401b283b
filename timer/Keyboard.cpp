#include "timer/Main.h"

#include "framework/core/Text.h"
#include "framework/ui/Keyboard.h"

#include <string>

namespace {

// The typed number restarts when it has grown past what the drums can show: hhmmss with seconds shown,
// hhmm without. A number equal to the limit keeps going.
constexpr fw::Integer kLimitWithSeconds = 235959;
constexpr fw::Integer kLimitWithoutSeconds = 1000;

// A typed field lands 6 pixels past its grid position: it reads its value at once and glides back into
// place after the last key.
fw::Integer FieldOffset(double value, double largest)
{
    return fw::ToInteger(fw::Min(value, largest) * 24 + 6);
}

bool IsDigit(const std::string& key)
{
    return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

} // namespace

bool Main::Event_KeyDown(const std::string& key)
{
    if (fw::Keyboard::CommandKey() && fw::Lowercase(key) == "w") {
        Close();
        return true;
    }

    if (ZRButtonStart.Enabled() && (key == fw::Chr(3) || key == fw::Chr(13))) {
        if (ZRButtonStart.IsStarted)
            SubStop();
        else
            SubStart();
        return true;
    }

    // While a countdown runs or is paused only Space is taken; every other key goes on to the system.
    if (ZRButtonStart.IsStarted) {
        if (key != fw::Chr(32))
            return false;
        if (ZRButtonPause.IsON)
            SubResume();
        else
            SubPause();
        return true;
    }

    if (key == fw::Chr(27) || key == fw::Chr(63289)) {
        HoursScroll = -6;
        MinutesScroll = -6;
        SecondsScroll = ShowSeconds ? -6 : 0;
        KeyValue = 0;
        SubLabelTime();
        CanvasHours.Invalidate(true);
        CanvasMinutes.Invalidate(true);
        CanvasSeconds.Invalidate(true);
        TimerAdjust.Reset();
        return true;
    }

    if (IsDigit(key) || key == ".") {
        if (key == ".")
            KeyValue = KeyValue * 10;
        if (KeyValue > (ShowSeconds ? kLimitWithSeconds : kLimitWithoutSeconds))
            KeyValue = 0;
        KeyValue = fw::ToInteger(static_cast<double>(KeyValue) * 10 + fw::Val(key));

        // The last two digits are the smallest field shown, the two before them the next one, and every
        // digit before those the hours.
        const fw::Integer n = KeyValue;
        const std::string t = fw::Str(static_cast<double>(n));
        const fw::Integer length = fw::Len(t);
        if (ShowSeconds) {
            if (n < 100) {
                HoursScroll = 0;
                MinutesScroll = 0;
                SecondsScroll = FieldOffset(static_cast<double>(n), 59);
            } else if (n < 10000) {
                HoursScroll = 0;
                MinutesScroll = FieldOffset(fw::Val(fw::Left(t, length - 2)), 59);
                SecondsScroll = FieldOffset(fw::Val(fw::Right(t, 2)), 59);
            } else {
                HoursScroll = FieldOffset(fw::Val(fw::Left(t, length - 4)), 23);
                MinutesScroll = FieldOffset(fw::Val(fw::Mid(t, length - 3, 2)), 59);
                SecondsScroll = FieldOffset(fw::Val(fw::Right(t, 2)), 59);
            }
        } else {
            if (n < 100) {
                HoursScroll = 0;
                MinutesScroll = FieldOffset(static_cast<double>(n), 59);
            } else {
                HoursScroll = FieldOffset(fw::Val(fw::Left(t, length - 2)), 23);
                MinutesScroll = FieldOffset(fw::Val(fw::Right(t, 2)), 59);
            }
        }
    }

    // Any other key while idle is taken too: it changes nothing but puts off the clearing of the number.
    SubLabelTime();
    CanvasHours.Invalidate(true);
    CanvasMinutes.Invalidate(true);
    CanvasSeconds.Invalidate(true);
    TimerAdjust.Reset();
    TimerKey.Reset();
    return true;
}

void Main::TimerKey_Action(fw::Timer& sender)
{
    KeyValue = 0;
    sender.SetMode(0);
}
