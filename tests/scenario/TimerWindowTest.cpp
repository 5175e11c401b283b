/*
 * Checks the timer window as it opens: its size, background, control stacking, button pictures and
 * timers. It also checks where its controls go when the window narrows and the native messages it
 * sends. Further tests cover how it toggles background dragging as the pointer crosses controls,
 * the disabled start button, the highlight band and the floating-mode background. Tests read
 * pixels through the harness after PaintNow. NativeMessages returns the messages sent since its
 * last call, so a call whose result is ignored clears the list.
 */
#include "TimerFixture.h"

#include "framework/core/Timer.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Picture.h"
#include "framework/ui/WindowInternal.h"
#include "shell/resources/ResourceCatalog.h"

#include <string>
#include <vector>

namespace {

using WindowTest = TimerScenario;

TEST_F(WindowTest, OpensWithItsLayout)
{
    // The window opens 404 × 120, untitled, on dark grey with alpha 128.
    EXPECT_EQ(404, main->Width());
    EXPECT_EQ(120, main->Height());
    EXPECT_EQ("", main->Title());
    EXPECT_EQ(fw::RGB(32, 32, 32, 128), main->BackColor());
    // Fourteen controls and seven timers.
    EXPECT_EQ(14u, main->Controls().size());

    // What a press at each control's centre reaches: the control itself, but where a later control covers
    // it, and for the disabled start button and the hidden pause button, what lies below.
    struct Hit {
        const char* control;
        const char* reached;
    };
    const Hit hits[] = {
        {"ZRButtonStart", ""},
        {"CanvasFond", "CanvasSeconds"},
        {"CanvasMinutes", "CanvasMinutes"},
        {"CanvasHours", "CanvasHours"},
        {"CanvasWatch", "CanvasWatch"},
        {"CanvasSeconds", "CanvasSeconds"},
        {"CanvasSpeaker", "CanvasSpeaker"},
        {"LabelSound", "LabelSound"},
        {"ZRButtonHelp", "ZRButtonHelp"},
        {"CanvasTitle", "CanvasTitle"},
        {"ZRButtonLock", "ZRButtonLock"},
        {"ZRButtonPro", "ZRButtonPro"},
        {"ZRButtonPause", "CanvasFond"},
    };
    for (const Hit& h : hits) {
        fw::RectControl* reached = harness.ControlAtCentreOf(std::string("Main.") + h.control);
        // ControlAtCentreOf can return null, which is compared as an empty name.
        EXPECT_EQ(h.reached, reached ? reached->Name() : "") << h.control;
    }
    EXPECT_EQ(&main->CanvasFond, main->CanvasWatch.Parent());
    EXPECT_EQ(&main->CanvasTitle, main->ZRButtonLock.Parent());
    // The start button has no backdrop picture.
    EXPECT_TRUE(main->ZRButtonStart.Backdrop().IsNil());
    struct Pictures {
        const ZROption& button;
        fw::Ref<fw::Picture> normal;
        fw::Ref<fw::Picture> on;
    };
    // Help, Pro and Pause show the same picture in both states; only the lock switches from the
    // unlock picture to the lock picture.
    for (const Pictures& p :
        {Pictures {main->ZRButtonHelp, IcInfo(), IcInfo()}, Pictures {main->ZRButtonLock, IcUnlock(), IcLock()},
            Pictures {main->ZRButtonPro, IcPro(), IcPro()}, Pictures {main->ZRButtonPause, IcPause(), IcPause()}}) {
        EXPECT_EQ(p.normal, p.button.myPic) << p.button.Name();
        EXPECT_EQ(p.on, p.button.myPicON) << p.button.Name();
    }

    struct TimerRow {
        const char* name;
        int period;
    };
    // Periods are in the same milliseconds that harness.Advance takes; the 10 ms of TimerScroll
    // matches the one-pixel glide ticks.
    for (TimerRow t : {TimerRow {"TimerAdjust", 100}, TimerRow {"TimerScroll", 10}, TimerRow {"TimerShow", 5},
             TimerRow {"TimerTime", 1000}, TimerRow {"TimerSpeaker", 250}, TimerRow {"TimerKey", 4000},
             TimerRow {"TimerShowSeconds", 20}}) {
        fw::Timer* timer = main->FindTimer(t.name);
        ASSERT_NE(nullptr, timer) << t.name;
        EXPECT_EQ(t.period, timer->Period()) << t.name;
    }
    // The two single-shot timers are armed at creation; the others are off.
    EXPECT_EQ(1, main->TimerAdjust.Mode());
    EXPECT_EQ(1, main->TimerKey.Mode());
    EXPECT_EQ(0, main->TimerTime.Mode());
}

TEST_F(WindowTest, LocksFollowTheWidth)
{
    // At 356 the right-hand buttons and the panel take these places, while CanvasTitle spans the
    // full width.
    main->SetWidth(356);
    EXPECT_EQ(272, main->ZRButtonStart.Left());
    EXPECT_EQ(332, main->ZRButtonHelp.Left());
    EXPECT_EQ(117, main->CanvasWatch.Left());
    EXPECT_EQ(117, main->LabelSound.Left());
    EXPECT_EQ(332, main->ZRButtonLock.Left());
    EXPECT_EQ(310, main->ZRButtonPro.Left());
    EXPECT_EQ(252, main->CanvasFond.Width());
    EXPECT_EQ(356, main->CanvasTitle.Width());
    EXPECT_EQ(106, main->CanvasSeconds.Left());
    EXPECT_EQ(286, main->ZRButtonPause.Left());
}

TEST_F(WindowTest, OpenSendsItsNativeMessagesOnce)
{
    const std::vector<std::string> messages = harness.NativeMessages(*main);
    // Each of the three messages must appear exactly once and in this order, whatever else is
    // sent.
    const std::vector<std::string> expected {"setAnimationBehavior:3", "setOpaque:0", "setMovableByWindowBackground:1"};
    std::vector<std::string> relevant;
    // rfind with position 0 matches only at the start, so this keeps messages by prefix.
    for (const std::string& m : messages)
        if (m.rfind("setAnimationBehavior:", 0) == 0 || m.rfind("setOpaque:", 0) == 0
            || m.rfind("setMovableByWindowBackground:", 0) == 0)
            relevant.push_back(m);
    EXPECT_EQ(expected, relevant);
    // The window starts draggable by its background.
    EXPECT_TRUE(main->MovableBackground);
}

TEST_F(WindowTest, BackgroundDragsOnlyAwayFromTheControls)
{
    // Discards the messages sent while opening.
    harness.NativeMessages(*main);
    fw::Target window = harness.Find("Main");

    harness.Move(window, 200, 110);
    // The window is already draggable, so a move over bare background sends nothing.
    EXPECT_TRUE(harness.NativeMessages(*main).empty());

    // Onto a drum and back: one False, one True.
    harness.Move(window, 30, 60);
    // A second move within the same drum sends nothing more.
    harness.Move(window, 32, 62);
    EXPECT_EQ(std::vector<std::string> {"setMovableByWindowBackground:0"}, harness.NativeMessages(*main));
    harness.Move(window, 200, 110);
    EXPECT_EQ(std::vector<std::string> {"setMovableByWindowBackground:1"}, harness.NativeMessages(*main));

    // From one control straight into the next: the exit sends True, the enter False.
    harness.Move(window, 50, 60);
    // Clears the False sent on entering the first drum.
    harness.NativeMessages(*main);
    harness.Move(window, 70, 60);
    EXPECT_EQ((std::vector<std::string> {"setMovableByWindowBackground:1", "setMovableByWindowBackground:0"}),
        harness.NativeMessages(*main));
    EXPECT_FALSE(main->MovableBackground);

    // The start button counts while disabled (no duration yet) as well.
    ASSERT_FALSE(main->ZRButtonStart.Enabled());
    // For each control the pointer enters from bare background and leaves back to it, and
    // MovableBackground follows both moves.
    for (const char* control : {"ZRButtonHelp", "ZRButtonStart", "LabelSound", "CanvasSpeaker"}) {
        harness.Move(window, 200, 110);
        harness.NativeMessages(*main);
        fw::Target target = Control(control);
        harness.Move(target, target.control->Width() / 2, target.control->Height() / 2);
        EXPECT_FALSE(main->MovableBackground) << control;
        harness.Move(window, 200, 110);
        EXPECT_TRUE(main->MovableBackground) << control;
    }
}

TEST_F(WindowTest, PressDragOnTheGreyStartButtonLeavesTheWindowInPlaceAndTheButtonGrey)
{
    ASSERT_FALSE(main->ZRButtonStart.Enabled());
    fw::Target button = Control("ZRButtonStart");
    fw::Target window = harness.Find("Main");
    harness.Move(window, 200, 110);
    // This is the disabled button's colour at rest, taken with the pointer away over the
    // background.
    const fw::Color grey = *harness.Pixel(button, 32, 32);
    const int left = main->Left();
    const int top = main->Top();

    harness.Move(button, 32, 32);
    EXPECT_EQ(grey, *harness.Pixel(button, 32, 32));
    // Pressing and dragging on the disabled button neither moves the window nor starts the
    // countdown.
    harness.Press(button, 32, 32);
    harness.Drag(button, 72, 62);
    harness.Release(button, 72, 62);
    EXPECT_EQ(left, main->Left());
    EXPECT_EQ(top, main->Top());
    EXPECT_FALSE(main->ZRButtonStart.IsStarted);
    harness.Move(button, 32, 32);
    EXPECT_EQ(grey, *harness.Pixel(button, 32, 32));

    // Enabled, the same pointer shades it.
    SetDrums(0, 1, 0);
    harness.Move(window, 200, 110);
    const fw::Color atRest = *harness.Pixel(button, 32, 32);
    harness.Move(button, 32, 32);
    // Once enabled, the button changes colour under the pointer.
    EXPECT_NE(atRest, *harness.Pixel(button, 32, 32));
}

TEST_F(WindowTest, HighlightBandIsANotchedWhiteBand)
{
    ASSERT_FALSE(main->myHighLight.IsNil());
    const fw::Picture& band = *main->myHighLight;
    EXPECT_EQ(198, band.Width());
    EXPECT_EQ(32, band.Height());
    const fw::Picture& mask = *band.Mask();
    struct Case {
        int x, y, grey;
    };
    // The mask's grey levels are 212 in the body and 192 along the two top and two bottom rows.
    // They are 255 in the rightmost column and in a notch at the lower right, where (190, 31) is
    // 255 but (150, 31) is still 192.
    for (Case c : {Case {10, 10, 212}, Case {10, 0, 192}, Case {10, 1, 192}, Case {100, 30, 192}, Case {100, 31, 192},
             Case {197, 10, 255}, Case {190, 31, 255}, Case {150, 31, 192}, Case {150, 15, 212}}) {
        EXPECT_EQ(c.grey, mask.Pixel(c.x, c.y).r) << c.x << "," << c.y;
    }
    // The band's own colour is pure white.
    EXPECT_EQ(fw::RGB(255, 255, 255), band.Pixel(50, 15));
}

TEST_F(WindowTest, HighlightShowsOnlyWhileIdle)
{
    // Left of the readout and right of the seconds drum nothing but the band covers the background.
    auto at = [&] { return *harness.Pixel(harness.Find("Main"), 157, 35); };
    fw::Internal(*main).PaintNow(true);
    const fw::Color idle = at();
    // While idle, the band lifts the background's red of 32 to between 60 and 80.
    EXPECT_GT(idle.r, 60);
    EXPECT_LT(idle.r, 80);

    SetDrums(0, 1, 0);
    harness.ClickControl("Main.ZRButtonStart");
    fw::Internal(*main).PaintNow(true);
    // While running, the band is gone and the plain background shows.
    EXPECT_EQ(fw::RGB(32, 32, 32), at());
    harness.ClickControl("Main.ZRButtonStart");
    harness.Advance(100);
    // Halfway through the slide back the band is still gone; it returns only once the slide has
    // ended.
    EXPECT_EQ(fw::RGB(32, 32, 32), at());
    harness.Advance(100);
    EXPECT_EQ(idle, at());
}

TEST_F(WindowTest, HighlightMovesWithTheStartButton)
{
    // Where the seconds drum stands in the wide window, the band shows once the window is narrow.
    auto at = [&] { return harness.Pixel(harness.Find("Main"), 109, 35)->r; };
    fw::Internal(*main).PaintNow(true);
    // In the wide window the seconds drum is drawn here, with red above 100.
    EXPECT_GT(at(), 100);
    // Hiding the seconds drum leaves the window 356 wide after 100 ms.
    main->SubShowSeconds(false);
    harness.Advance(100);
    ASSERT_EQ(356, main->Width());
    fw::Internal(*main).PaintNow(true);
    EXPECT_GT(at(), 60);
    EXPECT_LT(at(), 80);
}

TEST_F(WindowTest, FloatingModeLetsTheHalfTransparentBackgroundShow)
{
    auto corner = [&] { return *harness.Pixel(harness.Find("Main"), 200, 110); };
    fw::Internal(*main).PaintNow(true);
    // Normally the corner is painted opaque.
    EXPECT_EQ(fw::RGB(32, 32, 32), corner());
    main->IsFloatingWindow = true;
    fw::Internal(*main).PaintNow(true);
    // Floating mode lets the window background's alpha of 128 through, within 1.
    EXPECT_NEAR(128, corner().a, 1);
    main->IsFloatingWindow = false;
    fw::Internal(*main).PaintNow(true);
    EXPECT_EQ(fw::RGB(32, 32, 32), corner());
}

} // namespace
