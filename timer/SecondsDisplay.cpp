#include "timer/Main.h"

namespace {

// The window is 404 wide with the seconds drum and 48 narrower without it. It widens by 12 and narrows by
// 14 pixels per tick; near the end the last step lands on the width itself.
constexpr int kWideWidth = 404;
constexpr int kNarrowWidth = 356;
constexpr int kWidenStep = 12;
constexpr int kNarrowStep = 14;

} // namespace

void Main::SubShowSeconds(bool value)
{
    ShowSeconds = value;
    SubLabelTime();
    TimerShowSeconds.SetMode(2);
}

void Main::TimerShowSeconds_Action(fw::Timer& sender)
{
    // Each tick reads the setting anew, so a toggle while the window changes width reverses it from where
    // it stands. The seconds drum is shown only once the window is wide again and hidden before it narrows,
    // since the readout takes its place in the narrow window.
    const int w = Width();
    if (ShowSeconds) {
        if (w < kWideWidth - kWidenStep) {
            SetWidth(w + kWidenStep);
            if (Width() >= kWideWidth) {
                SetWidth(kWideWidth);
                CanvasSeconds.SetVisible(true);
                sender.SetMode(0);
            }
        } else {
            SetWidth(kWideWidth);
            CanvasSeconds.SetVisible(true);
            sender.SetMode(0);
        }
    } else {
        if (CanvasSeconds.Visible())
            CanvasSeconds.SetVisible(false);
        if (w > kNarrowWidth + kNarrowStep) {
            SetWidth(w - kNarrowStep);
            if (Width() <= kNarrowWidth) {
                SetWidth(kNarrowWidth);
                sender.SetMode(0);
            }
        } else {
            SetWidth(kNarrowWidth);
            sender.SetMode(0);
        }
    }
}
