/*
 * Checks the readout that slides in over the drums while the countdown runs. It covers the
 * readout's geometry through the 200 ms slide in both window widths, what it draws for a given
 * remaining time and pause state, and that a readout too narrow draws nothing. Tests start the
 * countdown through the start button or SubStart. They then set StopTime, IsTime and the pause
 * button's IsON directly, and repaint with PaintNow to read the drawn texts and pixels.
 */
#include "TimerFixture.h"

#include "framework/gfx/Color.h"
#include "framework/ui/WindowInternal.h"

#include <string>
#include <vector>

namespace {

using RunningDisplayTest = TimerScenario;

// Whether any pixel of the control shows exactly that colour.
bool Shows(const fw::Harness& harness, const fw::Target& target, fw::Color color)
{
    // Scans row by row and returns at the first exact match, so a colour that is absent costs a
    // full pass over the control.
    for (int y = 0; y < target.control->Height(); ++y)
        for (int x = 0; x < target.control->Width(); ++x)
            if (harness.Pixel(target, x, y) == color)
                return true;
    return false;
}

TEST_F(RunningDisplayTest, SlideFollowsElapsedTimeInBothWidths)
{
    struct Case {
        int windowWidth;
        int startLeft;
        int panelWidth;
        int pauseLeft;
    };
    // At width 404 the start button sits at 320 and the panel is 300 wide; at 356 both are 48
    // less. The pause button lands at half the start button's left minus 13: 147 and 123.
    for (Case c : {Case {404, 320, 300, 147}, Case {356, 272, 252, 123}}) {
        SCOPED_TRACE(c.windowWidth);
        main->SetWidth(c.windowWidth);
        ASSERT_EQ(c.startLeft, main->ZRButtonStart.Left());
        ASSERT_EQ(c.panelWidth, main->CanvasFond.Width());
        SetDrums(0, 10, 0);
        harness.ClickControl("Main.ZRButtonStart");

        // The slide is linear over 200 ms. Halfway, CanvasShow starts at half the start button's
        // left (160 at width 404) and is as wide, and CanvasFond sits one panel width further
        // left, at 160 - 300 = -140.
        harness.Advance(100);
        EXPECT_EQ(c.startLeft / 2, main->CanvasShow.Left());
        EXPECT_EQ(c.startLeft / 2, main->CanvasShow.Width());
        EXPECT_EQ(c.startLeft / 2 - c.panelWidth, main->CanvasFond.Left());
        EXPECT_TRUE(main->CanvasMinutes.Visible());
        EXPECT_FALSE(main->ZRButtonPause.Visible());

        // At 200 ms the readout spans from 0 to the start button and the panel is fully off to the
        // left. The drums hide, the pause button shows and TimerShow has stopped.
        harness.Advance(100);
        EXPECT_EQ(0, main->CanvasShow.Left());
        EXPECT_EQ(c.startLeft, main->CanvasShow.Width());
        EXPECT_EQ(-c.panelWidth, main->CanvasFond.Left());
        EXPECT_TRUE(main->ZRButtonPause.Visible());
        EXPECT_EQ(c.pauseLeft, main->ZRButtonPause.Left());
        for (fw::RectControl* hidden : std::vector<fw::RectControl*> {
                 &main->CanvasHours, &main->CanvasMinutes, &main->CanvasSeconds, &main->LabelSound})
            EXPECT_FALSE(hidden->Visible()) << hidden->Name();
        EXPECT_TRUE(main->ZRButtonStart.HasFocus());
        EXPECT_EQ(0, main->TimerShow.Mode());

        // Asking for the display again while it is at rest changes nothing.
        main->SubShowTime(true);
        EXPECT_EQ(0, main->TimerShow.Mode());

        // A second click stops the countdown; within 5 ms the drums are back and take the focus
        // while the slide back has only begun.
        harness.ClickControl("Main.ZRButtonStart");
        harness.Advance(5);
        EXPECT_TRUE(main->CanvasMinutes.Visible());
        EXPECT_FALSE(main->ZRButtonPause.Visible());
        EXPECT_TRUE(main->CanvasMinutes.HasFocus());
        harness.Advance(95);
        EXPECT_EQ(c.startLeft / 2, main->CanvasShow.Left());
        EXPECT_EQ(c.startLeft / 2 - c.panelWidth, main->CanvasFond.Left());
        // After 200 ms the readout has shrunk to nothing and the panel is back at 0.
        harness.Advance(100);
        EXPECT_EQ(0, main->CanvasShow.Width());
        EXPECT_EQ(0, main->CanvasFond.Left());
        EXPECT_EQ(0, main->TimerShow.Mode());
    }
}

TEST_F(RunningDisplayTest, StopDuringTheSlideTurnsItBack)
{
    SetDrums(0, 10, 0);
    harness.ClickControl("Main.ZRButtonStart");
    // After 50 ms of 200 the left edge is at 320 - 320 × 50 / 200 = 240.
    harness.Advance(50);
    EXPECT_EQ(240, main->CanvasShow.Left());
    harness.ClickControl("Main.ZRButtonStart");
    harness.Advance(5);
    // The slide back starts afresh from the left edge; the drums were never hidden.
    EXPECT_EQ(8, main->CanvasShow.Left());
    // 5 ms of the slide back moves the left edge 320 × 5 / 200 = 8 from 0, leaving 312 of width.
    EXPECT_EQ(312, main->CanvasShow.Width());
    EXPECT_TRUE(main->CanvasMinutes.Visible());
    harness.Advance(195);
    EXPECT_EQ(0, main->CanvasShow.Width());
    EXPECT_EQ(0, main->CanvasFond.Left());
}

TEST_F(RunningDisplayTest, DisplayShowsTheRealRemainingTime)
{
    struct Case {
        double remaining;
        bool paused;
        std::string text;
        fw::Color color;
    };
    const fw::Color white = fw::RGB(255, 255, 255);
    // Fractions of a second are dropped (3909.5 reads 01:05:09). Hours appear only from one hour
    // on and are not wrapped at 24. A paused countdown draws in 255, 127, 0 whatever the remaining
    // time, and an overrun one draws 00:00 in 255, 64, 60.
    const Case cases[] = {
        {3909.5, false, "01:05:09", white},
        {3599, false, "59:59", white},
        {30 * 3600, false, "30:00:00", white},
        {0.5, false, "00:00", white},
        {0, true, "00:00", fw::RGB(255, 127, 0)},
        {-1, false, "00:00", fw::RGB(255, 64, 60)},
        {-1, true, "00:00", fw::RGB(255, 127, 0)},
        {125, true, "02:05", fw::RGB(255, 127, 0)},
    };
    SetDrums(1, 2, 3);
    // SubStart starts the countdown directly; 200 ms later the slide is done.
    main->SubStart();
    harness.Advance(200);
    // TimerTime is switched off so that no tick runs between the cases set below.
    main->TimerTime.SetMode(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // StopTime is set relative to IsTime, so their difference is exactly the remaining time
        // under test.
        main->StopTime = main->IsTime + c.remaining;
        main->ZRButtonPause.IsON = c.paused;
        main->CanvasShow.Invalidate();
        fw::Internal(*main).PaintNow();
        // The remaining time is drawn twice and the set duration, 01:02:03, twice.
        EXPECT_EQ(
            (std::vector<std::string> {c.text, c.text, "01:02:03", "01:02:03"}), harness.Texts(Control("CanvasShow")));
        EXPECT_TRUE(Shows(harness, Control("CanvasShow"), c.color));
    }
}

TEST_F(RunningDisplayTest, NarrowDisplayDrawsNothing)
{
    SetDrums(0, 1, 0);
    main->StopTime = main->IsTime + 42;
    // At widths 0 and 20 nothing is drawn; 21 is the narrowest width that draws the readout.
    for (int width : {0, 20}) {
        main->CanvasShow.SetLeft(0);
        main->CanvasShow.SetWidth(width);
        fw::Internal(*main).PaintNow(true);
        EXPECT_TRUE(harness.Texts(Control("CanvasShow")).empty()) << width;
    }
    main->CanvasShow.SetWidth(21);
    fw::Internal(*main).PaintNow(true);
    // 42 seconds read as 00:42, with no hours field.
    EXPECT_EQ("00:42", harness.Texts(Control("CanvasShow")).at(0));
}

} // namespace
