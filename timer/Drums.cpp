/*
 * Draws the three duration drums and turns mouse input into their pixel offsets, kept in
 * HoursScroll, MinutesScroll and SecondsScroll. A Drum record of member pointers lets one set of
 * routines serve all three canvases. Each input clamps the offset, calls SubLabelTime to read
 * values and label from the offsets, and resets TimerAdjust. When TimerAdjust fires with a drum
 * off its grid it starts TimerScroll, which moves each such drum one pixel per tick to the grid
 * position of the value it reads.
 */
#include "timer/Main.h"

#include "framework/core/Text.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/NativeObject.h"
#include "shell/resources/ResourceCatalog.h"

#include <string>

namespace {

// A drum turns in pixels: 24 pixels of offset per value, and a value is reached half a step (12 pixels)
// before its grid position. The rows are drawn 20 pixels apart, so they jump 3 pixels when the offset
// crosses a multiple of 24.
constexpr double kStep = 24;
constexpr int kRowPitch = 20;
// The y of row k when the offset sits on k's grid position; PressDrum measures clicks from it too.
constexpr int kMiddle = 48;

// What tells the three drums apart; one routine serves all three.
struct Drum {
    fw::Integer Main::*offset;
    fw::Integer Main::*value;
    fw::Canvas Main::*canvas;
    // Highest value; Clamped keeps input offsets within 0 to largest × 24, 552 for hours.
    fw::Integer largest;
    // Gives the localized caption drawn in row −1, above value 0.
    std::string (*caption)(const std::string&);
    fw::Color fill;
    fw::Color text;
    bool boldNumbers;
};

const Drum kHours {&Main::HoursScroll, &Main::SetHours, &Main::CanvasHours, 23, &Main::Cons_Hours,
    fw::RGB(255, 255, 255), fw::RGB(32, 32, 32), true};
const Drum kMinutes {&Main::MinutesScroll, &Main::SetMinutes, &Main::CanvasMinutes, 59, &Main::Cons_Minutes,
    fw::RGB(255, 255, 255), fw::RGB(32, 32, 32), true};
const Drum kSeconds {&Main::SecondsScroll, &Main::SetSeconds, &Main::CanvasSeconds, 59, &Main::Cons_Seconds,
    fw::RGB(182, 182, 182), fw::RGB(64, 64, 64), false};

// In the order the glide moves them.
const Drum* const kDrums[] = {&kHours, &kMinutes, &kSeconds};

// Offsets are computed in floating point and cut toward zero, so that an offset written from outside the
// drum's range (the configuration, the command line) cannot overflow on its way through.
fw::Integer ValueOf(fw::Integer offset)
{
    // Offset 36 gives (36 + 12) / 24 = 2, offset 11 gives 0 and 12 gives 1; the −6 set by Escape
    // gives 0.
    return fw::ToInteger((static_cast<double>(offset) + 12) / kStep);
}

fw::Integer GridOf(fw::Integer offset)
{
    // Offsets 12 to 35 all read 1 and share grid 24; offset 36 goes to grid 48.
    return fw::ToInteger(static_cast<double>(ValueOf(offset)) * kStep);
}

fw::Integer Clamped(const Drum& drum, double offset)
{
    const double upper = static_cast<double>(drum.largest) * kStep;
    // The bounds apply to input only: an offset written by Escape or the configuration can lie
    // outside them until the next input on that drum.
    return fw::ToInteger(fw::Max(fw::Min(offset, upper), 0.0));
}

// SubLabelTime runs first so the label and Start button follow the new offset; the reset puts off
// the glide while input goes on.
void Changed(Main& w, const Drum& drum)
{
    w.SubLabelTime();
    w.TimerAdjust.Reset();
    (w.*drum.canvas).Invalidate(true);
}

void PaintDrum(Main& w, const Drum& drum, fw::Graphics& g)
{
    const int width = g.Width();
    const int height = g.Height();
    const fw::Integer offset = w.*drum.offset;

    g.SetForeColor(fw::RGB(drum.fill.r, drum.fill.g, drum.fill.b, w.IsFloatingWindow ? 128 : 0));
    g.FillRoundRect(0, 0, width, height, 6, 6);
    fw::Ref<fw::Picture> scroll = PicScroll();
    g.DrawPicture(scroll, 0, 0, width, height, 0, 0, scroll->Width(), scroll->Height());

    g.SetForeColor(drum.text);
    g.SetTextFont("System");
    g.SetBold(drum.boldNumbers);
    // Integer division cuts toward zero: offset −6 gives k 0 and rise −6, lowering every row 6
    // pixels; offset 50 gives k 2, rise 2, so row 2 lands at y 46 and row 3 at 66.
    const fw::Integer k = offset / static_cast<fw::Integer>(kStep);
    const double rise = static_cast<double>(offset) - static_cast<double>(k) * kStep;
    for (fw::Integer i = k - 2; i <= k + 3; ++i) {
        const double y = kMiddle + kRowPitch * static_cast<double>(i - k) - rise;
        // Row −1 is in range only while k is between −4 and 1; ScrollTextSize 0 means not measured
        // yet, so the first such paint measures it with this Graphics.
        if (i == -1) {
            g.SetBold(false);
            if (w.ScrollTextSize == 0)
                w.SubScrollTextSize(g);
            g.SetTextSize(static_cast<double>(w.ScrollTextSize));
            const std::string caption = drum.caption("");
            const fw::Integer captionWidth = fw::ToInteger(g.StringWidth(caption));
            g.Clip(0, 2, width, height - 4).DrawString(caption, (width - static_cast<double>(captionWidth)) / 2, y - 2);
        }
        g.SetBold(drum.boldNumbers);
        // Rows below 0 or above largest stay blank, so the drum's ends show empty space.
        if (i >= 0 && i <= drum.largest) {
            g.SetTextSize(13);
            g.Clip(0, 2, width, height - 4).DrawString(fw::Format(static_cast<double>(i), "00"), 16, y);
        }
    }

    // The picture's top and bottom edges are laid again over the numbers, so the rows fade out there.
    g.DrawPicture(scroll, 0, 0, width, 34, 0, 0, scroll->Width(), 68);
    g.DrawPicture(scroll, 0, height - 34, width, 34, 0, scroll->Height() - 68, scroll->Width(), 68);
}

bool WheelDrum(Main& w, const Drum& drum, int deltaY)
{
    // Only the vertical delta turns the drum; a positive delta raises the offset and so the value.
    const fw::Integer d = w.SubRealScroll(deltaY);
    w.*drum.offset = Clamped(drum, static_cast<double>(w.*drum.offset) + static_cast<double>(d));
    Changed(w, drum);
    return false;
}

bool PressDrum(Main& w, const Drum& drum, int y)
{
    w.mDownPos = y;
    // The clicked row becomes the offset: with value 5, a click at y 68 gives 120 + 20 = 140,
    // which reads 6. Rows are 20 pixels apart but values 24, so a click at y 28 gives 100, which
    // reads 4.
    w.*drum.offset = Clamped(drum, static_cast<double>(w.*drum.value) * kStep + y - kMiddle);
    Changed(w, drum);
    return true;
}

void DragDrum(Main& w, const Drum& drum, int y)
{
    // Moving up adds the distance; storing y afterwards makes each drag event add only its own
    // movement.
    w.*drum.offset = Clamped(drum, static_cast<double>(w.*drum.offset) + static_cast<double>(w.mDownPos - y));
    w.SubLabelTime();
    w.mDownPos = y;
    w.TimerAdjust.Reset();
    (w.*drum.canvas).Invalidate(true);
}

} // namespace

// With seconds hidden SetSeconds is still read but does not count toward enabling Start; a zero
// duration disables Start, clears IsStarted and moves focus to the minutes drum.
void Main::SubLabelTime()
{
    SetHours = ValueOf(HoursScroll);
    SetMinutes = ValueOf(MinutesScroll);
    SetSeconds = ValueOf(SecondsScroll);

    auto two = [](fw::Integer n) { return fw::Format(static_cast<double>(n), "00"); };
    bool set;
    if (ShowSeconds) {
        myLabelTime = two(SetHours) + ":" + two(SetMinutes) + ":" + two(SetSeconds);
        set = SetHours > 0 || SetMinutes > 0 || SetSeconds > 0;
    } else {
        myLabelTime = two(SetHours) + ":" + two(SetMinutes);
        set = SetHours > 0 || SetMinutes > 0;
    }

    if (set) {
        ZRButtonStart.SetEnabled(true);
    } else {
        ZRButtonStart.SetEnabled(false);
        ZRButtonStart.IsStarted = false;
        CanvasMinutes.SetFocus();
    }
    CanvasWatch.Invalidate(true);
}

fw::Integer Main::SubRealScroll(fw::Integer delta)
{
    if (delta == 0)
        return 0;

    bool precise = false;
    // Asks the current AppKit event for hasPreciseScrollingDeltas after checking
    // respondsToSelector; any RuntimeException on the way counts as a plain wheel.
    try {
        fw::NativeObject application = fw::objc_getClass("NSApplication");
        if (!application.IsNil())
            application = application.Send("sharedApplication");
        if (!application.IsNil()) {
            fw::NativeObject event = application.Send("currentEvent");
            if (!event.IsNil()
                && event.Send("respondsToSelector:", fw::sel_registerName("hasPreciseScrollingDeltas")).AsBool())
                precise = event.Send("hasPreciseScrollingDeltas").AsBool();
        }
    } catch (const fw::RuntimeException&) {
        precise = false;
    }

    // Touchpad deltas are accelerated by their own size; a wheel notch moves a little less than one value.
    const double factor = fw::Ceil(fw::Abs(static_cast<double>(delta)) / 10);
    // A precise delta of 25 has factor ceil(2.5) = 3 and gives 75; a wheel delta of 1 gives 20,
    // under one value's 24. Shift makes 20 into 50.
    fw::Integer r = precise ? fw::ToInteger(static_cast<double>(delta) * factor) : delta * 20;
    if (fw::Keyboard::ShiftKey())
        r = fw::ToInteger(static_cast<double>(r) * 2.5);
    return r;
}

void Main::SubScrollTextSize(fw::Graphics& g)
{
    // The search stops at 1 point: captions too wide for any size must not drive the size to zero or
    // below, where it would mean "not measured yet" or nothing at all.
    g.SetTextSize(16);
    fw::Integer w;
    // Each pass measures the widest caption and then lowers the size by 1, so the size kept is one
    // below the last measured: captions that fit at 16 leave 15.
    do {
        w = fw::ToInteger(fw::Max(g.StringWidth(Cons_Hours()), g.StringWidth(Cons_Minutes())));
        w = fw::ToInteger(fw::Max(static_cast<double>(w), g.StringWidth(Cons_Seconds())));
        g.SetTextSize(g.TextSize() - 1);
    } while (!(w < g.Width() - 2) && g.TextSize() > 1);
    ScrollTextSize = fw::ToInteger(g.TextSize());
}

void Main::TimerAdjust_Action(fw::Timer&)
{
    for (const Drum* drum : kDrums) {
        // The first drum found off its grid starts TimerScroll, which then moves all three.
        if (this->*drum->offset != GridOf(this->*drum->offset)) {
            TimerScroll.SetMode(2);
            return;
        }
    }
}

void Main::TimerScroll_Action(fw::Timer& sender)
{
    // Targets come from the offsets before this tick; a one-pixel move toward the grid keeps
    // ValueOf, and so the target, unchanged.
    fw::Integer targets[3];
    for (int i = 0; i < 3; ++i)
        targets[i] = GridOf(this->*kDrums[i]->offset);

    bool settled = true;
    for (int i = 0; i < 3; ++i) {
        fw::Integer& offset = this->*kDrums[i]->offset;
        if (offset == targets[i])
            continue;
        offset += offset < targets[i] ? 1 : -1;
        (this->*kDrums[i]->canvas).Invalidate(true);
        // Offset 40 reads 2 and takes 8 ticks up to 48; offset 30 reads 1 and takes 6 ticks down
        // to 24. The timer stops only on the tick where every drum arrives.
        settled = settled && offset == targets[i];
    }
    if (settled)
        sender.SetMode(0);
    SubLabelTime();
}

void Main::CanvasWatch_Paint(fw::Canvas&, fw::Graphics& g)
{
    g.DrawPicture(PicTimer(), 0, 0, 24, 24, 0, 0, 48, 48);
    g.SetTextFont("System");
    g.SetBold(true);
    g.SetTextSize(22);
    // The baseline is the text height divided by 1.2; the dark copy one pixel right and down, at
    // alpha 128, shadows the white text.
    const auto y = static_cast<double>(fw::ToInteger(g.StringHeight(myLabelTime, g.Width()) / 1.2));
    g.SetForeColor(fw::RGB(16, 16, 16, 128));
    g.DrawString(myLabelTime, 33, y + 1);
    g.SetForeColor(fw::RGB(255, 255, 255, 0));
    g.DrawString(myLabelTime, 32, y);
}

void Main::CanvasHours_Paint(fw::Canvas&, fw::Graphics& g)
{
    PaintDrum(*this, kHours, g);
}

// Each canvas forwards to the shared routine with its own Drum; horizontal wheel movement is
// ignored.
bool Main::CanvasHours_MouseWheel(fw::Canvas&, int, int, int, int deltaY)
{
    return WheelDrum(*this, kHours, deltaY);
}

bool Main::CanvasHours_MouseDown(fw::Canvas&, int, int y)
{
    return PressDrum(*this, kHours, y);
}

void Main::CanvasHours_MouseDrag(fw::Canvas&, int, int y)
{
    DragDrum(*this, kHours, y);
}

void Main::CanvasMinutes_Paint(fw::Canvas&, fw::Graphics& g)
{
    PaintDrum(*this, kMinutes, g);
}

bool Main::CanvasMinutes_MouseWheel(fw::Canvas&, int, int, int, int deltaY)
{
    return WheelDrum(*this, kMinutes, deltaY);
}

bool Main::CanvasMinutes_MouseDown(fw::Canvas&, int, int y)
{
    return PressDrum(*this, kMinutes, y);
}

void Main::CanvasMinutes_MouseDrag(fw::Canvas&, int, int y)
{
    DragDrum(*this, kMinutes, y);
}

void Main::CanvasSeconds_Paint(fw::Canvas&, fw::Graphics& g)
{
    PaintDrum(*this, kSeconds, g);
}

bool Main::CanvasSeconds_MouseWheel(fw::Canvas&, int, int, int, int deltaY)
{
    return WheelDrum(*this, kSeconds, deltaY);
}

bool Main::CanvasSeconds_MouseDown(fw::Canvas&, int, int y)
{
    return PressDrum(*this, kSeconds, y);
}

void Main::CanvasSeconds_MouseDrag(fw::Canvas&, int, int y)
{
    DragDrum(*this, kSeconds, y);
}
