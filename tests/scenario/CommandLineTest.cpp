/*
 * Opens the timer through the fixture on a saved configuration and a given command line, and
 * checks how a bracketed preset list is read: which drums it moves, whether it switches on the
 * glide and whether it starts the countdown. Each table case writes its configuration into a fresh
 * ConfigHome, opens the program on its arguments and compares the three drums, the glide and
 * countdown timers' modes, the start button and, where the case gives them, SetHours and
 * TimerValue. A second test follows one list past the open until the glide has brought the drums
 * onto their grid.
 */
#include "ConfigFixture.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// The duration restored from the configuration: 2 h 5 min 15 s, each drum 12 pixels short of its grid.
const std::string kRestored = Plist("<key>LastHours</key><integer>2</integer><key>LastMinutes</key><integer>5</integer>"
                                    "<key>LastSecondes</key><integer>15</integer>");
// Restored values of zero: with these, the cases below expect every drum at 0 right after the
// open.
const std::string kRestoredZero
    = Plist("<key>LastHours</key><integer>0</integer><key>LastMinutes</key><integer>0</integer>"
            "<key>LastSecondes</key><integer>0</integer>");

// The drums right after the open, whether the list was applied (the glide switched on), and the countdown.
struct CommandLineCase {
    const char* what;
    std::vector<std::string> arguments;
    // Defaults are the drums for kRestored, at 24 pixels per unit and 12 short: 2 × 24 − 12 = 36,
    // 5 × 24 − 12 = 108, 15 × 24 − 12 = 348. A case that sets n expects n × 24 − 12, so SetHours=4
    // gives 84, while a set value of 0 gives a drum of 0.
    fw::Integer hours = 36;
    fw::Integer minutes = 108;
    fw::Integer seconds = 348;
    // Whether the list was taken: the glide timer's mode is then 2, and 0 when the list is
    // refused.
    bool applied = true;
    bool started = false;
    std::optional<fw::Integer> setHours = std::nullopt;
    // Seconds on the countdown once started: 1 h 30 min with the restored 15 s gives 3600 + 1800 +
    // 15 = 5415.
    std::optional<fw::Integer> timerValue = std::nullopt;
    std::string restored = kRestored;
};

TEST(CommandLine, PresetList)
{
    // A huge positive number saturates to this value; a huge negative one gives 0, as negative
    // hours do.
    constexpr fw::Integer kMax = std::numeric_limits<fw::Integer>::max();
    const CommandLineCase cases[] = {
        {.what = "no brackets", .arguments = {"SetHours=5", "Start"}, .applied = false},
        {.what = "no closing bracket", .arguments = {"[SetHours=5,Start"}, .applied = false},
        {.what = "no opening bracket", .arguments = {"SetHours=5,Start]"}, .applied = false},
        {.what = "hours, minutes and a start keep the restored seconds",
            .arguments = {"[SetHours=1,SetMinutes=30,Start]"},
            .hours = 12,
            .minutes = 708,
            .started = true,
            .timerValue = 5415},
        {.what = "Start=0 starts", .arguments = {"[Start=0]"}, .started = true, .timerValue = 7515},
        {.what = "Start=no starts", .arguments = {"[SetHours=0,Start=no]"}, .hours = 0, .started = true},
        {.what = "blanks around the list", .arguments = {"[", "SetHours=5", "]"}, .hours = 108},
        {.what = "blanks around each field",
            .arguments = {"[SetMinutes=7", ",", "SetHours=4", "]"},
            .hours = 84,
            .minutes = 156},
        {.what = "a blank before = stays in the name", .arguments = {"[SetHours", "=5]"}},
        {.what = "a second [ ends the list", .arguments = {"[SetHours=3[SetMinutes=9]"}, .hours = 60},
        {.what = "a second list is not read", .arguments = {"[SetHours=3]", "[SetMinutes=9]"}, .hours = 60},
        {.what = "a ] before the [", .arguments = {"]", "[SetHours=3,SetMinutes=9"}, .hours = 60, .minutes = 204},
        {.what = "a later field overrides an earlier one", .arguments = {"[SetHours=3,SetHours=4]"}, .hours = 84},
        {.what = "2.9 minutes are 2", .arguments = {"[SetMinutes=2.9]"}, .minutes = 36},
        {.what = "negative hours give 0", .arguments = {"[SetHours=-3]"}, .hours = 0, .setHours = 0},
        {.what = "the value ends at a second =", .arguments = {"[SetHours=1=2]"}, .hours = 12, .setHours = 1},
        {.what = "30 hours pass unchanged", .arguments = {"[SetHours=30]"}, .hours = 708, .setHours = 30},
        {.what = "names are compared exactly", .arguments = {"[sethours=5,start,Start ]"}, .started = true},
        {.what = "numbers beyond 64 bits saturate",
            .arguments = {"[SetHours=1e300,SetMinutes=-1e300,SetSeconds=99999999999999999999]"},
            .hours = kMax,
            .minutes = 0,
            .seconds = kMax},
        {.what = "an empty list recomputes the restored offsets",
            .arguments = {"[]"},
            .hours = 0,
            .minutes = 0,
            .seconds = 0,
            .restored = kRestoredZero},
        {.what = "a start with a duration of zero",
            .arguments = {"[Start]"},
            .hours = 0,
            .minutes = 0,
            .seconds = 0,
            .started = true,
            .timerValue = 0,
            .restored = kRestoredZero},
        {.what = "with the seconds hidden, set seconds do not count",
            .arguments = {"[SetSeconds=20,SetMinutes=1,Start]"},
            .minutes = 12,
            .seconds = 468,
            .started = true,
            .timerValue = 7260,
            .restored = Plist("<key>LastHours</key><integer>2</integer><key>ShowSeconds</key><false/>")},
    };
    // Each case gets its own ConfigHome, so no file written for an earlier case is read.
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigHome home;
        home.Write(c.restored);
        auto program = OpenOn(home, c.arguments);
        ASSERT_TRUE(program->started);
        Main& w = *program->main;
        EXPECT_EQ(c.hours, w.HoursScroll);
        EXPECT_EQ(c.minutes, w.MinutesScroll);
        EXPECT_EQ(c.seconds, w.SecondsScroll);
        // 2 means the list switched the glide on; 0 means the list was refused or absent.
        EXPECT_EQ(c.applied ? 2 : 0, w.TimerScroll.Mode());
        EXPECT_EQ(c.started, w.ZRButtonStart.IsStarted);
        EXPECT_EQ(c.started ? 2 : 0, w.TimerTime.Mode());
        if (c.setHours) {
            EXPECT_EQ(*c.setHours, w.SetHours);
        }
        // Checked only where the case gives a value; elsewhere the countdown value is left
        // unchecked.
        if (c.timerValue) {
            EXPECT_EQ(*c.timerValue, w.TimerValue);
        }
        // The open ran to its end.
        EXPECT_TRUE(w.Title().empty());
    }
}

// With no configuration file, 1 h 30 min shows 01:30:00 at once, and within 200 ms the glide lands
// the drums on 1 × 24 = 24 and 30 × 24 = 720 and stops (mode 0).
TEST(CommandLine, TheDrumsGlideOntoTheValuesOfTheList)
{
    ConfigHome home;
    auto program = OpenOn(home, {"[SetHours=1,SetMinutes=30]"});
    ASSERT_TRUE(program->started);
    Main& w = *program->main;
    EXPECT_EQ("01:30:00", w.myLabelTime);
    EXPECT_TRUE(w.ZRButtonStart.Enabled());
    program->Harness().Advance(200);
    EXPECT_EQ(24, w.HoursScroll);
    EXPECT_EQ(720, w.MinutesScroll);
    EXPECT_EQ(0, w.SecondsScroll);
    EXPECT_EQ(0, w.TimerScroll.Mode());
}

} // namespace
