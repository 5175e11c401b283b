#include "framework/backend/headless/Harness.h"
#include "framework/backend/headless/HeadlessMedia.h"
#include "framework/core/Clock.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "tests/support/ProgramRun.h"
#include "timer/Main.h"
#include "windows/WinAlert.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string g_msg = "Le temps est écoulé!";
const std::string g_hint = "Cliquer pour fermer";

// The real program on the headless backend, started as its entry point starts it, with a configuration
// folder of its own. A one-second countdown reaches its time-up at the first tick, where the band is shown
// modally. While it is up, the test's steps run one at a time, each once the time that the step before
// asked for has passed, as a user's actions would.
class AlertBand : public ::testing::Test {
protected:
    using Step = std::function<void()>;

    void SetUp() override { Start({}); }

    void Start(std::vector<fw::ScreenArea> screens)
    {
        m_run.reset();
        ProgramOptions options;
        options.screens = std::move(screens);
        m_run = std::make_unique<ProgramRun>(options);
        harness = &m_run->Harness();
        harness->Backend().SetPump([this] { return NextStep(); });
        ASSERT_TRUE(m_run->Start());
        main = fw::WindowRegistry::Find<Main>();
        ASSERT_NE(nullptr, main);
    }

    // Starts a one-second countdown, lets it reach its time-up and runs the steps while the band is up.
    // Returns when the band has closed and the tick that showed it has finished.
    void TimeUp(std::vector<Step> steps)
    {
        m_steps.assign(steps.begin(), steps.end());
        main->SecondsScroll = 24;
        main->SubLabelTime();
        harness->ClickControl("Main.ZRButtonStart");
        ASSERT_TRUE(main->ZRButtonStart.IsStarted);
        m_bandMade = Now() + 1000;
        harness->Advance(1000);
        EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " steps did not run: the band closed early";
        // Running out of steps quits the program, which closes the band too; that must not be how it closed.
        EXPECT_FALSE(harness->Exited()) << "the band was still up when the steps ran out";
        m_steps.clear();
    }

    // Steps that let virtual time pass until `ms` after the band was made (its timers fire meanwhile).
    Step Until(int64_t ms)
    {
        return [this, ms] { harness->Advance(ms - SinceBand()); };
    }

    int64_t Now() const { return fw::CurrentClock().MonotonicMicros() / 1000; }
    int64_t SinceBand() const { return Now() - m_bandMade; }
    WinAlert* Band() const { return fw::WindowRegistry::Find<WinAlert>(); }
    fw::Target BandTarget() const { return harness->Find("WinAlert"); }

    fw::Harness* harness = nullptr;
    Main* main = nullptr;

private:
    bool NextStep()
    {
        if (m_steps.empty())
            return false;
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
        return true;
    }

    std::unique_ptr<ProgramRun> m_run;
    std::deque<Step> m_steps;
    int64_t m_bandMade = 0;
};

TEST_F(AlertBand, OpensAcrossTheMainScreenFloatingAndSeeThrough)
{
    TimeUp({[&] {
        WinAlert* band = Band();
        ASSERT_NE(nullptr, band);
        EXPECT_EQ(0, SinceBand());
        EXPECT_EQ(0, band->Left());
        EXPECT_EQ(350, band->Top());
        EXPECT_EQ(1440, band->Width());
        EXPECT_EQ(200, band->Height());
        EXPECT_EQ("", band->Title());
        EXPECT_EQ((std::vector<std::string> {"setAnimationBehavior:3", "setLevel:3", "setMovable:0", "setOpaque:0"}),
            harness->NativeMessages(*band));
        EXPECT_EQ(fw::RGB(255, 255, 255, 255), band->BackColor());
        EXPECT_EQ("WinAlert", harness->ActiveWindowName());
        EXPECT_EQ(10, band->TextSize);
        EXPECT_FALSE(band->TimeToClose);
        EXPECT_FALSE(band->IsDesactived);
        EXPECT_EQ(2, band->TimerSize.Mode());
        EXPECT_EQ(1, band->TimerShow.Mode());
        EXPECT_EQ(0, band->TimerDeactivate.Mode());
        // Dark grey, 180/255 opaque, over the transparent window, from edge to edge.
        EXPECT_EQ("#101010B4", fw::ToHexRGBA(harness->Pixel(BandTarget(), 0, 0).value()));
        EXPECT_EQ("#101010B4", fw::ToHexRGBA(harness->Pixel(BandTarget(), 1439, 199).value()));
        // The shadow, then the face; no hint before the band has armed.
        EXPECT_EQ((std::vector<std::string> {g_msg, g_msg}), harness->Texts(BandTarget()));
        band->Close();
    }});
}

TEST_F(AlertBand, CoversTheFirstScreensFullWidthCentredOnItsFullHeight)
{
    struct Case {
        fw::ScreenArea first;
        int left, top, width;
    };
    const fw::ScreenArea second {3000, 0, 800, 600, 3000, 0, 800, 600};
    for (Case c : {
             Case {{0, 0, 1920, 1080, 0, 27, 1920, 1053}, 0, 440, 1920},
             Case {{0, 100, 1024, 769, 0, 125, 1024, 744}, 0, 384, 1024},
             // Truncated toward zero: -449.5 gives -449.
             Case {{-1280, -500, 1280, 301, -1280, -500, 1280, 301}, -1280, -449, 1280},
         }) {
        Start({c.first, second});
        TimeUp({[&] {
            WinAlert* band = Band();
            ASSERT_NE(nullptr, band);
            EXPECT_EQ(c.left, band->Left()) << c.first.height;
            EXPECT_EQ(c.top, band->Top()) << c.first.height;
            EXPECT_EQ(c.width, band->Width()) << c.first.height;
            EXPECT_EQ(200, band->Height()) << c.first.height;
            band->Close();
        }});
    }
}

TEST_F(AlertBand, MessageGrowsUntilTheFirstSizeThatDoesNotFit)
{
    fw::Integer reached = 0;
    TimeUp({
        [&] { harness->Advance(2); },
        [&] {
            EXPECT_EQ(20, Band()->TextSize);
            harness->Advance(500);
        },
        [&] {
            WinAlert* band = Band();
            EXPECT_EQ(0, band->TimerSize.Mode());
            reached = band->TextSize;
            harness->Advance(1000);
        },
        [&] {
            EXPECT_EQ(reached, Band()->TextSize);
            Band()->Close();
        },
    });
    fw::Picture probe(1, 1);
    fw::Graphics& g = probe.Graphics();
    g.SetTextFont("System");
    g.SetBold(true);
    auto fits = [&](fw::Integer size) {
        g.SetTextSize(static_cast<double>(size));
        return static_cast<int>(g.StringWidth(g_msg)) <= 1440 - 120
            && static_cast<int>(g.StringHeight(g_msg, 1440)) <= 200 - 20;
    };
    EXPECT_FALSE(fits(reached)) << reached;
    EXPECT_TRUE(fits(reached - 10)) << reached;
}

TEST_F(AlertBand, ArmsAfterOneAndThreeQuarterSecondsAndShowsTheHint)
{
    TimeUp({
        Until(1749),
        [&] {
            EXPECT_FALSE(Band()->TimeToClose);
            EXPECT_EQ((std::vector<std::string> {g_msg, g_msg}), harness->Texts(BandTarget()));
        },
        Until(1750),
        [&] {
            WinAlert* band = Band();
            EXPECT_TRUE(band->TimeToClose);
            EXPECT_EQ((std::vector<std::string> {g_msg, g_msg, g_hint, g_hint}), harness->Texts(BandTarget()));
            band->Close();
        },
    });
}

// Each case acts on the band at given times after it was made and says when it must close (0: it stays).
struct Dismissal {
    const char* name;
    std::vector<std::pair<int64_t, const char*>> actions;
    int64_t closesAt;
};

void PrintTo(const Dismissal& dismissal, std::ostream* out)
{
    *out << dismissal.name;
}

class AlertDismissal : public AlertBand, public ::testing::WithParamInterface<Dismissal> { };

TEST_P(AlertDismissal, ClosesWhenTheRulesSay)
{
    const Dismissal& c = GetParam();
    std::vector<Step> steps;
    for (const auto& [at, action] : c.actions) {
        steps.push_back(Until(at));
        steps.emplace_back([this, action = std::string(action)] {
            if (action == "click")
                harness->Click(BandTarget(), 700, 100);
            else if (action == "deactivate")
                harness->Deactivate(*Band());
            else if (action == "activate")
                harness->Activate(*Band());
            else
                EXPECT_TRUE(harness->Key(action)) << action;
        });
    }
    if (c.closesAt > 0) {
        if (c.closesAt > c.actions.back().first) {
            steps.push_back(Until(c.closesAt - 1));
            steps.emplace_back([this] { EXPECT_NE(nullptr, Band()); });
            steps.push_back(Until(c.closesAt));
        }
    } else {
        steps.push_back(Until(4000));
        steps.emplace_back([this] {
            EXPECT_TRUE(Band()->TimeToClose);
            Band()->Close();
        });
    }
    TimeUp(steps);
    EXPECT_EQ(nullptr, Band());
    if (c.closesAt > 0) {
        EXPECT_EQ(c.closesAt, SinceBand());
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, AlertDismissal,
    ::testing::Values(Dismissal {"ClickAfterArmingClosesLater", {{1800, "click"}}, 2000},
        Dismissal {"EscapeAfterArmingClosesLater", {{1750, "Escape"}}, 1950},
        Dismissal {"OtherKeysNeverClose", {{1800, "a"}, {1800, "Return"}, {1800, "Space"}, {1800, "Clear"}}, 0},
        Dismissal {"ClickAndEscapeBeforeArmingDoNothing", {{0, "click"}, {10, "Escape"}, {1749, "click"}}, 0},
        Dismissal {"SwitchAwayAfterArmingClosesAtOnce", {{1750, "deactivate"}}, 1750},
        Dismissal {"SwitchAwayDuringTheWaitClosesAtOnce", {{1800, "click"}, {1900, "deactivate"}}, 1900},
        Dismissal {"SwitchAwayBeforeArmingClosesWhenItArms", {{500, "deactivate"}}, 1750},
        Dismissal {"SwitchBackBeforeArmingKeepsItUp", {{500, "deactivate"}, {1000, "activate"}}, 0},
        Dismissal {"SecondClickDoesNotRestartTheWait", {{1800, "click"}, {1900, "click"}}, 2000}),
    [](const ::testing::TestParamInfo<Dismissal>& info) { return std::string(info.param.name); });

TEST_F(AlertBand, ClosingEndsTheTimeUp)
{
    // The start button as it looks while idle, before any countdown: its start picture (blue where the stop
    // picture is dark).
    main->SecondsScroll = 24;
    main->SubLabelTime();
    harness->Advance(300);
    const fw::Target button = harness->Find("Main.ZRButtonStart");
    const std::optional<fw::Color> idle = harness->Pixel(button, 32, 52);
    ASSERT_TRUE(idle.has_value());

    TimeUp({Until(1800),
        [&] {
            EXPECT_EQ(std::vector<std::string> {"Alarm.mp3"}, fw::HeadlessMedia::Instance().PlayingSounds());
            harness->Click(BandTarget(), 10, 10);
        },
        Until(2000)});
    EXPECT_EQ(nullptr, Band());
    EXPECT_TRUE(fw::HeadlessMedia::Instance().PlayingSounds().empty());
    EXPECT_FALSE(main->ZRButtonStart.IsStarted);
    EXPECT_EQ(0, main->TimerTime.Mode());
    EXPECT_EQ(0, main->TimerValue);
    // The panel slides back: the running display covers it at once and uncovers it within 200 ms.
    EXPECT_EQ(2, main->TimerShow.Mode());
    harness->Advance(400);
    EXPECT_EQ(0, main->CanvasShow.Width());
    EXPECT_EQ(0, main->TimerShow.Mode());
    EXPECT_FALSE(main->ZRButtonPause.Visible());
    EXPECT_EQ(fw::ToHexRGBA(*idle), fw::ToHexRGBA(harness->Pixel(button, 32, 52).value()));
}

TEST_F(AlertBand, EveryTimeUpShowsANewBand)
{
    TimeUp({Until(1800), [&] { harness->Deactivate(*Band()); }});
    harness->Advance(500);
    TimeUp({[&] {
        WinAlert* band = Band();
        ASSERT_NE(nullptr, band);
        EXPECT_EQ(10, band->TextSize);
        EXPECT_FALSE(band->TimeToClose);
        EXPECT_FALSE(band->IsDesactived);
        EXPECT_EQ((std::vector<std::string> {g_msg, g_msg}), harness->Texts(BandTarget()));
        band->Close();
    }});
}

} // namespace
