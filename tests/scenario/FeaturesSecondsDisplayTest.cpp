/*
 * Checks the seconds display of the timer window: the width animation run when seconds are shown
 * or hidden, the positions the controls take at the narrow width, and how hiding seconds affects
 * the start button. SubShowSeconds starts TimerShowSeconds, each 20 ms of virtual time moves the
 * width one step, and the seconds drum becomes visible only once the full width is reached.
 */
#include "FeaturesFixture.h"

#include <string>
#include <vector>

namespace {

using SecondsDisplayTest = FeaturesScenario;

TEST_F(SecondsDisplayTest, WidthMovesInStepsAndTheDrumShowsOnlyWhenWide)
{
    struct Case {
        int from;
        bool show;
        std::vector<int> widths;
        // Whether the seconds drum is visible after each tick.
        std::vector<bool> drum;
    };
    // Showing widens 12 pixels a tick and hiding narrows 14, each stopping at 404 or 356: from
    // 404, hiding gives 390, 376, 362 and then 356 rather than 348.
    const Case cases[] = {
        {404, false, {390, 376, 362, 356}, {false, false, false, false}},
        {356, true, {368, 380, 392, 404}, {false, false, false, true}},
        // A toggle during the animation reverses it from the width it has reached.
        {380, false, {366, 356}, {false, false}},
        {362, true, {374, 386, 398, 404}, {false, false, false, true}},
        // Already at the width: the first tick only settles the drum.
        {404, true, {404}, {true}},
        {356, false, {356}, {false}},
    };
    for (const Case& c : cases) {
        main->SetWidth(c.from);
        // The drum starts in the opposite state so the test sees the animation set it.
        main->CanvasSeconds.SetVisible(!c.show);
        main->SubShowSeconds(c.show);
        std::vector<int> widths;
        std::vector<bool> drum;
        // Ticks until TimerShowSeconds stops, capped at 10 ticks so a timer that never stops still
        // ends the loop.
        while (main->TimerShowSeconds.Mode() != 0 && widths.size() < 10) {
            harness.Advance(20);
            widths.push_back(main->Width());
            drum.push_back(main->CanvasSeconds.Visible());
        }
        EXPECT_EQ(c.widths, widths) << c.from << (c.show ? " show" : " hide");
        EXPECT_EQ(c.drum, drum) << c.from << (c.show ? " show" : " hide");
    }
}

TEST_F(SecondsDisplayTest, ControlsFollowTheRightEdge)
{
    struct Position {
        const char* control;
        int left;
        int width;
    };
    // At 356 wide the right-hand controls, the watch and the background sit 48 pixels left of or
    // narrower than their wide places, as Start moves from 320 to 272, while the drums keep
    // theirs.
    const Position narrow[] = {
        {"ZRButtonStart", 272, 64},
        {"ZRButtonHelp", 332, 16},
        {"CanvasWatch", 117, 135},
        {"CanvasSpeaker", 117, 16},
        {"LabelSound", 117, 132},
        {"ZRButtonLock", 332, 16},
        {"ZRButtonPro", 310, 16},
        {"CanvasFond", 0, 252},
        {"CanvasTitle", 0, 356},
        {"CanvasHours", 10, 48},
        {"CanvasMinutes", 58, 48},
        {"CanvasSeconds", 106, 48},
        {"ZRButtonPause", 286, 24},
    };
    SetDrums(1, 2, 3);
    // The readout drops the seconds at once; the width takes 100 ms to reach 356.
    main->SubShowSeconds(false);
    EXPECT_EQ("01:02", main->myLabelTime);
    harness.Advance(100);
    ASSERT_EQ(356, main->Width());
    for (const Position& p : narrow) {
        const fw::RectControl& control = *Control(p.control).control;
        EXPECT_EQ(p.left, control.Left()) << p.control;
        EXPECT_EQ(p.width, control.Width()) << p.control;
    }
    // The readout (and its shadow, if any) is drawn without seconds.
    const std::vector<std::string> readout = harness.Texts(Control("CanvasWatch"));
    ASSERT_FALSE(readout.empty());
    for (const std::string& text : readout)
        EXPECT_EQ("01:02", text);

    main->SubShowSeconds(true);
    harness.Advance(100);
    EXPECT_EQ(404, main->Width());
    EXPECT_EQ(320, main->ZRButtonStart.Left());
    EXPECT_EQ(165, main->CanvasWatch.Left());
    EXPECT_EQ(300, main->CanvasFond.Width());
    EXPECT_EQ(404, main->CanvasTitle.Width());
    EXPECT_EQ("01:02:03", main->myLabelTime);
}

TEST_F(SecondsDisplayTest, HidingSecondsIgnoresTheSecondsDrumForTheStartButton)
{
    // 30 seconds alone enables Start; once seconds are hidden their drum no longer counts toward
    // the duration, so Start is disabled while SetSeconds keeps 30.
    SetDrums(0, 0, 30);
    ASSERT_TRUE(main->ZRButtonStart.Enabled());
    main->SubShowSeconds(false);
    EXPECT_FALSE(main->ZRButtonStart.Enabled());
    EXPECT_EQ(30, main->SetSeconds);
}

} // namespace
