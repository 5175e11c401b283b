#include "framework/backend/headless/Harness.h"
#include "framework/gfx/Color.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "framework/ui/WindowRegistry.h"
#include "tests/support/ProgramRun.h"
#include "timer/Main.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One action of a user, named for the failure message.
struct Step {
    std::string what;
    std::function<void(fw::Harness&)> act;
};

// A user's session: steps taken one after the other. A step that opens a modal window (the about box, the
// time-up band) runs the steps after it inside that window's loop, as the user's input would reach it.
struct Session {
    std::string name;
    std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const Session& session)
{
    return out << session.name;
}

fw::Target Named(fw::Harness& h, const std::string& name)
{
    fw::Target target = h.Find(name);
    EXPECT_TRUE(target) << name << " is not open";
    return target;
}

// A point given relative to the named control (or window).
struct At {
    std::string name;
    int x = 0;
    int y = 0;
};

Step Wait(int ms)
{
    return {"wait " + std::to_string(ms) + " ms", [ms](fw::Harness& h) { h.Advance(ms); }};
}

// Time passing in small steps, so that every frame of an animation is checked, not only its last one.
std::vector<Step> Waits(int stepMs, int totalMs)
{
    std::vector<Step> steps;
    for (int t = 0; t < totalMs; t += stepMs)
        steps.push_back(Wait(stepMs));
    return steps;
}

// A pointer action of the harness at a point of a named window or control.
Step Pointer(const std::string& what, void (fw::Harness::*act)(const fw::Target&, int, int), const At& at)
{
    return {what, [act, at](fw::Harness& h) {
                if (fw::Target t = Named(h, at.name))
                    (h.*act)(t, at.x, at.y);
            }};
}

Step Move(const At& at)
{
    return Pointer("move to " + at.name, &fw::Harness::Move, at);
}

Step Press(const At& at)
{
    return Pointer("press on " + at.name, &fw::Harness::Press, at);
}

Step Drag(const At& at)
{
    return Pointer(
        "drag to " + at.name + " " + std::to_string(at.x) + "," + std::to_string(at.y), &fw::Harness::Drag, at);
}

Step Release(const At& at)
{
    return Pointer("release on " + at.name, &fw::Harness::Release, at);
}

Step Click(const std::string& control)
{
    return {"click " + control, [control](fw::Harness& h) { EXPECT_TRUE(h.ClickControl(control)) << control; }};
}

Step Wheel(const At& at, int deltaY)
{
    return {"wheel " + std::to_string(deltaY) + " on " + at.name, [at, deltaY](fw::Harness& h) {
                if (fw::Target t = Named(h, at.name))
                    h.Wheel(t, at.x, at.y, deltaY);
            }};
}

Step Key(const std::string& key)
{
    return {"key " + key, [key](fw::Harness& h) { EXPECT_TRUE(h.Key(key)) << key; }};
}

Step Menu(const std::string& path)
{
    return {"menu " + path, [path](fw::Harness& h) { EXPECT_TRUE(h.ChooseMenuPath(path)) << path; }};
}

// The sound label's popup, answered with the item at that position.
Step SoundPopUp(int position)
{
    return {"sound label popup, item " + std::to_string(position), [position](fw::Harness& h) {
                h.AnswerNextPopUp(position);
                if (fw::Target t = Named(h, "Main.LabelSound"))
                    h.Click(t, 10, 9);
            }};
}

Step CloseButton(const std::string& window)
{
    return {"close button of " + window, [window](fw::Harness& h) {
                fw::Window* w = h.FindWindow(window);
                ASSERT_NE(nullptr, w) << window;
                h.Close(*w);
            }};
}

Step Activate(const std::string& window)
{
    return {"activate " + window, [window](fw::Harness& h) {
                fw::Window* w = h.FindWindow(window);
                ASSERT_NE(nullptr, w) << window;
                h.Activate(*w);
            }};
}

// A session's steps from pieces: single steps and runs of steps.
std::vector<Step> Steps(std::initializer_list<std::vector<Step>> pieces)
{
    std::vector<Step> all;
    for (const auto& piece : pieces)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

// 1 minute 2 seconds typed on the keyboard, so the countdown crosses a minute within a few ticks.
const std::vector<Step> kTypeOneMinuteTwo {Key("1"), Key("0"), Key("2"), Wait(500)};
const std::vector<Step> kTypeOneSecond {Key("1"), Wait(500)};
// Start, then the slide to the running display at its 5 ms ticks.
const std::vector<Step> kStartAndSlide = Steps({{Click("Main.ZRButtonStart")}, Waits(5, 260)});
const std::vector<Step> kSlideBack = Waits(5, 260);

const At kHours {"Main.CanvasHours", 20, 45};
const At kMinutes {"Main.CanvasMinutes", 20, 45};
const At kSeconds {"Main.CanvasSeconds", 20, 45};
const At kStart {"Main.ZRButtonStart", 32, 32};
const At kPause {"Main.ZRButtonPause", 12, 12};
const At kAway {"Main", 250, 110};

const std::vector<Session>& Sessions()
{
    static const std::vector<Session> sessions {
        {"IdleDrumsTurnedDraggedAndTyped",
            Steps({
                {Wheel(kHours, -2), Wheel(kMinutes, -3), Wheel(kSeconds, -1)},
                Waits(10, 400),
                {Press({"Main.CanvasSeconds", 20, 48}), Drag({"Main.CanvasSeconds", 20, 40}),
                    Drag({"Main.CanvasSeconds", 20, 20}), Drag({"Main.CanvasSeconds", 20, 90}),
                    Release({"Main.CanvasSeconds", 20, 90})},
                Waits(10, 400),
                {Key("1"), Key("2"), Key("3"), Key("4"), Key(".")},
                Waits(10, 300),
                {Wait(4000), Key("Escape")},
                Waits(10, 200),
                {Wheel(kMinutes, 4), Wheel(kMinutes, 2), Wait(1000)},
            })},
        {"CountdownWithPauseAndResume",
            Steps({
                kTypeOneMinuteTwo,
                kStartAndSlide,
                {Wait(1000), Wait(1000), Wait(1000), Wait(1000), Wait(1000)},
                {Key("Space"), Wait(1000), Wait(1000), Key("Space"), Wait(1000)},
                {Move(kPause), Press(kPause), Release(kPause), Wait(1000), Press(kPause), Release(kPause)},
                {Move(kAway), Wait(1000), Wait(1000)},
                {Move(kStart), Press(kStart), Release(kStart)},
                kSlideBack,
                {Move(kAway), Wait(1000)},
            })},
        {"StopFromTheMenuWhilePaused",
            Steps({
                kTypeOneMinuteTwo,
                kStartAndSlide,
                {Wait(1000), Key("Space"), Wait(1000), Menu("Fichier/FileStop")},
                kSlideBack,
                {Key("Return")},
                Waits(5, 100),
                {Key("Return")},
                kSlideBack,
            })},
        {"HoverAndPressOnEveryButton",
            Steps({
                kTypeOneMinuteTwo,
                {Move(kStart), Press(kStart), Drag({"Main.ZRButtonStart", 90, 32}), Drag(kStart),
                    Drag({"Main.ZRButtonStart", 90, 32}), Release({"Main.ZRButtonStart", 90, 32}), Move(kAway)},
                {Move({"Main.ZRButtonLock", 8, 8}), Press({"Main.ZRButtonLock", 8, 8}),
                    Drag({"Main.ZRButtonLock", 30, 8}), Release({"Main.ZRButtonLock", 30, 8})},
                {Move({"Main.ZRButtonPro", 8, 8}), Press({"Main.ZRButtonPro", 8, 8}),
                    Drag({"Main.ZRButtonPro", -20, 8}), Release({"Main.ZRButtonPro", -20, 8})},
                {Move({"Main.ZRButtonHelp", 8, 8}), Press({"Main.ZRButtonHelp", 8, 8}),
                    Drag({"Main.ZRButtonHelp", 8, 40}), Release({"Main.ZRButtonHelp", 8, 40})},
                {Move({"Main.LabelSound", 10, 9}), Move({"Main.LabelSound", 120, 9}), Move({"Main.LabelSound", 10, 9})},
                {Move({"Main.CanvasSpeaker", 8, 8}), Move(kAway)},
                // The sound label keeps its hover look through a change of active window until something
                // paints it again, so the pointer leaves it first.
                {Move({"Main.CanvasHours", 20, 45}), Menu("Aide/HelpUserGuide"), Activate("Main"), Move(kAway)},
                {CloseButton("WinHelp")},
                kStartAndSlide,
                {Move(kPause), Press(kPause), Drag({"Main.ZRButtonPause", 40, 12}), Drag(kPause), Release(kPause),
                    Move(kAway), Wait(1000), Click("Main.ZRButtonPause")},
            })},
        {"SecondsDrumHiddenAndShown",
            Steps({
                {Menu("Fichier/FileShowSeconds")},
                Waits(20, 200),
                {Menu("Fichier/FileShowSeconds")},
                Waits(20, 60),
                {Menu("Fichier/FileShowSeconds")},
                Waits(20, 200),
                {Menu("Fichier/FileShowSeconds")},
                Waits(20, 200),
            })},
        {"AlwaysOnTopToggled",
            Steps({
                {Click("Main.ZRButtonLock"), Wait(500), Wheel(kMinutes, -2)},
                Waits(10, 200),
                kStartAndSlide,
                {Wait(1000), Click("Main.ZRButtonLock"), Wait(1000), Click("Main.ZRButtonLock"),
                    Click("Main.ZRButtonStart")},
                kSlideBack,
                {Click("Main.ZRButtonLock")},
            })},
        {"AlarmSoundChanged",
            Steps({
                {Menu("Fichier/Sons d'alarmes/Banjo"), Menu("Fichier/Sons d'alarmes/SoundNone"),
                    Move({"Main.CanvasSpeaker", 8, 8}), Menu("Fichier/Sons d'alarmes/Banjo"), Move(kAway)},
                {SoundPopUp(3), SoundPopUp(17), SoundPopUp(0)},
                {Move({"Main.CanvasSpeaker", 8, 8}), Click("Main.CanvasSpeaker"), Move(kAway)},
                Waits(250, 10000),
            })},
        {"TimeUpBandGrowsAndCloses",
            Steps({
                kTypeOneSecond,
                {Click("Main.ZRButtonStart")},
                // This tick reaches the time-up; the steps after it run while the band is up.
                {Wait(1000)},
                Waits(2, 40),
                {Wait(1000), Wait(800), Press({"WinAlert", 300, 100}), Wait(200)},
                kSlideBack,
            })},
        {"TimeUpBandClosedByEscape",
            Steps({
                kTypeOneSecond,
                kStartAndSlide,
                {Wait(1000), Wait(1800), Key("Escape"), Wait(200)},
                kSlideBack,
            })},
        {"HelpWindowOpenedUsedAndClosed",
            Steps({
                {Click("Main.ZRButtonHelp"), Wheel({"WinHelp", 270, 300}, -3), Move({"WinHelp.CanvasLogo", 40, 20}),
                    Press({"WinHelp.CanvasLogo", 40, 20}), Release({"WinHelp.CanvasLogo", 40, 20}),
                    Press({"WinHelp", 270, 40}), Drag({"WinHelp", 300, 60}), Release({"WinHelp", 300, 60}),
                    Move({"WinHelp", 270, 300})},
                {Activate("Main"), Click("Main.ZRButtonHelp")},
                {Menu("Aide/HelpUserGuide"), CloseButton("WinHelp")},
            })},
        {"AboutBoxOpenedUsedAndClosed",
            Steps({
                // The box is modal: the steps after it run in its loop.
                {Menu("Aide/HelpAbout"), Move({"WinAbout.TextWeb", 20, 10}), Press({"WinAbout.TextWeb", 20, 10}),
                    Release({"WinAbout.TextWeb", 20, 10}), Move({"WinAbout.CanvasMWV", 50, 20}),
                    Wheel({"WinAbout", 270, 100}, 3), Move({"WinAbout", 100, 190}), Move({"WinAbout.TextWeb", 20, 10}),
                    Move({"WinAbout", 100, 190}), CloseButton("WinAbout")},
                {Wheel(kMinutes, -1), Wait(500)},
            })},
        {"NewsWindowOpenedUsedAndClosed",
            Steps({
                {Click("Main.ZRButtonPro"), Wheel({"WinNews", 400, 300}, -5), Move({"WinNews.CanvasMAS", 70, 20}),
                    Press({"WinNews.CanvasMAS", 70, 20}), Release({"WinNews.CanvasMAS", 70, 20}),
                    Move({"WinNews", 100, 500}), CloseButton("WinNews")},
                {Menu("Aide/HelpChronova"), Click("Main.ZRButtonHelp"), CloseButton("WinNews"), CloseButton("WinHelp")},
            })},
    };
    return sessions;
}

// What a window shows: its last frame's pixels, row by row from the strip's top, and the texts drawn.
struct Shown {
    int width = 0;
    int height = 0;
    std::vector<fw::Color> pixels;
    std::vector<std::string> texts;
};

Shown ShownBy(fw::Harness& h, fw::Window& w)
{
    Shown shown;
    const int strip = fw::Internal(w).StripHeight();
    shown.width = w.Width();
    shown.height = w.Height() + strip;
    fw::Target whole;
    whole.window = &w;
    shown.pixels.reserve(static_cast<size_t>(shown.width) * shown.height);
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            std::optional<fw::Color> c = h.Pixel(whole, x, y - strip);
            shown.pixels.push_back(c.value_or(fw::Color {}));
        }
    }
    shown.texts = fw::Internal(w).LastFrameTexts();
    return shown;
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts)
        out += (out.empty() ? "\"" : ", \"") + t + "\"";
    return "[" + out + "]";
}

// The real program on the headless backend, settled and active, run through a session step by step. After
// every step each open window must show what painting it whole shows: a piece that a change left out of
// the area painted again stays on screen otherwise.
class IncrementalRepaint : public ::testing::TestWithParam<Session> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_run.Start());
        Main* main = fw::WindowRegistry::Find<Main>();
        ASSERT_NE(nullptr, main);
        m_harness.Activate(*main);
        m_harness.Advance(100);
        m_harness.Backend().SetPump([this] { return NextStep(); });
    }

    void Play(const Session& session)
    {
        m_steps.assign(session.steps.begin(), session.steps.end());
        CheckWindows("the start");
        while (NextStep()) { }
        EXPECT_FALSE(m_harness.Exited()) << "a modal window was still up when the session ended";
    }

private:
    // Checks what the step before did, then takes the next step. It is also what a nested loop (a modal
    // window) asks for input, once the time the step before asked for has passed.
    bool NextStep()
    {
        if (!m_pending.empty())
            CheckWindows(m_pending);
        m_pending.clear();
        if (m_steps.empty())
            return false;
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        m_pending = "step " + std::to_string(++m_taken) + " (" + step.what + ")";
        step.act(m_harness);
        return true;
    }

    void CheckWindows(const std::string& after)
    {
        // A modal window opened from a timer's action asks for input before that action's changes were
        // painted; the loop paints what is marked dirty before it waits, and so does this.
        m_harness.Backend().AfterInput();
        for (fw::Window* w : fw::WindowRegistry::OpenWindows()) {
            if (!w->Visible() || !fw::Internal(*w).LastFrame())
                continue;
            CheckWindow(*w, after);
        }
    }

    void CheckWindow(fw::Window& w, const std::string& after)
    {
        const Shown shown = ShownBy(m_harness, w);
        fw::Internal(w).PaintNow(true);
        const Shown whole = ShownBy(m_harness, w);
        const std::string where = w.ClassName() + " after " + after;
        ASSERT_EQ(whole.width, shown.width) << where;
        ASSERT_EQ(whole.height, shown.height) << where;
        const int strip = fw::Internal(w).StripHeight();
        int differing = 0;
        std::optional<size_t> first;
        for (size_t i = 0; i < shown.pixels.size(); ++i) {
            if (shown.pixels[i] != whole.pixels[i]) {
                ++differing;
                if (!first)
                    first = i;
            }
        }
        if (first) {
            const int x = static_cast<int>(*first % shown.width);
            const int y = static_cast<int>(*first / shown.width) - strip;
            fw::RectControl* under = fw::Internal(w).PointedControlAt(x, y);
            ADD_FAILURE() << where << ": " << differing << " pixels differ from a full repaint; the first at (" << x
                          << ", " << y << ") in window coordinates, over "
                          << (under ? under->Name() : std::string("the window's own paint")) << ": shown "
                          << fw::ToHexRGBA(shown.pixels[*first]) << ", full repaint "
                          << fw::ToHexRGBA(whole.pixels[*first]);
        }
        EXPECT_EQ(Joined(whole.texts), Joined(shown.texts)) << where << ": the texts shown differ from a full repaint";
    }

    ProgramRun m_run;
    fw::Harness& m_harness = m_run.Harness();
    std::deque<Step> m_steps;
    std::string m_pending;
    int m_taken = 0;
};

TEST_P(IncrementalRepaint, EveryStepShowsWhatAFullRepaintShows)
{
    Play(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sessions, IncrementalRepaint, ::testing::ValuesIn(Sessions()),
    [](const ::testing::TestParamInfo<Session>& info) { return info.param.name; });

} // namespace
