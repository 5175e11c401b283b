/*
 * Checks how the start/stop button paints and reacts, pixel by pixel, against the catalogue
 * artwork and the fixture's compositing helpers. Painted builds a bare button with its state
 * fields set directly and paints it into a fresh picture, so the paint tests need no window.
 * Artwork scales the matching 128-pixel picture into the same corner for exact comparison. The
 * later tests place the button in a Host window on the headless backend, drive it with presses,
 * drags, moves and wheels through the harness, and read back the last painted frame.
 */
#include "ControlsTestFixture.h"

#include "controls/ZRButtonSS.h"
#include "framework/ui/WindowInternal.h"
#include "shell/resources/ResourceCatalog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The catalogue's pictures come from the bundle the build made.
class StartStopButton : public ::testing::Test {
    // Keeps the executable override in place for the whole test. A Host's own BuiltBundle nests
    // inside it through the shared depth count, so the override is cleared only when both are
    // gone.
    controls_test::BuiltBundle m_bundle;
};

using controls_test::Host;
using controls_test::Near;
using controls_test::Over;
using controls_test::SamePixels;

// The fixture's Over reads the last component as transparency, so 164 here means an opacity of
// 91/255, and the hover shade's 232 means 23/255.
const fw::Color kPressShade = fw::RGB(16, 16, 16, 164);
const fw::Color kHoverShade = fw::RGB(16, 16, 16, 232);
const fw::Color kRing = fw::RGB(252, 252, 252);

// The defaults describe an enabled, stopped button with the pointer away and nothing held; each
// test names only the fields it changes.
struct Look {
    bool enabled = true;
    bool started = false;
    bool over = false;
    bool down = false;
};

// Sets the state fields directly instead of sending mouse events, so each look can be painted
// without a window or harness.
fw::Ref<fw::Picture> Painted(Look look, int size = 64)
{
    ZRButtonSS button;
    button.SetBounds(0, 0, size, size);
    button.SetEnabled(look.enabled);
    button.IsStarted = look.started;
    button.MouseOver = look.over;
    button.MouseDown = look.down;
    auto picture = fw::Ref<fw::Picture>::Make(size, size);
    button.Event_Paint(picture->Graphics());
    return picture;
}

// The 128-pixel artwork as the button shows it, at 64x64 in the corner.
fw::Ref<fw::Picture> Artwork(const fw::Ref<fw::Picture>& art, int size = 64)
{
    auto picture = fw::Ref<fw::Picture>::Make(size, size);
    picture->Graphics().DrawPicture(art, 0, 0, 64, 64, 0, 0, 128, 128);
    return picture;
}

TEST_F(StartStopButton, ShowsThePictureOfItsStateAndNoShadeWhileDisabled)
{
    struct Case {
        const char* name;
        Look look;
        std::function<fw::Ref<fw::Picture>()> art;
    };
    // Every disabled case expects the plain picture whatever the other three fields say: disabling
    // hides the state picture and both shades.
    const Case cases[] = {
        {"stopped", {true, false, false, false}, PicButtonStart},
        {"started", {true, true, false, false}, PicButtonStop},
        {"disabled", {false, false, false, false}, PicButton},
        {"disabled while started", {false, true, false, false}, PicButton},
        {"disabled, hovered and pressed", {false, false, true, true}, PicButton},
        {"disabled, started, hovered and pressed", {false, true, true, true}, PicButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SamePixels demands exact equality, so any leftover shade or scaling difference fails.
        EXPECT_TRUE(SamePixels(*Painted(c.look), *Artwork(c.art())));
    }
}

TEST_F(StartStopButton, PressShadeDarkensTheOvalByAboutAThird)
{
    auto plain = Painted({});
    auto pressed = Painted({.down = true});
    // Three points inside the oval; each expected colour is the unpressed pixel with the press
    // shade laid over it.
    for (auto [x, y] : {std::pair {32, 32}, {20, 40}, {50, 12}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_TRUE(Near(pressed->Pixel(x, y), Over(plain->Pixel(x, y), kPressShade)));
    }
    // A press shade of 91/255 over white leaves about 64 % of the white.
    EXPECT_TRUE(Near(Over(fw::RGB(255, 255, 255), kPressShade), fw::RGB(170, 170, 170)));
    // The corners lie outside the oval.
    EXPECT_EQ(pressed->Pixel(0, 0), plain->Pixel(0, 0));
    EXPECT_EQ(pressed->Pixel(63, 63), plain->Pixel(63, 63));
}

TEST_F(StartStopButton, HoverLaysALightShadeAndAWhiteRing)
{
    auto plain = Painted({});
    auto hovered = Painted({.over = true});
    EXPECT_TRUE(Near(hovered->Pixel(32, 32), Over(plain->Pixel(32, 32), kHoverShade)));
    // Points one pixel in from the middle of each edge, where the ring is drawn, checked with a
    // tolerance of 3 instead of the default 2.
    for (auto [x, y] : {std::pair {32, 1}, {1, 32}, {62, 32}, {32, 62}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_TRUE(Near(hovered->Pixel(x, y), kRing, 3));
    }
    EXPECT_EQ(hovered->Pixel(0, 0), plain->Pixel(0, 0));
}

TEST_F(StartStopButton, PressedAndHoveredLaysThePressShadeFirstThenTheHover)
{
    auto plain = Painted({.started = true});
    auto both = Painted({.started = true, .over = true, .down = true});
    // The order counts: the press shade is composited first, and the hover shade goes on top of
    // that result.
    EXPECT_TRUE(Near(both->Pixel(32, 32), Over(Over(plain->Pixel(32, 32), kPressShade), kHoverShade)));
    EXPECT_TRUE(Near(both->Pixel(32, 1), kRing, 3));
}

TEST_F(StartStopButton, ShadesFollowTheDrawingAreaWhileThePictureStaysAt64)
{
    // At 96 pixels the ring sits at 94, two pixels in from the right and bottom edges, so the
    // shades are sized to the bounds and not to the 64-pixel picture.
    auto hovered = Painted({.over = true}, 96);
    EXPECT_TRUE(Near(hovered->Pixel(94, 48), kRing, 3));
    EXPECT_TRUE(Near(hovered->Pixel(48, 94), kRing, 3));
    // Right of the 64-pixel picture there is only the shade (so faint that its colour is stored coarsely).
    EXPECT_TRUE(Near(hovered->Pixel(70, 48), kHoverShade, 6));
}

TEST_F(StartStopButton, PressShowsTheShadeInTheWindowUntilTheRelease)
{
    // The button sits at 20,20 in a 200 by 120 window with an opaque black background; Pixel
    // coordinates are relative to the button.
    Host<ZRButtonSS> host({20, 20, 64, 64});
    auto& h = host.harness;
    fw::Color idle = host.Pixel(32, 32);
    h.Press(host.Target(), 32, 32);
    fw::Color pressedAndOver = host.Pixel(32, 32);
    // A press inside also leaves the pointer over the button, so both shades show.
    EXPECT_TRUE(Near(pressedAndOver, Over(Over(idle, kPressShade), kHoverShade)));
    // x 100 lies past the 64-pixel width: with the button still held, both shades go and the idle
    // look returns.
    h.Drag(host.Target(), 100, 32);
    EXPECT_TRUE(Near(host.Pixel(32, 32), idle));
    h.Drag(host.Target(), 30, 30);
    // Dragging back in and releasing there toggles the button to started.
    h.Release(host.Target(), 30, 30);
    EXPECT_TRUE(host.Control().IsStarted);
    // The stop picture, hovered.
    auto started = Artwork(PicButtonStop());
    // After the release only the hover remains: the stop artwork over the window's black, then the
    // hover shade.
    EXPECT_TRUE(Near(host.Pixel(32, 32), Over(Over(fw::RGB(0, 0, 0), started->Pixel(32, 32)), kHoverShade)));
}

TEST_F(StartStopButton, WheelAndMovesChangeNothingAndReachNoOwner)
{
    std::vector<std::string> owner;
    Host<ZRButtonSS> host({20, 20, 64, 64}, [&](ZRButtonSS& b) {
        // Hooks are assigned through the RectControl base, as an owner would set them; the rest of
        // the test shows which events reach them.
        fw::RectControl& base = b;
        base.MouseWheel = [&](int, int, int, int) {
            owner.emplace_back("MouseWheel");
            return true;
        };
        base.MouseMove = [&](int, int) { owner.emplace_back("MouseMove"); };
        base.Open = [&] { owner.emplace_back("Open"); };
    });
    auto& button = host.Control();
    // Open is not among the events the button handles: the owner gets it.
    EXPECT_EQ(owner, std::vector<std::string> {"Open"});
    owner.clear();

    // Moves inside and wheels, plain and precise, must leave the owner's hooks uncalled and change
    // only MouseOver.
    host.harness.Move(host.Target(), 10, 10);
    host.harness.Move(host.Target(), 30, 40);
    host.harness.Wheel(host.Target(), 30, 40, 3);
    host.harness.Wheel(host.Target(), 30, 40, -2, {.precise = true});
    EXPECT_TRUE(owner.empty());
    EXPECT_TRUE(button.MouseOver);
    EXPECT_FALSE(button.MouseDown);
    EXPECT_FALSE(button.IsStarted);
    // Called directly, the button's own wheel handler returns false.
    EXPECT_FALSE(button.Event_MouseWheel(30, 40, 0, 3));
}

TEST_F(StartStopButton, MusicMethodsRequestARepaint)
{
    Host<ZRButtonSS> host({20, 20, 64, 64});
    auto& button = host.Control();
    for (auto call : {&ZRButtonSS::Reset, &ZRButtonSS::MusicAdd, &ZRButtonSS::MusicForbidden}) {
        // Painting first clears any pending request, so NeedsPaint afterwards can only come from
        // the call just made.
        fw::Internal(*host.window).PaintNow(true);
        (button.*call)();
        EXPECT_TRUE(fw::Internal(*host.window).NeedsPaint());
    }
}

} // namespace
