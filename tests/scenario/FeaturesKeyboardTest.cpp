/*
 * Drives the timer window's keyboard handling through the fixture's settled program: digits and
 * '.' typed into the readout, Escape and Clear, Return and Enter, Space, and Command-W. Keys go in
 * as real key presses through the harness, or straight to Event_KeyDown when the test needs its
 * return value, which says whether the window took the key. Each check then reads the window's own
 * state: the readout text, the drum scroll values at 24 per unit, KeyValue, the start button and
 * the modes of TimerTime and TimerKey. Virtual time is advanced to let the drums glide back and to
 * let a typed number expire.
 */
#include "FeaturesFixture.h"
#include "framework/ui/WindowInternal.h"

#include <string>
#include <vector>

namespace {

using KeyboardTest = FeaturesScenario;

// Typing a duration: the readout after each key, starting from an empty number.
TEST_F(KeyboardTest, TypedDigitsFillTheFieldsFromTheRight)
{
    // seconds picks whether the seconds field is shown; readouts holds the expected readout after
    // each key in keys, one for one.
    struct Case {
        bool seconds;
        std::vector<std::string> keys;
        std::vector<std::string> readouts;
    };
    // Each digit shifts the number one place left, so 1, 2, 3 reads 00:01:23, and '.' shifts a
    // whole field, so 5 then '.' reads 00:05:00. A field past its limit is held there: 9 then 0
    // reads 00:00:59, and seven digits end at 23:45:59 with hours held at 23.
    const Case cases[] = {
        {true, {"1", "2", "3"}, {"00:00:01", "00:00:12", "00:01:23"}},
        {true, {"5", "."}, {"00:00:05", "00:05:00"}},
        {true, {"1", ".", "."}, {"00:00:01", "00:01:00", "01:00:00"}},
        {true, {"9", "0"}, {"00:00:09", "00:00:59"}},
        {true, {"1", "3", "0", "0", "0", "0"},
            {"00:00:01", "00:00:13", "00:01:30", "00:13:00", "01:30:00", "13:00:00"}},
        {true, {"1", "2", "3", "4", "5", "6", "7"},
            {"00:00:01", "00:00:12", "00:01:23", "00:12:34", "01:23:45", "12:34:56", "23:45:59"}},
        {true, {"2", "3", "5", "9", "5", "9", "1", "2"},
            {"00:00:02", "00:00:23", "00:02:35", "00:23:59", "02:35:59", "23:59:59", "23:59:59", "00:00:02"}},
        {true, {"0"}, {"00:00:00"}},
        {false, {"1", "2", "3", "0", "5"}, {"00:01", "00:12", "01:23", "12:30", "00:05"}},
        {false, {"9", "0", "0", "0", "1"}, {"00:09", "00:59", "09:00", "23:00", "00:01"}},
        {false, {"1", "0", "0", "0", "5"}, {"00:01", "00:10", "01:00", "10:00", "23:05"}},
        {false, {"1", "."}, {"00:01", "01:00"}},
        {false, {"5", "0", "0", "."}, {"00:05", "00:50", "05:00", "00:00"}},
    };
    // Escape resets KeyValue and the drums, so each case types into an empty number whatever the
    // previous case left.
    for (const Case& c : cases) {
        main->SubShowSeconds(c.seconds);
        harness.Key("Escape");
        std::vector<std::string> readouts;
        for (const std::string& key : c.keys) {
            harness.Key(key);
            // The readout is read straight after each key, before any virtual time passes.
            readouts.push_back(main->myLabelTime);
        }
        EXPECT_EQ(c.readouts, readouts) << c.keys.size() << " keys, seconds " << c.seconds;
    }
}

TEST_F(KeyboardTest, TypedFieldsLandSixPixelsPastTheirPlaceAndGlideBack)
{
    harness.Key("1");
    harness.Key("2");
    harness.Key("3");
    EXPECT_EQ(0, main->HoursScroll);
    // 123 is 1 minute 23 seconds, and a typed field lands 6 past its place: MinutesScroll is
    // 1*24+6 = 30 and SecondsScroll 23*24+6 = 558, while hours, still zero, stay at 0.
    EXPECT_EQ(1 * 24 + 6, main->MinutesScroll);
    EXPECT_EQ(23 * 24 + 6, main->SecondsScroll);
    // 100 ms before the glide begins, then 10 ms per pixel for the 6 pixels, so 160 ms puts both
    // drums exactly on their values.
    harness.Advance(100 + 6 * 10);
    EXPECT_EQ(24, main->MinutesScroll);
    EXPECT_EQ(23 * 24, main->SecondsScroll);

    // A zero typed first reaches only the seconds; the start button is disabled.
    harness.Key("Escape");
    harness.Key("0");
    EXPECT_EQ(0, main->HoursScroll);
    EXPECT_EQ(0, main->MinutesScroll);
    // Only the seconds drum is offset by 6; hours and minutes stay at 0 since the number reaches
    // no further field.
    EXPECT_EQ(6, main->SecondsScroll);
    EXPECT_FALSE(main->ZRButtonStart.Enabled());
}

TEST_F(KeyboardTest, HiddenSecondsLeaveTheSecondsDrumAlone)
{
    main->SubShowSeconds(false);
    main->SecondsScroll = fw::Integer {7} * 24;
    // With seconds hidden the digits fill the minutes field, and 90 is held at 59.
    harness.Key("9");
    harness.Key("0");
    EXPECT_EQ("00:59", main->myLabelTime);
    EXPECT_EQ(7 * 24, main->SecondsScroll);
}

TEST_F(KeyboardTest, EscapeAndClearSetTheDrumsBackToZero)
{
    struct Case {
        const char* key;
        bool seconds;
        fw::Integer secondsOffset;
    };
    // With seconds shown every drum is set to -6 and glides up to 0; with seconds hidden the
    // seconds drum goes straight to 0, hence secondsOffset 0.
    for (Case c : {Case {"Escape", true, -6}, Case {"Clear", true, -6}, Case {"Escape", false, 0}}) {
        main->SubShowSeconds(c.seconds);
        SetDrums(3, 4, 5);
        // Set by hand so the test can see the key reset the typed number.
        main->KeyValue = 345;
        harness.Key(c.key);
        EXPECT_EQ(-6, main->HoursScroll) << c.key;
        EXPECT_EQ(-6, main->MinutesScroll) << c.key;
        EXPECT_EQ(c.secondsOffset, main->SecondsScroll) << c.key;
        EXPECT_EQ(0, main->KeyValue) << c.key;
        EXPECT_FALSE(main->ZRButtonStart.Enabled()) << c.key;
        // At 99 ms the glide has not begun; one more millisecond plus 10 ms per pixel for the 6
        // pixels ends it.
        harness.Advance(99);
        EXPECT_EQ(-6, main->HoursScroll) << c.key;
        harness.Advance(1 + 6 * 10);
        EXPECT_EQ(0, main->HoursScroll) << c.key;
        EXPECT_EQ(0, main->MinutesScroll) << c.key;
        EXPECT_EQ(0, main->SecondsScroll) << c.key;
    }
}

TEST(Keyboard, CommandWClosesTheWindowInEveryState)
{
    // Closing the last window quits, so each state gets a run of its own.
    enum class State { Idle, Running, Paused };
    for (State state : {State::Idle, State::Running, State::Paused}) {
        ProgramRun run;
        ASSERT_TRUE(run.Start());
        Main& w = *fw::WindowRegistry::Find<Main>();
        run.Harness().Activate(w);
        // One minute on the drums gives SubStart a duration to count down.
        w.MinutesScroll = 24;
        w.SubLabelTime();
        if (state != State::Idle)
            w.SubStart();
        if (state == State::Paused)
            w.SubPause();
        run.Harness().Key("W", {.command = true});
        EXPECT_EQ(nullptr, fw::WindowRegistry::Find<Main>()) << static_cast<int>(state);
        EXPECT_TRUE(run.Harness().Exited()) << static_cast<int>(state);
    }
}

TEST_F(KeyboardTest, EnterAndReturnToggleOnlyWhileTheStartButtonIsEnabled)
{
    // A zero duration: the key falls through to the idle keys and starts nothing.
    EXPECT_TRUE(main->Event_KeyDown("\r"));
    EXPECT_FALSE(main->ZRButtonStart.IsStarted);

    SetDrums(0, 2, 0);
    for (const char* key : {"Return", "Enter"}) {
        harness.Key(key);
        EXPECT_TRUE(main->ZRButtonStart.IsStarted) << key;
        // Mode 2 on TimerTime is the running countdown and 0 the stopped one; the same key pressed
        // again stops it.
        EXPECT_EQ(2, main->TimerTime.Mode()) << key;
        harness.Key(key);
        EXPECT_FALSE(main->ZRButtonStart.IsStarted) << key;
        EXPECT_EQ(0, main->TimerTime.Mode()) << key;
        harness.Advance(300);
    }
}

TEST_F(KeyboardTest, WhileACountdownRunsOnlySpaceIsTaken)
{
    SetDrums(0, 2, 0);
    // Idle, Space is taken and does nothing.
    EXPECT_TRUE(main->Event_KeyDown(" "));
    EXPECT_FALSE(main->ZRButtonStart.IsStarted);

    main->SubStart();
    harness.Advance(1000);
    // Zeroed so that a digit taken while counting would show up in KeyValue.
    main->KeyValue = 0;
    // Escape, a digit, '.' and a letter are all refused while counting: Event_KeyDown returns
    // false and neither the drums nor KeyValue change.
    for (const char* key : {"\x1b", "5", ".", "a"}) {
        EXPECT_FALSE(main->Event_KeyDown(key)) << key;
        EXPECT_EQ(2 * 24, main->MinutesScroll) << key;
        EXPECT_EQ(0, main->KeyValue) << key;
    }

    // Space pauses, turning the pause button on and TimerTime to mode 0; a second Space resumes at
    // mode 2.
    EXPECT_TRUE(main->Event_KeyDown(" "));
    EXPECT_TRUE(main->ZRButtonPause.IsON);
    EXPECT_EQ(0, main->TimerTime.Mode());
    EXPECT_TRUE(main->Event_KeyDown(" "));
    EXPECT_FALSE(main->ZRButtonPause.IsON);
    EXPECT_EQ(2, main->TimerTime.Mode());
}

TEST_F(KeyboardTest, TheTypedNumberIsForgottenFourSecondsAfterTheLastKey)
{
    harness.Key("1");
    harness.Advance(3000);
    // A letter changes nothing but puts the clearing off.
    EXPECT_TRUE(main->Event_KeyDown("a"));
    EXPECT_EQ(1, main->KeyValue);
    // 3999 ms after the letter, one short of 4 seconds, the typed number is still kept.
    harness.Advance(3999);
    EXPECT_EQ(1, main->KeyValue);
    // A pause shorter than 4 seconds: typing goes on.
    harness.Key("2");
    EXPECT_EQ("00:00:12", main->myLabelTime);
    // A longer one: a new number.
    harness.Advance(4000);
    EXPECT_EQ(0, main->KeyValue);
    EXPECT_EQ(0, main->TimerKey.Mode());
    harness.Key("3");
    EXPECT_EQ("00:00:03", main->myLabelTime);
}

} // namespace
