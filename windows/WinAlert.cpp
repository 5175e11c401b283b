/*
 * Runs the time-up band on three timers. TimerSize repaints the message ten points larger at each
 * tick. TimerShow arms the band by setting TimeToClose. TimerDeactivate stays idle until a click
 * or Escape starts it after arming, then closes the band. Event_Paint stops TimerSize once the
 * message no longer fits, an armed band closes when it loses activation, and closing calls back
 * into the timer window.
 */
#include "windows/WinAlert.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Invoke.h"
#include "framework/gfx/Graphics.h"
#include "framework/io/Localization.h"
#include "framework/ui/Screen.h"
#include "timer/Main.h"

WinAlert::WinAlert() = default;
WinAlert::~WinAlert() = default;

void WinAlert::Layout()
{
    ApplyLayout({.width = 600,
        .height = 200,
        .frame = 2,
        .title = "",
        .closeButton = false,
        .placement = 2,
        .hasBackColor = true,
        .backColor = fw::RGB(63, 63, 63)});
}

void WinAlert::CreateControls()
{
    _CreateControls0();
}

void WinAlert::_CreateControls0()
{
    struct Row {
        fw::Timer& timer;
        const char* name;
        int period;
        int mode;
        void (WinAlert::*action)();
    };
    // Periods are in milliseconds, as TimerShow's 1750 is the 1.75 s arming delay; TimerDeactivate
    // starts with mode 0 and runs only once a click or Escape sets mode 1.
    const Row rows[] = {
        {TimerSize, "TimerSize", 2, 2, &WinAlert::TimerSize_Action},
        {TimerShow, "TimerShow", 1750, 1, &WinAlert::TimerShow_Action},
        {TimerDeactivate, "TimerDeactivate", 200, 0, &WinAlert::TimerDeactivate_Action},
    };
    for (const Row& row : rows) {
        AddTimer(row.timer, row.name);
        row.timer.SetPeriod(row.period);
        row.timer.SetMode(row.mode);
        row.timer.Action = [this, action = row.action] { (this->*action)(); };
    }
}

void WinAlert::TimerSize_Action()
{
    // From 10 at open the size goes 20, 30, and so on, with one repaint per tick, until
    // Event_Paint stops the timer.
    TextSize = TextSize + 10;
    Invalidate(true);
}

void WinAlert::TimerShow_Action()
{
    TimeToClose = true;
    Invalidate(true);
    // A band that lost activation before arming closes the moment it arms, since no later
    // Deactivate would come to close it.
    if (IsDesactived)
        Close();
}

void WinAlert::TimerDeactivate_Action()
{
    Close();
}

void WinAlert::Event_Open()
{
    Handle().Send("setAnimationBehavior:", 3);
    try {
        Handle().Send("setLevel:", 3);
        Handle().Send("setMovable:", false);
        Handle().Send("setOpaque:", false);
        SetBackColor(fw::RGB(255, 255, 255, 255));
    } catch (const fw::RuntimeException&) {
        // The band still works when it cannot float or turn see-through.
    }
    TextSize = 10;
    SetLeft(fw::Screen(0)->Left());
    SetWidth(fw::Screen(0)->Width());
    // Centres the band vertically on the main screen: a 900-pixel-high screen at top 0 and a
    // 200-pixel band give (900 − 200) / 2 + 0 = 350.
    SetTop(static_cast<int>((fw::Screen(0)->Height() - Height()) / 2.0 + fw::Screen(0)->Top()));
    IsDesactived = false;
}

bool WinAlert::Event_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    // Before arming a click does nothing; returning false leaves the click unclaimed.
    if (TimeToClose)
        TimerDeactivate.SetMode(1);
    return false;
}

void WinAlert::Event_Paint(fw::Graphics& g)
{
    const int W = g.Width();
    const int H = g.Height();

    g.SetForeColor(fw::RGB(16, 16, 16, 75));
    g.FillRect(0, 0, W, H);

    g.SetTextFont("System");
    g.SetBold(true);
    g.SetTextSize(static_cast<double>(TextSize));
    const std::string msg = Cons_Msg();
    const int sw = static_cast<int>(g.StringWidth(msg));
    const int sh = static_cast<int>(g.StringHeight(msg, W));
    const int x = static_cast<int>((W - sw) / 2.0);
    // The block is centred, then moved down by three quarters of its height: H 200 and sh 40 give
    // (200 − 40) / 2 + (40 − 10) = 110.
    const int y = static_cast<int>((H - sh) / 2.0 + (sh - sh / 4.0));
    // The dark copy at (x, y) shows as a shadow under the white copy drawn 4 pixels up and left.
    g.SetForeColor(fw::RGB(16, 16, 16, 0));
    g.DrawString(msg, x, y, 0, false);
    g.SetForeColor(fw::RGB(255, 255, 255, 0));
    g.DrawString(msg, x - 4, y - 4, 0, false);

    // The size that reached the limit stays; the message is never made smaller again.
    if (W - 120 < sw || H - 20 < sh)
        TimerSize.SetMode(0);

    if (TimeToClose) {
        g.SetBold(false);
        g.SetTextSize(14);
        const std::string hint = Cons_Close();
        const int sw2 = static_cast<int>(g.StringWidth(hint));
        const int sh2 = static_cast<int>(g.StringHeight(hint, W));
        const int x2 = static_cast<int>((W - sw2) / 2.0);
        // The hint sits at the bottom edge: H 200 and a 16-pixel line give 200 − 8 = 192, its
        // shadow offset by 2 and 1 pixels.
        const int y2 = static_cast<int>(H - sh2 / 2.0);
        g.SetForeColor(fw::RGB(16, 16, 16, 0));
        g.DrawString(hint, x2, y2, 0, false);
        g.SetForeColor(fw::RGB(255, 255, 255, 0));
        g.DrawString(hint, x2 - 2, y2 - 1, 0, false);
    }
}

void WinAlert::Event_Close()
{
    // The alarm stops even when the Dock tile cannot be drawn back (a picture missing from the bundle).
    fw::Invoke([] { fw::ImplicitInstance<Main>().SubStop(); });
    fw::ImplicitInstance<Main>().SubSoundPlay(false);
}

void WinAlert::Event_Deactivate()
{
    // An armed band closes at once; an unarmed one only records the loss for TimerShow_Action.
    if (TimeToClose)
        Close();
    IsDesactived = true;
}

void WinAlert::Event_Activate()
{
    IsDesactived = false;
}

bool WinAlert::Event_KeyDown(const std::string& key)
{
    // Every key is claimed by returning true; only Escape, character 27, after arming does
    // anything, starting the 200 ms close.
    if (key == fw::Chr(27) && TimeToClose)
        TimerDeactivate.SetMode(1);
    return true;
}

std::string WinAlert::Cons_Msg()
{
    return fw::GetLocalizedString("WinAlert.Cons_Msg", "Le temps est écoulé!");
}

std::string WinAlert::Cons_Close()
{
    return fw::GetLocalizedString("WinAlert.Cons_Close", "Cliquer pour fermer");
}
