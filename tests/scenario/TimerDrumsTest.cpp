/*
 * Drives the timer window's three drums through the scenario fixture. It checks how a scroll
 * offset maps to a value and how wheel, press and drag change the offset. It checks how the notch
 * glides onto the 24-pixel grid after a pause, and what each drum draws, including its caption
 * size and its fill. Tests that need a known start set the offsets directly and call SubLabelTime
 * to derive the values. Timing checks use harness.Advance, which moves virtual time, so
 * TimerScroll ticks fire at exact, repeatable moments.
 */
#include "TimerFixture.h"

#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/ui/WindowInternal.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DrumsTest = TimerScenario;

TEST_F(DrumsTest, OffsetsGiveTheirValueHalfAStepBeforeTheGrid)
{
    struct Case {
        fw::Integer offset;
        fw::Integer value;
    };
    // A step is 24 pixels and the value changes half a step early: value = (offset + 12) / 24,
    // rounded down. So 11 gives 0, 12 gives 1, 35 gives 1 and 36 gives 2, and negative offsets
    // down to -12 still give 0.
    for (Case c : {Case {11, 0}, Case {12, 1}, Case {35, 1}, Case {36, 2}, Case {-6, 0}, Case {-12, 0}}) {
        main->HoursScroll = c.offset;
        main->MinutesScroll = c.offset;
        main->SecondsScroll = c.offset;
        // SubLabelTime is the call that turns the three offsets into the SetHours, SetMinutes and
        // SetSeconds values checked below.
        main->SubLabelTime();
        EXPECT_EQ(c.value, main->SetHours) << c.offset;
        EXPECT_EQ(c.value, main->SetMinutes) << c.offset;
        EXPECT_EQ(c.value, main->SetSeconds) << c.offset;
    }
}

TEST_F(DrumsTest, ReadoutAndStartButtonFollowTheValues)
{
    // SetDrums puts each offset on value × 24, here 24, 48 and 72, and refreshes the readout.
    SetDrums(1, 2, 3);
    EXPECT_EQ("01:02:03", main->myLabelTime);
    // Any non-zero duration enables the start button.
    EXPECT_TRUE(main->ZRButtonStart.Enabled());

    // A zero duration disables the button, clears its started state and hands the focus to the minutes.
    main->ZRButtonStart.IsStarted = true;
    SetDrums(0, 0, 0);
    EXPECT_EQ("00:00:00", main->myLabelTime);
    EXPECT_FALSE(main->ZRButtonStart.Enabled());
    EXPECT_FALSE(main->ZRButtonStart.IsStarted);
    EXPECT_TRUE(main->CanvasMinutes.HasFocus());

    // Without the seconds drum only hours and minutes count.
    main->SubShowSeconds(false);
    // Ten seconds alone leaves the start button disabled and the readout without a seconds field,
    // yet SetSeconds still records the drum's value.
    SetDrums(0, 0, 10);
    EXPECT_EQ("00:00", main->myLabelTime);
    EXPECT_FALSE(main->ZRButtonStart.Enabled());
    EXPECT_EQ(10, main->SetSeconds);
}

TEST_F(DrumsTest, WheelStepsAreScaled)
{
    struct Case {
        int deltaY;
        bool precise;
        bool shift;
        fw::Integer moved;
    };
    // Without precise scrolling a notch moves 20 pixels and Shift makes it 50. Precise deltas are
    // scaled more the larger they are (7 moves 7, 12 moves 24, 25 moves 75). Shift multiplies by
    // 2.5 and truncates, so 75 becomes 187. A zero delta moves nothing.
    const Case cases[] = {
        {1, false, false, 20},
        {-1, false, false, -20},
        {-1, false, true, -50},
        {25, true, false, 75},
        {25, true, true, 187},
        {7, true, false, 7},
        {-12, true, false, -24},
        {0, false, true, 0},
    };
    for (const Case& c : cases) {
        // Every case starts mid-range at 600, so neither end of the minutes drum clamps the move.
        main->MinutesScroll = 600;
        // The point (20, 45) lies inside the minutes drum; the options carry the precise and Shift
        // flags of the case.
        harness.Wheel(Control("CanvasMinutes"), 20, 45, c.deltaY, {.precise = c.precise, .shift = c.shift});
        EXPECT_EQ(600 + c.moved, main->MinutesScroll)
            << c.deltaY << (c.precise ? " precise" : "") << (c.shift ? " shift" : "");
    }
}

TEST_F(DrumsTest, WheelStopsAtEachDrumsEnds)
{
    struct Case {
        const char* drum;
        fw::Integer Main::*offset;
        fw::Integer largest;
    };
    // Each largest offset is the last value times 24: 23 × 24 = 552 for hours and 59 × 24 = 1416
    // for minutes and seconds.
    for (Case c : {Case {"CanvasHours", &Main::HoursScroll, 552}, Case {"CanvasMinutes", &Main::MinutesScroll, 1416},
             Case {"CanvasSeconds", &Main::SecondsScroll, 1416}}) {
        main->*c.offset = c.largest - 30;
        // Three notches ask for +60 from largest - 30, but the drum stops at largest. One notch
        // back then lands on largest - 20, so no overshoot was kept beyond the end.
        harness.Wheel(Control(c.drum), 20, 45, 3);
        EXPECT_EQ(c.largest, main->*c.offset) << c.drum;
        harness.Wheel(Control(c.drum), 20, 45, -1);
        EXPECT_EQ(c.largest - 20, main->*c.offset) << c.drum;

        main->*c.offset = 10;
        // A Shift notch asks for -50 from 10 and stops at 0.
        harness.Wheel(Control(c.drum), 20, 45, -1, {.precise = false, .shift = true});
        EXPECT_EQ(0, main->*c.offset) << c.drum;
    }
}

TEST_F(DrumsTest, NotchGlidesToTheGridAfterTheLastChange)
{
    harness.Advance(500);
    // One notch moves 20 pixels, past the 12-pixel threshold for value 1, so the value, readout
    // and start button update at once, before any glide.
    harness.Wheel(Control("CanvasMinutes"), 20, 45, 1);
    EXPECT_EQ(20, main->MinutesScroll);
    EXPECT_EQ(1, main->SetMinutes);
    EXPECT_EQ("00:01:00", main->myLabelTime);
    EXPECT_TRUE(main->ZRButtonStart.Enabled());

    // The glide waits 100 ms after the last change. At 99 ms TimerScroll is still off; at 100 ms
    // it runs in mode 2 but has not yet moved the offset.
    harness.Advance(99);
    EXPECT_EQ(20, main->MinutesScroll);
    EXPECT_EQ(0, main->TimerScroll.Mode());
    harness.Advance(1);
    EXPECT_EQ(2, main->TimerScroll.Mode());
    EXPECT_EQ(20, main->MinutesScroll);

    // One pixel every 10 ms.
    for (fw::Integer expected : {21, 22, 23}) {
        harness.Advance(10);
        EXPECT_EQ(expected, main->MinutesScroll);
        EXPECT_EQ(1, main->SetMinutes);
    }
    // The fourth tick reaches 24, the grid of value 1, and the glide switches TimerScroll off.
    harness.Advance(10);
    EXPECT_EQ(24, main->MinutesScroll);
    EXPECT_EQ(0, main->TimerScroll.Mode());
}

TEST_F(DrumsTest, EveryChangePostponesTheGlide)
{
    harness.Advance(500);
    harness.Wheel(Control("CanvasHours"), 20, 45, 1);
    // The second notch comes 60 ms after the first, inside the 100 ms wait, so the wait restarts
    // from it.
    harness.Advance(60);
    harness.Wheel(Control("CanvasHours"), 20, 45, 1);
    harness.Advance(60);
    EXPECT_EQ(40, main->HoursScroll);
    EXPECT_EQ(0, main->TimerScroll.Mode());
    // 40 ms completes the wait counted from the second notch, then 80 ms of 10 ms ticks carry 40
    // up to 48, the grid of value 2.
    harness.Advance(40 + 80);
    EXPECT_EQ(48, main->HoursScroll);
    EXPECT_EQ(2, main->SetHours);
}

TEST_F(DrumsTest, PressSelectsTheRowUnderThePointer)
{
    harness.Advance(500);
    SetDrums(0, 5, 0);

    // On the middle row the offset lands exactly on the value: nothing is left to glide.
    harness.Press(Control("CanvasMinutes"), 20, 48);
    harness.Release(Control("CanvasMinutes"), 20, 48);
    // SetDrums(0, 5, 0) put the offset on 120, and a press on the middle row leaves it there.
    EXPECT_EQ(120, main->MinutesScroll);
    harness.Advance(300);
    EXPECT_EQ(120, main->MinutesScroll);
    EXPECT_EQ(0, main->TimerScroll.Mode());

    // The next row down is 20 pixels lower and already selects the next value; the glide finishes it.
    harness.Press(Control("CanvasMinutes"), 20, 68);
    harness.Release(Control("CanvasMinutes"), 20, 68);
    // The press raises the offset by 20 to 140, already past 132, the threshold for 6. After the
    // 100 ms wait, four ticks carry it to 144.
    EXPECT_EQ(140, main->MinutesScroll);
    EXPECT_EQ(6, main->SetMinutes);
    harness.Advance(300);
    EXPECT_EQ(144, main->MinutesScroll);
}

TEST_F(DrumsTest, DragMovesTheRowsWithThePointer)
{
    harness.Advance(500);
    SetDrums(0, 0, 0);
    // The press at y = 48 anchors the drag; moving up by n pixels raises the offset by n.
    harness.Press(Control("CanvasSeconds"), 20, 48);
    harness.Drag(Control("CanvasSeconds"), 20, 40);
    EXPECT_EQ(8, main->SecondsScroll);
    EXPECT_EQ(0, main->SetSeconds);
    // Half a step up: the value is reached and the glide goes on upwards.
    harness.Drag(Control("CanvasSeconds"), 20, 36);
    EXPECT_EQ(12, main->SecondsScroll);
    EXPECT_EQ(1, main->SetSeconds);
    // Dragging down past the first value stops at 0.
    harness.Drag(Control("CanvasSeconds"), 20, 90);
    EXPECT_EQ(0, main->SecondsScroll);
    // After the clamp the drag counts from y = 90, so moving up to 78 gives 12.
    harness.Drag(Control("CanvasSeconds"), 20, 78);
    harness.Release(Control("CanvasSeconds"), 20, 78);
    EXPECT_EQ(12, main->SecondsScroll);
    // Release leaves 12, which already selects 1, and the glide carries it up to 24.
    harness.Advance(300);
    EXPECT_EQ(24, main->SecondsScroll);
    EXPECT_EQ(1, main->SetSeconds);
}

TEST_F(DrumsTest, DrumDrawsSixRowsAndTheCaptionOnlyNearZero)
{
    struct Case {
        fw::Integer offset;
        std::vector<std::string> texts;
    };
    // The caption shows while the offset is below two steps (48) and is gone once six number rows
    // fit. -6 draws like 0, and at the last offset, 1416, only 57 to 59 remain.
    const Case cases[] = {
        {0, {"Minutes", "00", "01", "02", "03"}},
        {-6, {"Minutes", "00", "01", "02", "03"}},
        {47, {"Minutes", "00", "01", "02", "03", "04"}},
        {48, {"00", "01", "02", "03", "04", "05"}},
        {1416, {"57", "58", "59"}},
    };
    for (const Case& c : cases) {
        main->MinutesScroll = c.offset;
        // Invalidate marks the drum so PaintNow redraws it at the new offset; Texts then lists the
        // strings drawn in the drum, in drawing order.
        main->CanvasMinutes.Invalidate();
        fw::Internal(*main).PaintNow();
        EXPECT_EQ(c.texts, harness.Texts(Control("CanvasMinutes"))) << c.offset;
    }
}

TEST_F(DrumsTest, CaptionSizeIsOneBelowTheLargestThatFits)
{
    // Drawn wide enough, every caption fits at 16 points and the captions take 15.
    fw::Picture wide(400, 90);
    main->SubScrollTextSize(wide.Graphics());
    EXPECT_EQ(15, main->ScrollTextSize);

    fw::Picture drum(48, 90);
    fw::Graphics& g = drum.Graphics();
    main->SubScrollTextSize(g);
    const fw::Integer size = main->ScrollTextSize;
    ASSERT_GE(size, 1);
    ASSERT_LT(size, 15);
    // widest measures the widest of the three captions at a given size. The two bounds below pin
    // the chosen size as one below the largest size whose widest caption stays under 46 pixels.
    auto widest = [&](double textSize) {
        g.SetTextSize(textSize);
        double w = 0;
        for (const std::string& caption : {Main::Cons_Hours(), Main::Cons_Minutes(), Main::Cons_Seconds()})
            w = std::max(w, g.StringWidth(caption));
        return static_cast<fw::Integer>(w);
    };
    EXPECT_LT(widest(static_cast<double>(size + 1)), 46);
    EXPECT_GE(widest(static_cast<double>(size + 2)), 46);

    // Captions that fit at no size stop the search at 1 point.
    fw::Picture narrow(2, 90);
    main->SubScrollTextSize(narrow.Graphics());
    EXPECT_EQ(1, main->ScrollTextSize);
}

TEST_F(DrumsTest, FillIsOpaqueExceptInFloatingMode)
{
    struct Case {
        const char* drum;
        fw::Color fill;
    };
    // Right of the numbers, half-way down, the drum picture lets the fill show.
    for (Case c : {Case {"CanvasHours", fw::RGB(255, 255, 255)}, Case {"CanvasMinutes", fw::RGB(255, 255, 255)},
             Case {"CanvasSeconds", fw::RGB(182, 182, 182)}}) {
        // In normal mode the fill at this point is opaque: white for hours and minutes, and grey
        // 182 for seconds.
        main->IsFloatingWindow = false;
        fw::Internal(*main).PaintNow(true);
        EXPECT_EQ(c.fill, *harness.Pixel(Control(c.drum), 40, 45)) << c.drum;
        main->IsFloatingWindow = true;
        fw::Internal(*main).PaintNow(true);
        // In floating mode only a lower bound on alpha is checked.
        EXPECT_GT(harness.Pixel(Control(c.drum), 40, 45)->a, 32) << c.drum;
    }
}

} // namespace
