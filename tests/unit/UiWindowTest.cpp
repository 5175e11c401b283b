/*
 * Unit tests that open windows through a headless harness with ImplicitInstance, then read back
 * pixels, drawn texts, window positions and the window registry. Each test creates its own Harness
 * before any window. The windows defined here record what happens either in a member log or in the
 * shared g_order, and tests clear g_order before they compare it. The tests cover resizing by
 * locks, children moving with their parent, labels that follow the appearance, open and paint
 * order with clipping, invalidations painting once, reusing and closing windows, auto-quit, and a
 * title strip placed in the frame view.
 */
#include "framework/backend/headless/Harness.h"
#include "framework/core/Timer.h"
#include "framework/gfx/Graphics.h"
#include "framework/ui/Application.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Label.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The timer window's frame: the controls whose locks matter when its width goes from 404 to 356.
class LockWindow : public fw::Window {
public:
    // Three of these (CanvasMinutes, CanvasWatch, ZRButtonLock) are added as children of another
    // canvas, so moving that parent moves them too.
    fw::Canvas ZRButtonStart, CanvasFond, CanvasMinutes, CanvasWatch, CanvasShow, CanvasTitle, ZRButtonLock;

    void Layout() override
    {
        SetWidth(404);
        SetHeight(120);
        SetMinWidth(404);
        SetMaxWidth(404);
    }
    void CreateControls() override
    {
        struct Row {
            fw::Canvas& control;
            const char* name;
            fw::Canvas* parent;
            int left, top, width, height;
            bool lockLeft, lockRight;
        };
        // Each row gives a control its bounds and its locks. A negative top such as -22 places the
        // title above the content area. On a resize, a control locked right only moves, one locked
        // on both sides stretches, and one locked left only stays.
        const Row rows[] = {
            {ZRButtonStart, "ZRButtonStart", nullptr, 320, 28, 64, 64, false, true},
            {CanvasFond, "CanvasFond", nullptr, 0, 0, 300, 120, true, true},
            {CanvasMinutes, "CanvasMinutes", &CanvasFond, 58, 15, 48, 90, true, false},
            {CanvasWatch, "CanvasWatch", &CanvasFond, 165, 25, 135, 24, false, true},
            {CanvasShow, "CanvasShow", nullptr, 302, 0, 2, 120, true, false},
            {CanvasTitle, "CanvasTitle", nullptr, 0, -22, 404, 22, true, true},
            {ZRButtonLock, "ZRButtonLock", &CanvasTitle, 380, -18, 16, 16, false, true},
        };
        // Every row with a parent comes after its parent's row, so the parent is already added
        // when the child names it.
        for (const Row& row : rows) {
            AddControl(row.control, row.name, row.parent);
            row.control.SetBounds(row.left, row.top, row.width, row.height);
            row.control.SetLockLeft(row.lockLeft);
            row.control.SetLockRight(row.lockRight);
        }
    }
};

// The width drops by 48, from 404 to 356. ZRButtonStart is locked right only and moves from 320 to
// 272. CanvasFond is locked on both sides and stretches from 300 to 252. CanvasWatch moves from
// 165 to 117 even though its parent stretched as well. CanvasMinutes and CanvasShow are locked
// left only and stay. Setting the width back to 404 restores every value.
TEST(UiWindowTest, WidthChangeMovesRightLockedAndStretchesLeftRightLockedControls)
{
    fw::Harness h;
    // ImplicitInstance opens the window, which has already run Layout and CreateControls when it
    // returns.
    auto& w = fw::ImplicitInstance<LockWindow>();
    struct Expect {
        const char* name;
        int left356, width356;
    };
    const Expect table[] = {
        {"ZRButtonStart", 272, 64},
        {"CanvasFond", 0, 252},
        {"CanvasMinutes", 58, 48},
        {"CanvasWatch", 117, 135},
        {"CanvasShow", 302, 2},
        {"CanvasTitle", 0, 356},
        {"ZRButtonLock", 332, 16},
    };
    w.SetWidth(356); // below MinWidth: the program's own width applies
    EXPECT_EQ(w.Width(), 356);
    for (const Expect& e : table) {
        // A control is found by the name given to AddControl. If the cast to RectControl fails,
        // the assertion ends the test.
        auto* c = dynamic_cast<fw::RectControl*>(w.Control(e.name));
        ASSERT_NE(c, nullptr) << e.name;
        EXPECT_EQ(c->Left(), e.left356) << e.name;
        EXPECT_EQ(c->Width(), e.width356) << e.name;
    }
    w.SetWidth(404);
    EXPECT_EQ(w.ZRButtonStart.Left(), 320);
    EXPECT_EQ(w.CanvasFond.Width(), 300);
    EXPECT_EQ(w.CanvasWatch.Left(), 165);
    EXPECT_EQ(w.CanvasTitle.Width(), 404);
    EXPECT_EQ(w.ZRButtonLock.Left(), 380);
}

// Moving CanvasFond by -140 moves its children by the same amount and leaves ZRButtonStart, a
// top-level control, where it was. With the panel at -300, the width drop of 48 applies only to
// CanvasWatch: 165 - 300 - 48 = -183, while CanvasMinutes stays at 58 - 300 = -242.
TEST(UiWindowTest, MovingAPanelTakesItsChildrenAlong)
{
    fw::Harness h;
    auto& w = fw::ImplicitInstance<LockWindow>();
    // The set-up panel pushed out to the left, as the slide to the running display does.
    w.CanvasFond.SetLeft(-140);
    EXPECT_EQ(w.CanvasMinutes.Left(), 58 - 140);
    EXPECT_EQ(w.CanvasWatch.Left(), 165 - 140);
    EXPECT_EQ(w.ZRButtonStart.Left(), 320);
    w.CanvasFond.SetLeft(0);
    EXPECT_EQ(w.CanvasMinutes.Left(), 58);
    // A width change while the panel is away still moves each control once, by its own locks.
    w.CanvasFond.SetLeft(-300);
    w.SetWidth(356);
    EXPECT_EQ(w.CanvasWatch.Left(), 165 - 300 - 48);
    EXPECT_EQ(w.CanvasMinutes.Left(), 58 - 300);
    // Moving the title down by 2, from -22 to -20, moves its child ZRButtonLock from -18 to -16.
    w.CanvasTitle.SetTop(-20);
    EXPECT_EQ(w.ZRButtonLock.Top(), -16);
}

// A window that paints its own background (white) and lays an opaque, black-text label over it.
class LabelWindow : public fw::Window {
public:
    fw::Label Text;

    void Layout() override
    {
        SetWidth(120);
        SetHeight(40);
        SetHasBackColor(false);
        SetBackColor(fw::RGB(255, 255, 255));
    }
    void CreateControls() override
    {
        AddControl(Text, "Text");
        Text.SetBounds(0, 0, 120, 40);
        Text.SetText("WWWWWWWW");
        Text.SetTransparent(false);
        Text.SetTextSize(30);
    }
};

TEST(UiWindowTest, OpaqueBlackLabelFollowsTheAppearance)
{
    struct Case {
        bool dark;
        fw::Color fill;
        bool lightText;
    };
    // In the light appearance the fill is white and the strokes dark. In the dark appearance the
    // fill is RGB(32,32,32) and the strokes light.
    const Case cases[] = {{false, fw::RGB(255, 255, 255), false}, {true, fw::RGB(32, 32, 32), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dark ? "dark" : "light");
        // Each case gets a fresh harness, so the appearance is set before the window opens and
        // paints.
        fw::Harness h;
        h.SetAppearance(c.dark);
        auto& w = fw::ImplicitInstance<LabelWindow>();
        fw::Internal(w).PaintNow();
        auto target = h.Find(w.ClassName() + ".Text");
        EXPECT_EQ(h.Pixel(target, 118, 38), c.fill);
        int brightest = 0;
        int darkest = 255;
        // Only the red channel is scanned, along row 15 for x from 0 to 99. Its brightest or
        // darkest value tells whether the strokes are light or dark.
        for (int x = 0; x < 100; ++x) {
            auto p = h.Pixel(target, x, 15);
            brightest = std::max(brightest, int(p->r));
            darkest = std::min(darkest, int(p->r));
        }
        // The strokes of the W's are light on dark, or dark on light.
        if (c.lightText)
            EXPECT_GT(brightest, 200);
        else
            EXPECT_LT(darkest, 60);
    }
}

// Shared by PaintWindow and every OrderCanvas; each test that compares it clears it first.
Log g_order;

class OrderCanvas : public fw::Canvas {
public:
    void Event_Open() override
    {
        g_order.push_back(Name() + ".Open");
        fw::Canvas::Event_Open();
    }
};

// Paints: Back fills red over 0,0 60x60 and tries to paint outside itself; Front (created later) green
// over 40,40 60x60; Inner, a child of Back, blue at 10,10 10x10.
class PaintWindow : public fw::Window {
public:
    // Only the three OrderCanvas members log their Open. Caption, a plain Label, adds no entry to
    // g_order and shows up only through its text.
    OrderCanvas Back, Inner, Front;
    fw::Label Caption;

    void Layout() override
    {
        g_order.push_back("Layout");
        SetWidth(200);
        SetHeight(100);
        SetHasBackColor(true);
        // A translucent grey background, which remains wherever no control paints.
        SetBackColor(fw::RGB(32, 32, 32, 128));
    }
    void CreateControls() override
    {
        g_order.push_back("CreateControls");
        AddControl(Back, "Back");
        Back.SetBounds(0, 0, 60, 60);
        AddControl(Inner, "Inner", &Back);
        Inner.SetBounds(10, 10, 10, 10);
        AddControl(Front, "Front");
        Front.SetBounds(40, 40, 60, 60);
        AddControl(Caption, "Caption");
        Caption.SetBounds(120, 0, 80, 20);
        Caption.SetText("Hello");
        Back.Paint = [](fw::Graphics& g) {
            g.SetForeColor(fw::RGB(255, 0, 0));
            // Back asks for a fill far larger than itself, starting at -20,-20. Clipping keeps the
            // fill inside its 60x60 bounds, which the test checks at 70,20.
            g.FillRect(-20, -20, 200, 200);
            g.DrawString("back", 0, 10);
        };
        Inner.Paint = [](fw::Graphics& g) {
            g.SetForeColor(fw::RGB(0, 0, 255));
            g.FillRect(0, 0, g.Width(), g.Height());
        };
        Front.Paint = [](fw::Graphics& g) {
            g.SetForeColor(fw::RGB(0, 255, 0));
            g.FillRect(0, 0, g.Width(), g.Height());
        };
    }
    void Event_Open() override { g_order.push_back("Window.Open"); }
    void Event_Paint(fw::Graphics& g) override
    {
        g_order.push_back("Window.Paint");
        g.SetForeColor(fw::RGB(255, 255, 255));
        g.DrawString("window", 0, 90);
    }
};

// Opening runs Layout, then CreateControls, then each control's Open in creation order (Inner
// right after its parent), then the window's Open, then the first paint. Controls paint over the
// window: children over their parents, and later siblings over earlier ones.
TEST(UiWindowTest, OpensInOrderAndPaintsBackgroundWindowThenControlsClipped)
{
    g_order.clear();
    fw::Harness h;
    auto& w = fw::ImplicitInstance<PaintWindow>();
    EXPECT_EQ(g_order,
        (Log {"Layout", "CreateControls", "Back.Open", "Inner.Open", "Front.Open", "Window.Open", "Window.Paint"}));

    fw::Target t {&w, nullptr};
    // A Target with no control addresses the window itself, in window coordinates.
    auto hex = [&](int x, int y) { return fw::ToHexRGBA(*h.Pixel(t, x, y)); };
    EXPECT_EQ(hex(5, 5), "#FF0000FF"); // Back
    EXPECT_EQ(hex(15, 15), "#0000FFFF"); // Inner, child above its parent
    EXPECT_EQ(hex(50, 50), "#00FF00FF"); // Front, created later, above Back
    EXPECT_EQ(hex(70, 20), "#2020207F"); // Back could not paint outside itself; the translucent background stays
    EXPECT_EQ(hex(150, 90), "#2020207F");

    // Texts come back in drawing order: the window's own text, then Back's, then Caption's. A
    // Target naming a control returns only that control's texts.
    EXPECT_EQ(h.Texts(t), (Log {"window", "back", "Hello"}));
    EXPECT_EQ(h.Texts({&w, &w.Back}), (Log {"back"}));
    EXPECT_EQ(h.Texts({&w, &w.Caption}), (Log {"Hello"}));

    // An invisible control neither paints nor lets its children paint.
    w.Back.SetVisible(false);
    // Advance(0) lets the pending repaint run before the pixels are read again.
    h.Advance(0);
    EXPECT_EQ(hex(5, 5), "#2020207F");
    EXPECT_EQ(hex(15, 15), "#2020207F");
    EXPECT_TRUE(h.Texts({&w, &w.Back}).empty());
}

TEST(UiWindowTest, InvalidatePaintsOnceAfterTheBatch)
{
    g_order.clear();
    fw::Harness h;
    auto& w = fw::ImplicitInstance<PaintWindow>();
    // Cleared again after opening, so the entries from the window's opening are not counted.
    g_order.clear();
    fw::Timer timer;
    timer.SetPeriod(100);
    // Each tick invalidates both the window and Front, yet the test expects one Window.Paint per
    // tick. With a period of 100, three ticks fit into 350, so the log holds three paints.
    timer.Action = [&] {
        w.Invalidate();
        w.Front.Invalidate();
    };
    timer.SetMode(2);
    h.Advance(350);
    EXPECT_EQ(g_order, (Log {"Window.Paint", "Window.Paint", "Window.Paint"}));
}

class PlainWindow : public fw::Window {
public:
    int closes = 0;
    void Event_Close() override { ++closes; }
};

TEST(UiWindowTest, ImplicitInstanceReusesTheOpenWindowAndMakesANewOneAfterClose)
{
    fw::Harness h;
    auto& first = fw::ImplicitInstance<PlainWindow>();
    // While the window is open, a second call returns the same object.
    EXPECT_EQ(&fw::ImplicitInstance<PlainWindow>(), &first);
    EXPECT_EQ(h.FindWindow(first.ClassName()), &first);
    first.Close();
    EXPECT_EQ(first.closes, 1); // still alive until the dispatch ends
    EXPECT_TRUE(first.IsClosed());
    // After Close the registry no longer finds the window, so the next call makes a new one, and
    // only that one is open.
    EXPECT_EQ(fw::WindowRegistry::Find<PlainWindow>(), nullptr);
    auto& second = fw::ImplicitInstance<PlainWindow>();
    EXPECT_FALSE(second.IsClosed());
    EXPECT_EQ(fw::WindowRegistry::OpenWindows().size(), 1u);
}

class QuitApp : public fw::Application {
public:
    // With auto-quit on, closing the last open window ends the harness's run.
    void Event_Open() override { SetAutoQuit(true); }
};

TEST(UiWindowTest, AutoQuitEndsTheLoopWhenTheLastWindowCloses)
{
    fw::Harness h;
    QuitApp app;
    // Start runs the application with a start action that opens the first window. The rest of the
    // test depends on it succeeding.
    ASSERT_TRUE(h.Start(app, [] { fw::ImplicitInstance<PlainWindow>(); }));
    auto* other = &fw::ImplicitInstance<PaintWindow>();
    h.Close(*fw::WindowRegistry::Find<PlainWindow>());
    EXPECT_FALSE(h.Exited());
    h.Close(*other);
    EXPECT_TRUE(h.Exited());
}

class HelpLikeWindow : public fw::Window {
public:
    // Closing it brings up the plain window again, as the help window does with the timer window.
    void Event_Close() override { fw::ImplicitInstance<PlainWindow>(); }
};

TEST(UiWindowTest, AWindowThatReopensAnotherOnCloseKeepsTheRunGoingAndQuitStillEndsIt)
{
    fw::Harness h;
    QuitApp app;
    ASSERT_TRUE(h.Start(app, [] { fw::ImplicitInstance<PlainWindow>(); }));
    fw::ImplicitInstance<HelpLikeWindow>();
    h.Close(*fw::WindowRegistry::Find<PlainWindow>());
    EXPECT_FALSE(h.Exited());
    // Closing the help window reopens PlainWindow from its Event_Close. A window is open again, so
    // auto-quit does not end the run.
    h.Close(*fw::WindowRegistry::Find<HelpLikeWindow>());
    EXPECT_FALSE(h.Exited());
    ASSERT_NE(fw::WindowRegistry::Find<PlainWindow>(), nullptr);

    fw::ImplicitInstance<HelpLikeWindow>();
    // An explicit Quit ends the run even while a window that reopens another is open, and it
    // leaves no window open.
    h.Quit();
    EXPECT_TRUE(h.Exited());
    EXPECT_TRUE(fw::WindowRegistry::OpenWindows().empty());
}

// Quitting closes the windows front to back; one that reaches the other as it closes finds it open when it
// lies in front, and makes none when it lies behind: the reference raises instead.
TEST(UiWindowTest, QuittingMakesNoWindowWhateverTheOrderOfClosing)
{
    for (bool helpInFront : {true, false}) {
        SCOPED_TRACE(helpInFront ? "help in front" : "help behind");
        fw::Harness h;
        QuitApp app;
        ASSERT_TRUE(h.Start(app, [] { fw::ImplicitInstance<PlainWindow>(); }));
        auto& help = fw::ImplicitInstance<HelpLikeWindow>();
        // Activate brings the chosen window to the front, which decides which window Quit closes
        // first.
        h.Activate(helpInFront ? static_cast<fw::Window&>(help) : *fw::WindowRegistry::Find<PlainWindow>());
        h.Quit();
        EXPECT_TRUE(h.Exited());
        EXPECT_TRUE(fw::WindowRegistry::OpenWindows().empty());
        EXPECT_THROW(fw::ImplicitInstance<PlainWindow>(), fw::NilObjectException);
    }
}

// A link-like canvas: entering it sets the application's pointer, leaving it sets it back.
class LinkWindow : public fw::Window {
public:
    fw::Canvas Link;
    Log log;
    void Layout() override
    {
        SetWidth(200);
        SetHeight(100);
    }
    void CreateControls() override
    {
        AddControl(Link, "Link");
        Link.SetBounds(10, 10, 50, 20);
        // Both handlers append to the window's own log, which Event_Close also writes, so the test
        // sees one combined order.
        Link.MouseEnter = [this] { log.push_back("enter"); };
        Link.MouseExit = [this] { log.push_back("exit"); };
    }
    void Event_Close() override { log.push_back("close"); }
};

TEST(UiWindowTest, ClosingAWindowTakesThePointerOffItsControlsFirst)
{
    fw::Harness h;
    QuitApp app;
    // PlainWindow stays open, so closing LinkWindow does not end the run under auto-quit.
    ASSERT_TRUE(h.Start(app, [] { fw::ImplicitInstance<PlainWindow>(); }));
    auto& w = fw::ImplicitInstance<LinkWindow>();
    fw::Target link;
    link.window = &w;
    link.control = &w.Link;
    // The point 5,5 lies inside Link, so the pointer enters it.
    h.Move(link, 5, 5);
    Log& log = w.log;
    w.Close();
    EXPECT_EQ((Log {"enter", "exit", "close"}), log);
}

// A window whose title canvas is placed in the frame view, as the timer window does.
class StripWindow : public fw::Window {
public:
    fw::Canvas CanvasTitle;
    void Layout() override
    {
        SetWidth(200);
        SetHeight(50);
        SetHasBackColor(true);
        SetBackColor(fw::RGB(255, 255, 255));
    }
    void CreateControls() override
    {
        AddControl(CanvasTitle, "CanvasTitle");
        CanvasTitle.SetBounds(0, -22, 200, 22);
        // When the canvas opens, its view is moved into the frame view (the content view's
        // superview) and positioned against that view's first subview. There its negative top
        // shows above the content.
        CanvasTitle.Open = [this] {
            fw::NativeObject fv = Handle().Send("contentView").Send("superview");
            fw::NativeObject first = fv.Send("subviews").Send("objectAtIndex:", 0);
            fv.Send("addSubview:positioned:relativeTo:", CanvasTitle.Handle(), 0, first);
        };
        CanvasTitle.Paint = [](fw::Graphics& g) {
            g.SetForeColor(fw::RGB(0, 0, 128));
            g.FillRect(0, 0, g.Width(), g.Height());
        };
    }
};

TEST(UiWindowTest, TitleCanvasInTheFrameViewShowsInAStripAboveTheContent)
{
    fw::Harness h;
    auto& w = fw::ImplicitInstance<StripWindow>();
    // The strip is as tall as the title canvas placed above the content: 22 pixels.
    EXPECT_EQ(fw::Internal(w).StripHeight(), 22);
    fw::Target t {&w, nullptr};
    // In window coordinates a negative y falls in the strip. Row -11 is the title canvas and row
    // 10 the white content background. In the canvas's own coordinates, the strip's row is 11.
    EXPECT_EQ(fw::ToHexRGBA(*h.Pixel(t, 100, -11)), "#000080FF");
    EXPECT_EQ(fw::ToHexRGBA(*h.Pixel(t, 100, 10)), "#FFFFFFFF");
    EXPECT_EQ(fw::ToHexRGBA(*h.Pixel({&w, &w.CanvasTitle}, 100, 11)), "#000080FF");
    // The minimise button shows while the style mask has the miniaturizable bit.
    EXPECT_EQ(fw::ToHexRGBA(*h.Pixel(t, 34, -11)), "#FEBC2EFF");
    w.Handle().Send("setStyleMask:", 259);
    // Advance(0) lets the window repaint under the new style mask before the button's pixel is
    // read again.
    h.Advance(0);
    EXPECT_EQ(fw::ToHexRGBA(*h.Pixel(t, 34, -11)), "#000080FF");
    // The framework's close button at the left of the strip works.
    h.Click(t, 14, -11);
    // The click closes the window, so the registry no longer finds it.
    EXPECT_EQ(fw::WindowRegistry::Find<StripWindow>(), nullptr);
}

TEST(UiWindowTest, PressInTheStripThatNoControlTakesMovesTheWindow)
{
    fw::Harness h;
    auto& w = fw::ImplicitInstance<StripWindow>();
    fw::Target t {&w, nullptr};
    // Pressing at 100,-10 and dragging 40 pixels to the right moves the window's left edge by the
    // same 40.
    int left = w.Left();
    h.Press(t, 100, -10);
    h.Drag(t, 140, -10);
    h.Release(t, 140, -10);
    EXPECT_EQ(w.Left(), left + 40);
    // Not when the window is not movable.
    w.Handle().Send("setMovable:", false);
    h.Press(t, 100, -10);
    h.Drag(t, 140, -10);
    h.Release(t, 140, -10);
    EXPECT_EQ(w.Left(), left + 40);
}

} // namespace
