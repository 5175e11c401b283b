/*
 * Drives the timer's countdown through TimerScenario's harness and main window. SetDrums sets the
 * duration, the start button or SubStart starts it, and harness.Advance moves time so that
 * TimerTime ticks; mode 2 means ticking and mode 0 means stopped. A start sets StopTime to IsTime
 * plus the duration minus one. The tests check on which tick the end comes, how a late tick or a
 * sleep is caught up, that a wall-clock step is ignored, and how pause, resume, stop and the
 * time-up band behave.
 */
#include "TimerFixture.h"

#include "framework/backend/headless/HeadlessMedia.h"
#include "framework/core/Date.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using CountdownTest = TimerScenario;

// Five minutes gives TimerValue 300 and StopTime at IsTime + 299; the display already shows 04:59
// at 200 ms, and the tick at 1000 ms brings the value to 299 and the display to 04:58.
TEST_F(CountdownTest, StartFixesTheEndOneSecondShortOfTheDuration)
{
    SetDrums(0, 5, 0);
    harness.ClickControl("Main.ZRButtonStart");

    EXPECT_TRUE(main->ZRButtonStart.IsStarted);
    EXPECT_FALSE(main->ZRButtonPause.IsON);
    EXPECT_EQ(300, main->TimerValue);
    EXPECT_DOUBLE_EQ(main->IsTime + 299, main->StopTime);
    EXPECT_DOUBLE_EQ(CountdownNow(), main->IsTime);
    EXPECT_EQ(2, main->TimerTime.Mode());
    EXPECT_EQ(1000, main->TimerTime.Period());

    harness.Advance(200);
    EXPECT_EQ(
        (std::vector<std::string> {"04:59", "04:59", "00:05:00", "00:05:00"}), harness.Texts(Control("CanvasShow")));

    harness.Advance(800);
    EXPECT_EQ(299, main->TimerValue);
    EXPECT_EQ("04:58", harness.Texts(Control("CanvasShow")).at(0));
}

// With the seconds drum hidden, 1 h 2 min 30 s counts as 3600 + 120 = 3720; the 30 seconds are
// dropped.
TEST_F(CountdownTest, SecondsCountOnlyWhileTheSecondsDrumIsShown)
{
    main->SubShowSeconds(false);
    SetDrums(1, 2, 30);
    main->SubStart();
    EXPECT_EQ(3720, main->TimerValue);
}

// One second puts StopTime at IsTime + 0 and zero seconds at IsTime - 1; either way the end comes
// on the first tick at 1000 ms and not at 999 ms.
TEST_F(CountdownTest, ShortDurationsEndAtTheFirstTick)
{
    struct Case {
        fw::Integer seconds;
        double stopAfterStart;
    };
    for (Case c : {Case {1, 0}, Case {0, -1}}) {
        SCOPED_TRACE(c.seconds);
        SetDrums(0, 0, c.seconds);
        main->SubStart();
        EXPECT_DOUBLE_EQ(main->IsTime + c.stopAfterStart, main->StopTime);
        harness.Advance(999);
        EXPECT_EQ(2, main->TimerTime.Mode());
        EXPECT_EQ(nullptr, harness.FindWindow("WinAlert"));
        harness.Advance(1);
        EXPECT_EQ(0, main->TimerTime.Mode());
        EXPECT_EQ(0, main->TimerValue);
        fw::Window* band = harness.FindWindow("WinAlert");
        ASSERT_NE(nullptr, band);
        harness.Close(*band);
        EXPECT_EQ(nullptr, harness.FindWindow("WinAlert"));
        EXPECT_FALSE(main->ZRButtonStart.IsStarted);
        // Lets the set-up panel slide back before the next case starts.
        harness.Advance(300);
    }
}

// Five seconds puts StopTime at IsTime + 4. The ticks at 1000, 2000 and 3000 ms bring the value to
// 4, 3 and 2, and the tick at 4000 ms goes straight to 0.
TEST_F(CountdownTest, DurationOfNSecondsEndsAtTheTickNMinusOneSecondsAfterTheStart)
{
    SetDrums(0, 0, 5);
    main->SubStart();
    harness.Advance(3999);
    EXPECT_EQ(2, main->TimerTime.Mode());
    EXPECT_EQ(2, main->TimerValue);
    harness.Advance(1);
    EXPECT_EQ(0, main->TimerTime.Mode());
    EXPECT_EQ(0, main->TimerValue);
}

// From 100, an ordinary tick gives 99. With 93.4 or 96.9 really left, the value jumps to 93 or 96,
// more than two below 99. With 97.0 left it stays at 99, and with more time left than the count it
// never goes back up.
TEST_F(CountdownTest, LateTickCatchesUpOnlyWhenMoreThanTwoSecondsBehind)
{
    struct Case {
        double reallyLeft;
        fw::Integer after;
    };
    for (Case c : {Case {93.4, 93}, Case {96.9, 96}, Case {97.0, 99}, Case {150.0, 99}}) {
        main->TimerValue = 100;
        main->StopTime = CountdownNow() + c.reallyLeft;
        main->TimerTime_Action(main->TimerTime);
        EXPECT_EQ(c.after, main->TimerValue) << c.reallyLeft;
    }
}

// Thirty minutes puts StopTime at IsTime + 1799. The 600 s jump shows only at the next tick, at 6
// s of real time plus 600, which leaves 1799 - 606 = 1193, shown as 19:53.
TEST_F(CountdownTest, SleepOfTheMachineIsCaughtUpAtTheNextTick)
{
    SetDrums(0, 30, 0);
    main->SubStart();
    harness.Advance(5000);
    EXPECT_EQ(1795, main->TimerValue);

    harness.JumpWall(600);
    EXPECT_EQ(1795, main->TimerValue);
    harness.Advance(1000);
    EXPECT_EQ(1193, main->TimerValue);
    EXPECT_EQ(2, main->TimerTime.Mode());
    EXPECT_EQ("19:53", harness.Texts(Control("CanvasShow")).at(0));
}

// At 4000 ms the value is 6, shown as 00:05, for every step. The end still comes at 9000 ms, one
// tick after 8999 ms, so the countdown's clock does not follow wall-clock steps.
TEST_F(CountdownTest, SettingTheWallClockNeitherHastensNorDelaysTheEnd)
{
    // Three seconds into a ten-second countdown, the wall clock is set; the band comes at the tick nine
    // seconds after the start all the same, and the running display goes on counting as before.
    for (double step : {0.0, 5.0, 3600.0, -5.0, -3600.0}) {
        SCOPED_TRACE(step);
        SetDrums(0, 0, 10);
        main->SubStart();
        harness.Advance(3000);
        const double wallBefore = fw::Date().TotalSeconds();
        harness.StepWall(step);
        EXPECT_DOUBLE_EQ(wallBefore + step, fw::Date().TotalSeconds());
        harness.Advance(1000);
        EXPECT_EQ(6, main->TimerValue);
        EXPECT_EQ("00:05", harness.Texts(Control("CanvasShow")).at(0));
        harness.Advance(4999);
        EXPECT_EQ(2, main->TimerTime.Mode());
        EXPECT_EQ(nullptr, harness.FindWindow("WinAlert"));
        harness.Advance(1);
        EXPECT_EQ(0, main->TimerTime.Mode());
        fw::Window* band = harness.FindWindow("WinAlert");
        ASSERT_NE(nullptr, band);
        harness.Close(*band);
        harness.Advance(300);
    }
}

// The tick after a 60 s jump finds the end already passed and stops at 0 rather than going
// negative.
TEST_F(CountdownTest, SleepingPastTheEndGivesTimeUpWithTheCountAtZero)
{
    SetDrums(0, 0, 10);
    main->SubStart();
    harness.Advance(2000);
    harness.JumpWall(60);
    harness.Advance(1000);
    EXPECT_EQ(0, main->TimerTime.Mode());
    EXPECT_EQ(0, main->TimerValue);
}

// 45 s gives 43 at 2000 ms. The -0.3 s jump makes the next tick see 41.3 s left and count the
// ordinary step to 42. Pause then freezes the value at 41, the whole seconds left at that tick.
// Resume sets StopTime at now + 41, so the end comes 41000 ms after it.
TEST_F(CountdownTest, PauseFreezesTheTimeOfTheLastTickAndResumeCountsItAgain)
{
    SetDrums(0, 0, 45);
    harness.ClickControl("Main.ZRButtonStart");
    harness.Advance(2000);
    // The next tick sees 41.3 seconds left.
    harness.JumpWall(-0.3);
    harness.Advance(1000);
    ASSERT_DOUBLE_EQ(41.3, std::round((main->StopTime - main->IsTime) * 10) / 10);
    EXPECT_EQ(42, main->TimerValue);

    harness.Advance(800);
    ASSERT_TRUE(main->ZRButtonPause.Visible());
    harness.ClickControl("Main.ZRButtonPause");
    EXPECT_TRUE(main->ZRButtonPause.IsON);
    EXPECT_EQ(41, main->TimerValue);
    EXPECT_EQ(0, main->TimerTime.Mode());

    harness.Advance(10000);
    EXPECT_EQ(41, main->TimerValue);
    EXPECT_TRUE(main->ZRButtonStart.IsStarted);

    harness.ClickControl("Main.ZRButtonPause");
    EXPECT_FALSE(main->ZRButtonPause.IsON);
    const double resumedAt = CountdownNow();
    EXPECT_DOUBLE_EQ(resumedAt + 41, main->StopTime);
    harness.Advance(40999);
    EXPECT_EQ(2, main->TimerTime.Mode());
    harness.Advance(1);
    EXPECT_EQ(0, main->TimerTime.Mode());
    EXPECT_EQ(0, main->TimerValue);
}

// The total is held at the largest Integer instead of wrapping, and the ticks go on with a
// positive value and a non-empty display.
TEST_F(CountdownTest, DurationsFarBeyondTheDrumsCountWithoutOverflow)
{
    // Only the configuration file or the command line can put a drum this far out.
    main->HoursScroll = std::numeric_limits<fw::Integer>::max();
    main->MinutesScroll = std::numeric_limits<fw::Integer>::max();
    main->SecondsScroll = std::numeric_limits<fw::Integer>::max();
    main->SubLabelTime();
    main->SubStart();
    EXPECT_EQ(std::numeric_limits<fw::Integer>::max(), main->TimerValue);
    harness.Advance(2000);
    EXPECT_EQ(2, main->TimerTime.Mode());
    EXPECT_GT(main->TimerValue, 0);
    EXPECT_FALSE(harness.Texts(Control("CanvasShow")).empty());
}

// One minute counts down to 57 by 3000 ms. A second click on the start button stops the countdown,
// clears KeyValue and keeps 57, and after the 200 ms slide the drums are back and the display has
// width 0.
TEST_F(CountdownTest, StopReturnsToTheSetupPanel)
{
    SetDrums(0, 1, 0);
    harness.ClickControl("Main.ZRButtonStart");
    harness.Advance(3000);
    main->KeyValue = 12;
    harness.ClickControl("Main.ZRButtonStart");
    EXPECT_FALSE(main->ZRButtonStart.IsStarted);
    EXPECT_EQ(0, main->TimerTime.Mode());
    EXPECT_EQ(0, main->KeyValue);
    EXPECT_EQ(57, main->TimerValue);

    harness.Advance(200);
    EXPECT_EQ(0, main->CanvasShow.Width());
    EXPECT_TRUE(main->CanvasMinutes.Visible());
    EXPECT_FALSE(main->ZRButtonPause.Visible());
    harness.Advance(5000);
    EXPECT_EQ(57, main->TimerValue);
}

// Three seconds ends on the tick at 2000 ms. That tick runs the script once, plays Alarm.mp3,
// turns the tick off and opens the band while the main window stays visible. After 1750 ms the
// band is armed, a click closes it 200 ms later and stops the sound, and 200 ms after that the
// set-up panel is back.
TEST_F(CountdownTest, TimeUpShowsTheBandWhoseDismissalEndsTheCountdown)
{
    SetDrums(0, 0, 3);
    harness.ClickControl("Main.ZRButtonStart");
    harness.Advance(1999);
    EXPECT_TRUE(main->ZRButtonPause.Visible());
    EXPECT_FALSE(main->CanvasMinutes.Visible());
    EXPECT_EQ(0, fw::HeadlessMedia::Instance().ScriptRuns());

    harness.Advance(1);
    EXPECT_EQ(1, fw::HeadlessMedia::Instance().ScriptRuns());
    EXPECT_EQ(std::vector<std::string> {"Alarm.mp3"}, fw::HeadlessMedia::Instance().PlayingSounds());
    EXPECT_EQ(0, main->TimerTime.Mode());
    EXPECT_EQ(0, main->TimerValue);
    EXPECT_FALSE(main->ZRButtonPause.Visible());
    EXPECT_FALSE(main->ZRButtonStart.IsStarted);
    EXPECT_TRUE(main->Visible());
    fw::Window* band = harness.FindWindow("WinAlert");
    ASSERT_NE(nullptr, band);

    // Once the band has armed, a click closes it 200 ms later and the set-up panel slides back.
    harness.Advance(1750);
    harness.Click(harness.Find("WinAlert"), 100, 50);
    harness.Advance(200);
    EXPECT_EQ(nullptr, harness.FindWindow("WinAlert"));
    EXPECT_FALSE(main->ZRButtonStart.IsStarted);
    EXPECT_EQ(0, main->TimerTime.Mode());
    EXPECT_TRUE(fw::HeadlessMedia::Instance().PlayingSounds().empty());
    harness.Advance(200);
    EXPECT_EQ(0, main->CanvasShow.Width());
    EXPECT_TRUE(main->CanvasMinutes.Visible());
    EXPECT_EQ(0, main->TimerShow.Mode());
}

} // namespace
