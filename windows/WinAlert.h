#pragma once

#include "framework/core/Text.h"
#include "framework/core/Timer.h"
#include "framework/ui/Window.h"

#include <string>

namespace fw {
class Graphics;
}

// The time-is-up band: an undecorated, see-through window across the full width of the main screen that
// carries a growing message. It arms 1.75 s after it was made; from then on a click or Escape closes it
// 200 ms later and a switch to another application closes it at once. Closing it ends the time-up of the
// timer window (countdown stopped, alarm silenced). Each time-up makes a new band.
class WinAlert : public fw::Window {
public:
    WinAlert();
    ~WinAlert() override;

    // Point size of the message: 10 at open, 10 more at every growth tick until it no longer fits.
    fw::Integer TextSize = 0;
    // Armed: the hint shows and a click, Escape or a switch away closes the band. Never cleared.
    bool TimeToClose = false;
    // The band is not the active window.
    bool IsDesactived = false;

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    // The timers, in creation order. Each member is the control's accessor; _CreateControls0 adds them to
    // the window with their layout values and hooks their actions.
    fw::Timer TimerSize;
    fw::Timer TimerShow;
    fw::Timer TimerDeactivate;

    void TimerSize_Action();
    void TimerShow_Action();
    void TimerDeactivate_Action();

    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_Paint(fw::Graphics& g) override;
    void Event_Close() override;
    void Event_Deactivate() override;
    void Event_Activate() override;
    bool Event_KeyDown(const std::string& key) override;

    static std::string Cons_Msg();
    static std::string Cons_Close();
};
