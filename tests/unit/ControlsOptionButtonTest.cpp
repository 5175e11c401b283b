/*
 * Tests the option button ZROption, which draws one cell from a three-cell picture strip chosen by
 * hover and press. A second strip is used when the button is on. Strip builds strips whose cells
 * and bottom-right quarters have distinct colours, and Painted draws the button into a picture of
 * its own size. Comparing sampled pixels with the strip colours then shows which cell and strip
 * were used and that the cell was scaled to the button. Other tests drive the button in a hosted
 * window and check clicks, toggling and forwarded pointer events.
 */
#include "ControlsTestFixture.h"

#include "controls/ZROption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using controls_test::Host;
using controls_test::Near;

// A strip of three square cells of side 2W. Each cell is filled with its own colour and has its bottom-right
// quarter in a second colour, so that both the cell chosen and its scale show in the drawn button.
struct StripColours {
    fw::Color fill[3];
    fw::Color corner[3];
};

const StripColours kNormal {{fw::RGB(200, 0, 0), fw::RGB(0, 200, 0), fw::RGB(0, 0, 200)},
    {fw::RGB(100, 0, 0), fw::RGB(0, 100, 0), fw::RGB(0, 0, 100)}};
const StripColours kOn {{fw::RGB(200, 200, 0), fw::RGB(0, 200, 200), fw::RGB(200, 0, 200)},
    {fw::RGB(100, 100, 0), fw::RGB(0, 100, 100), fw::RGB(100, 0, 100)}};

// Builds a picture 6w wide and 2w high: cell i starts at x = 2w * i, and its w-by-w corner square
// starts at (2w * i + w, w).
fw::Ref<fw::Picture> Strip(int w, const StripColours& colours)
{
    auto strip = fw::Ref<fw::Picture>::Make(6 * w, 2 * w);
    fw::Graphics& g = strip->Graphics();
    for (int cell = 0; cell < 3; ++cell) {
        g.SetForeColor(colours.fill[cell]);
        g.FillRect(2 * w * cell, 0, 2 * w, 2 * w);
        g.SetForeColor(colours.corner[cell]);
        g.FillRect(2 * w * cell + w, w, w, w);
    }
    return strip;
}

// The button is w by w, half a cell's side, so the drawn cell is scaled down by two. Its quarter
// points w/4 and 3w/4 then fall on the cell's fill and its corner.
fw::Ref<fw::Picture> Painted(ZROption& option, int w)
{
    option.SetBounds(0, 0, w, w);
    auto picture = fw::Ref<fw::Picture>::Make(w, w);
    option.Event_Paint(picture->Graphics());
    return picture;
}

// True only when every pixel has alpha 255; stops at the first pixel that does not.
bool Blank(const fw::Picture& picture)
{
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.Pixel(x, y).a != 255)
                return false;
    return true;
}

// Open moves the backdrop into myPic and leaves the backdrop Nil. Without an on-strip, myPicON
// falls back to the normal strip.
TEST(OptionButton, OpenTakesTheBackdropAsItsStrip)
{
    auto normal = Strip(16, kNormal);
    auto on = Strip(16, kOn);
    for (bool withOnStrip : {false, true}) {
        SCOPED_TRACE(withOnStrip ? "with an on-strip" : "without an on-strip");
        int ownerOpens = 0;
        Host<ZROption> host({10, 10, 16, 16}, [&](ZROption& o) {
            o.SetBackdrop(normal);
            if (withOnStrip)
                o.myPicON = on;
            // Set through fw::Control, so it is the base class's Open hook whose calls are
            // counted.
            static_cast<fw::Control&>(o).Open = [&] { ++ownerOpens; };
        });
        auto& option = host.Control();
        EXPECT_TRUE(option.myPic == normal);
        EXPECT_TRUE(option.Backdrop().IsNil());
        EXPECT_TRUE(option.myPicON == (withOnStrip ? on : normal));
        EXPECT_EQ(ownerOpens, 0);
    }
}

TEST(OptionButton, DrawsTheCellOfItsState)
{
    struct Case {
        const char* name;
        bool isOn;
        bool withOnStrip;
        bool onStripClearedLater;
        bool over;
        bool down;
        const StripColours* strip;
        int cell;
    };
    const Case cases[] = {
        {"idle", false, true, false, false, false, &kNormal, 0},
        {"hovered", false, true, false, true, false, &kNormal, 1},
        {"pressed", false, true, false, false, true, &kNormal, 2},
        {"pressed wins over hovered", false, true, false, true, true, &kNormal, 2},
        {"on", true, true, false, false, false, &kOn, 0},
        {"on and hovered", true, true, false, true, false, &kOn, 1},
        {"on, pressed and hovered", true, true, false, true, true, &kOn, 2},
        {"on without an on-strip", true, false, false, false, false, &kNormal, 0},
        {"on without an on-strip, hovered", true, false, false, true, false, &kNormal, 1},
        {"on without an on-strip, pressed", true, false, false, false, true, &kNormal, 2},
        {"on-strip set to Nil by the owner", true, true, true, false, false, &kNormal, 0},
    };
    // Two sizes, so that a cell drawn at a fixed size instead of being scaled would fail at one of
    // them.
    for (int w : {16, 24}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(w));
            ZROption option;
            option.SetBackdrop(Strip(w, kNormal));
            if (c.withOnStrip)
                option.myPicON = Strip(w, kOn);
            // The strips are set before Open so that Open picks them up; clearing myPicON only
            // afterwards checks the fallback at paint time.
            option.Event_Open();
            if (c.onStripClearedLater)
                option.myPicON = nullptr;
            option.IsON = c.isOn;
            option.MouseOver = c.over;
            option.MouseDown = c.down;
            auto drawn = Painted(option, w);
            // The top-left and bottom-left quarters must show the fill and the bottom-right the
            // corner, which pins down both the cell and its half scale.
            EXPECT_TRUE(Near(drawn->Pixel(w / 4, w / 4), c.strip->fill[c.cell]));
            EXPECT_TRUE(Near(drawn->Pixel(3 * w / 4, 3 * w / 4), c.strip->corner[c.cell]));
            EXPECT_TRUE(Near(drawn->Pixel(w / 4, 3 * w / 4), c.strip->fill[c.cell]));
        }
    }
}

TEST(OptionButton, HiddenOrWithoutPictureDrawsNothing)
{
    // A hidden button draws nothing, even when hovered.
    ZROption hidden;
    hidden.SetBackdrop(Strip(16, kNormal));
    hidden.Event_Open();
    hidden.SetVisible(false);
    hidden.MouseOver = true;
    EXPECT_TRUE(Blank(*Painted(hidden, 16)));

    // With no backdrop, Open leaves both strips Nil, and neither state draws anything.
    ZROption bare;
    bare.Event_Open();
    EXPECT_TRUE(bare.myPic.IsNil());
    EXPECT_TRUE(bare.myPicON.IsNil());
    for (bool on : {false, true}) {
        bare.IsON = on;
        EXPECT_TRUE(Blank(*Painted(bare, 16)));
    }
}

TEST(OptionButton, WithoutPictureStillTogglesAndTellsTheOwner)
{
    int actions = 0;
    Host<ZROption> host({10, 10, 16, 16}, [&](ZROption& o) { o.Action = [&] { ++actions; }; });
    // (8, 8) is the centre of the 16-pixel button.
    host.harness.Click(host.Target(), 8, 8);
    EXPECT_TRUE(host.Control().IsON);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(host.app.errors.empty());
}

TEST(OptionButton, WindowShowsTheHoverAndPressedCells)
{
    Host<ZROption> host({40, 30, 24, 24}, [](ZROption& o) { o.SetBackdrop(Strip(24, kNormal)); });
    auto& h = host.harness;
    EXPECT_TRUE(Near(host.Pixel(6, 6), kNormal.fill[0]));
    h.Move(host.Target(), 6, 6);
    EXPECT_TRUE(Near(host.Pixel(6, 6), kNormal.fill[1]));
    h.Press(host.Target(), 6, 6);
    // (18, 18) is 3/4 of 24, which lies in the corner of the pressed cell.
    EXPECT_TRUE(Near(host.Pixel(18, 18), kNormal.corner[2]));
    // Outside, the button is neither hovered nor pressed, so cell 0 shows.
    h.Drag(host.Target(), -6, 6);
    EXPECT_TRUE(Near(host.Pixel(6, 6), kNormal.fill[0]));
    h.Drag(host.Target(), 6, 6);
    h.Release(host.Target(), 6, 6);
    EXPECT_TRUE(host.Control().IsON);
    // The button is now on, but with no on-strip myPicON is the normal strip, so the hovered cell
    // of kNormal shows.
    EXPECT_TRUE(Near(host.Pixel(6, 6), kNormal.fill[1]));
}

TEST(OptionButton, MovesAndWheelTurnsReachTheOwner)
{
    std::vector<std::string> owner;
    Host<ZROption> host({10, 10, 16, 16}, [&](ZROption& o) {
        // The hooks are set on the fw::RectControl base, the level the window delivers raw pointer
        // events to.
        fw::RectControl& base = o;
        base.MouseMove
            = [&](int x, int y) { owner.push_back("MouseMove " + std::to_string(x) + "," + std::to_string(y)); };
        base.MouseWheel = [&](int, int, int, int deltaY) {
            owner.push_back("MouseWheel " + std::to_string(deltaY));
            return true;
        };
    });
    host.harness.Move(host.Target(), 3, 4);
    host.harness.Wheel(host.Target(), 3, 4, 2);
    EXPECT_EQ(owner, (std::vector<std::string> {"MouseMove 3,4", "MouseWheel 2"}));
}

} // namespace
