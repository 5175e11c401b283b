#include "timer/Main.h"

#include "framework/core/Clock.h"
#include "framework/core/Text.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Graphics.h"
#include "shell/resources/ResourceCatalog.h"

#include <climits>
#include <string>

namespace {

constexpr double kSlideMilliseconds = 200;

// A slide that is resumed long after it began computes a distance beyond any coordinate; it saturates
// instead of wrapping, so the end test still sees it past the end.
int Coordinate(fw::Integer value)
{
    return static_cast<int>(fw::Max<fw::Integer>(INT_MIN, fw::Min<fw::Integer>(INT_MAX, value)));
}

std::string Two(fw::Integer n)
{
    return fw::Format(static_cast<double>(n), "00");
}

} // namespace

void Main::SubShowTime(bool show)
{
    if (show && CanvasShow.Left() <= 0)
        return;
    tmStart = fw::Microseconds() / 1000;
    TimerShow.SetMode(2);
}

void Main::TimerShow_Action(fw::Timer& sender)
{
    // The slide is driven by the time since it began, not by the number of ticks, so late ticks do not
    // slow it down. The direction is read afresh at every tick.
    const double elapsed = fw::Microseconds() / 1000 - tmStart;
    const int x = ZRButtonStart.Left();
    const int v = Coordinate(fw::ToInteger(x / kSlideMilliseconds * elapsed));

    if (ZRButtonStart.IsStarted) {
        CanvasShow.SetLeft(x - v);
        CanvasShow.SetWidth(x - CanvasShow.Left());
        CanvasFond.SetLeft(CanvasShow.Left() - CanvasFond.Width());
        if (CanvasShow.Left() <= 0) {
            CanvasShow.SetLeft(0);
            CanvasShow.SetWidth(x - CanvasShow.Left());
            CanvasHours.SetVisible(false);
            CanvasMinutes.SetVisible(false);
            CanvasSeconds.SetVisible(false);
            LabelSound.SetVisible(false);
            ZRButtonStart.SetFocus();
            ZRButtonPause.SetVisible(true);
            ZRButtonPause.SetLeft(static_cast<int>(fw::ToInteger(CanvasShow.Width() / 2.0 + CanvasShow.Left() - 13)));
            CanvasFond.SetLeft(0 - CanvasFond.Width());
            Invalidate(true);
            // A floating window is not redrawn by the desktop on its own; a change of width forces it.
            if (IsFloatingWindow) {
                SetWidth(Width() + 1);
                SetWidth(Width() - 1);
            }
            sender.SetMode(0);
        }
    } else {
        if (!CanvasHours.Visible()) {
            CanvasHours.SetVisible(true);
            CanvasMinutes.SetVisible(true);
            CanvasSeconds.SetVisible(ShowSeconds);
            LabelSound.SetVisible(true);
            ZRButtonPause.SetVisible(false);
            CanvasMinutes.SetFocus();
        }
        CanvasShow.SetLeft(v);
        CanvasShow.SetWidth(x - CanvasShow.Left());
        CanvasFond.SetLeft(CanvasShow.Left() - CanvasFond.Width());
        if (x <= CanvasShow.Left()) {
            CanvasFond.SetLeft(0);
            Invalidate(true);
            CanvasShow.SetWidth(0);
            if (IsFloatingWindow) {
                SetWidth(Width() + 1);
                SetWidth(Width() - 1);
            }
            sender.SetMode(0);
        }
    }
    Invalidate(true);
}

void Main::CanvasShow_Paint(fw::Canvas&, fw::Graphics& g)
{
    const fw::Integer d = fw::ToInteger(StopTime - IsTime);
    fw::Integer h = 0;
    fw::Integer m = 0;
    fw::Integer s = 0;
    if (d >= 0) {
        h = fw::ToInteger(static_cast<double>(d) / 3600);
        m = fw::ToInteger(static_cast<double>(d - 3600 * h) / 60);
        s = d - 3600 * h - 60 * m;
    }
    if (g.Width() <= 20)
        return;

    g.SetTextFont("System");
    g.SetBold(true);
    std::string t;
    if (d <= 0)
        t = "00:00";
    else if (h > 0)
        t = Two(h) + ":" + Two(m) + ":" + Two(s);
    else
        t = Two(m) + ":" + Two(s);

    // The largest even size from 78 down whose text leaves 14 pixels on each side; 8 when none fits.
    g.SetTextSize(80);
    fw::Integer w;
    do {
        g.SetTextSize(g.TextSize() - 2);
        w = fw::ToInteger(g.StringWidth(t));
    } while (!(w < g.Width() - 28) && !(g.TextSize() < 10));

    const auto x = static_cast<double>(fw::ToInteger((g.Width() - static_cast<double>(w)) / 2));
    const auto y = static_cast<double>(fw::ToInteger(63 + g.TextSize() / 3));
    g.SetForeColor(fw::RGB(16, 16, 16, 128));
    g.DrawString(t, x + 3, y + 3, 0, false);
    if (ZRButtonPause.IsON)
        g.SetForeColor(fw::RGB(255, 127, 0, 0));
    else if (d < 0)
        g.SetForeColor(fw::RGB(255, 64, 60, 0));
    else
        g.SetForeColor(fw::RGB(255, 255, 255, 0));
    g.DrawString(t, x, y, 0, false);

    g.SetTextSize(14);
    g.DrawPicture(IcTimer(), 14, 6, 16, 16, 0, 0, 32, 32);
    g.SetForeColor(fw::RGB(16, 16, 16, 128));
    g.DrawString(myLabelTime, 37, 21, 0, false);
    g.SetForeColor(fw::RGB(232, 232, 232, 0));
    g.DrawString(myLabelTime, 36, 20, 0, false);
}
