/*
 * Tests GraphicLabel, the "Sound" label of the set-up panel, which measures its text area when
 * painted and uses that width for its zones. A press on the text raises Action and a press in the
 * zone to its right raises Delete. The hover look is a grey rounded border and a menu glyph. Paint
 * draws a label off-screen and records the strings drawn. LabelHost puts one in an activated
 * window, with an Owner that logs the declared events apart from the base-class canvas hooks.
 */
#include "ControlsTestFixture.h"

#include "controls/GraphicLabel.h"
#include "framework/ui/WindowInternal.h"
#include "shell/resources/ResourceCatalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// The catalogue's pictures come from the bundle the build made.
class SoundLabel : public ::testing::Test {
    // Held for the fixture's lifetime, so IcMenu's picture can be read in every test.
    controls_test::BuiltBundle m_bundle;
};

using controls_test::Host;
using controls_test::Near;

// The label's size in every test; the zone tests place their points against these numbers.
constexpr int kWidth = 132;
constexpr int kHeight = 18;
// The grey expected for the hover border.
const fw::Color kBorder = fw::RGB(96, 96, 96);

// The text area the label should measure: the text's width plus room for the glyph, at most the label.
fw::Integer ExpectedTextWidth(const std::string& text)
{
    // An empty text measures 0, so it has no text area at all.
    if (text.empty())
        return 0;
    // Only the font metrics matter, so a 1-by-1 picture is enough to measure on.
    fw::Picture scratch(1, 1);
    fw::Graphics& g = scratch.Graphics();
    g.SetTextFont("System");
    g.SetTextSize(0);
    // For example, a string 40.5 pixels wide gives floor(72.5) = 72; anything over 100 pixels is
    // capped at 132.
    return static_cast<fw::Integer>(std::floor(std::min<double>(g.StringWidth(text) + 32, kWidth)));
}

struct Painting {
    fw::Ref<fw::Picture> picture;
    std::vector<std::string> texts;
};

// Sets the label to the standard size and paints it into a fresh picture, collecting each string
// the graphics draw.
Painting Paint(GraphicLabel& label)
{
    label.SetBounds(0, 0, kWidth, kHeight);
    Painting p {fw::Ref<fw::Picture>::Make(kWidth, kHeight), {}};
    p.picture->Graphics().SetTextRecorder(&p.texts);
    label.Event_Paint(p.picture->Graphics());
    // The recorder points into p, which is copied or moved on return, so it is detached first.
    p.picture->Graphics().SetTextRecorder(nullptr);
    return p;
}

// Records the label's declared events and the canvas events that reach the owner's hooks.
struct Owner {
    std::vector<std::string> events;

    void Attach(GraphicLabel& label)
    {
        // Action's argument is recorded in the event text, so tests can check the x it carries.
        label.Action = [this](fw::Integer x) { events.push_back("Action " + std::to_string(x)); };
        label.Delete = [this] { events.emplace_back("Delete"); };
        label.Open = [this] { events.emplace_back("Open"); };
        label.MouseExit = [this] { events.emplace_back("MouseExit"); };
        // Hooks on the fw::RectControl base are logged with a "canvas" prefix, so tests can tell
        // them apart from the label's declared events.
        fw::RectControl& base = label;
        base.MouseEnter = [this] { events.emplace_back("canvas MouseEnter"); };
        base.MouseExit = [this] { events.emplace_back("canvas MouseExit"); };
        base.MouseMove = [this](int, int) { events.emplace_back("canvas MouseMove"); };
        base.MouseDown = [this](int, int) {
            events.emplace_back("canvas MouseDown");
            return false;
        };
        base.MouseUp = [this](int, int) { events.emplace_back("canvas MouseUp"); };
        base.Activate = [this] { events.emplace_back("canvas Activate"); };
        base.Deactivate = [this] { events.emplace_back("canvas Deactivate"); };
        static_cast<fw::Control&>(label).Open = [this] { events.emplace_back("canvas Open"); };
    }
};

// The label of the set-up panel: in a window, text "Sound", painted once.
struct LabelHost {
    // Text is captured by value because the lambda runs inside host's constructor, after the
    // constructor argument has been read.
    explicit LabelHost(const std::string& text = "Sound")
        : host({20, 40, kWidth, kHeight}, [this, text](GraphicLabel& l) {
            l.Text = text;
            owner.Attach(l);
        })
    {
        // The window is activated and the log cleared, so tests start from an active label and an
        // empty event list.
        host.harness.Activate(*host.window);
        owner.events.clear();
    }
    GraphicLabel& label() { return host.Control(); }
    fw::Integer tw() { return label().TextWidth; }

    // owner is declared before host, so it exists when host's set-up lambda attaches to it.
    Owner owner;
    Host<GraphicLabel> host;
};

TEST_F(SoundLabel, TextWidthComesFromTheLastPaint)
{
    struct Case {
        const char* name;
        std::string text;
        bool condensed;
    };
    const Case cases[] = {
        {"short name", "Sound", false},
        {"empty", "", false},
        {"too long for the label", "Pulsing Long and a much longer name than fits", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicLabel label;
        label.Text = c.text;
        // TextWidth stays 0 until the first paint.
        EXPECT_EQ(label.TextWidth, 0);
        Painting p = Paint(label);
        EXPECT_EQ(label.TextWidth, ExpectedTextWidth(c.text));
        if (c.text.empty()) {
            EXPECT_TRUE(p.texts.empty());
        } else if (c.condensed) {
            // A text too long for the label takes the whole width and is drawn shortened, not as
            // given.
            EXPECT_EQ(label.TextWidth, kWidth);
            ASSERT_EQ(p.texts.size(), 1u);
            EXPECT_NE(p.texts[0], c.text);
            EXPECT_EQ(p.texts[0].substr(p.texts[0].size() - 3), "\xE2\x80\xA6"); // the ellipsis
        } else {
            EXPECT_EQ(p.texts, std::vector<std::string> {c.text});
        }
    }
}

TEST_F(SoundLabel, ZonesFollowTheTextOfTheLastPaint)
{
    LabelHost h;
    fw::Integer before = h.tw();
    EXPECT_EQ(before, ExpectedTextWidth("Sound"));
    h.label().Text = "Bell Tower";
    // Changing Text alone does not remeasure; the zones keep the old width until a repaint.
    EXPECT_EQ(h.tw(), before);
    h.label().Invalidate(true);
    fw::Internal(*h.host.window).PaintNow();
    EXPECT_EQ(h.tw(), ExpectedTextWidth("Bell Tower"));
    EXPECT_EQ(h.host.harness.Texts(h.host.Target()), std::vector<std::string> {"Bell Tower"});
}

TEST_F(SoundLabel, HoverZoneEndsTwoPixelsRightOfTheTextArea)
{
    struct Case {
        const char* name;
        int x;
        int y;
        bool enabled;
        bool over;
    };
    LabelHost h;
    // The zone boundaries below are offsets from this measured width.
    const int tw = static_cast<int>(h.tw());
    const Case cases[] = {
        {"left edge", 0, 9, true, true},
        {"on the text", 10, 9, true, true},
        {"last pixel of the text area", tw - 1, 9, true, true},
        {"one pixel right of it", tw + 1, 9, true, true},
        {"two pixels right of it", tw + 2, 9, true, false},
        {"far right", kWidth - 1, 9, true, false},
        {"height is not tested", 10, 500, true, true},
        {"disabled", 10, 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicLabel& label = h.label();
        label.SetEnabled(c.enabled);
        // MouseOver is first set to the opposite of the expected value, so the move must change it
        // and ask for a repaint.
        label.MouseOver = !c.over;
        fw::Internal(*h.host.window).PaintNow(true);
        label.Event_MouseMove(c.x, c.y);
        EXPECT_EQ(label.MouseOver, c.over);
        EXPECT_TRUE(fw::Internal(*h.host.window).NeedsPaint());
        // Moving within the same zone asks for nothing.
        fw::Internal(*h.host.window).PaintNow(true);
        label.Event_MouseMove(c.x, c.y);
        EXPECT_FALSE(fw::Internal(*h.host.window).NeedsPaint());
    }
}

TEST_F(SoundLabel, EmptyTextNeitherHoversNorTakesAClickOnTheText)
{
    LabelHost h("");
    EXPECT_EQ(h.tw(), 0);
    h.host.harness.Move(h.host.Target(), 1, 9);
    EXPECT_FALSE(h.label().MouseOver);
    EXPECT_FALSE(h.label().Event_MouseDown(1, 9));
    // The harness move may bring the canvas MouseEnter, but nothing else reaches the owner.
    EXPECT_TRUE(h.owner.events.empty() || h.owner.events == std::vector<std::string> {"canvas MouseEnter"});
}

TEST_F(SoundLabel, ClickZones)
{
    struct Case {
        const char* name;
        int x;
        int y;
        std::optional<std::string> raised;
    };
    LabelHost h;
    const int tw = static_cast<int>(h.tw());
    // Action carries the label's left plus the text width, the window x where the text area ends;
    // with Left 20 and a width of 72 that is "Action 92".
    const std::string action = "Action " + std::to_string(h.label().Left() + tw);
    // Action covers x from 1 to tw - 1 and y from 1 to kHeight - 1. Delete covers x from tw + 6 to
    // tw + 20 with y above 0, and the pixels between are dead.
    const Case cases[] = {
        {"on the text", 10, 9, action},
        {"first pixel in", 1, 1, action},
        {"last pixel in", tw - 1, kHeight - 1, action},
        {"left edge", 0, 9, std::nullopt},
        {"right end of the text area", tw, 9, std::nullopt},
        {"in the hover margin", tw + 1, 9, std::nullopt},
        {"top edge", 10, 0, std::nullopt},
        {"bottom edge", 10, kHeight, std::nullopt},
        {"before the delete zone", tw + 5, 9, std::nullopt},
        {"delete zone, first pixel", tw + 6, 9, "Delete"},
        {"delete zone, last pixel", tw + 20, 9, "Delete"},
        {"after the delete zone", tw + 21, 9, std::nullopt},
        {"delete zone, top edge", tw + 10, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.owner.events.clear();
        fw::Internal(*h.host.window).PaintNow(true);
        bool taken = h.label().Event_MouseDown(c.x, c.y);
        EXPECT_EQ(taken, c.raised.has_value());
        EXPECT_EQ(h.owner.events, c.raised ? std::vector<std::string> {*c.raised} : std::vector<std::string> {});
        // A press that is taken asks for a repaint; one that is not asks for none.
        EXPECT_EQ(fw::Internal(*h.host.window).NeedsPaint(), taken);
    }
}

TEST_F(SoundLabel, UnattachedEventsAreNotRaisedButThePressIsStillTaken)
{
    LabelHost h;
    h.label().Action = nullptr;
    h.label().Delete = nullptr;
    // With both handlers Nil, presses in the text and in the delete zone are still taken.
    EXPECT_TRUE(h.label().Event_MouseDown(10, 9));
    EXPECT_TRUE(h.label().Event_MouseDown(static_cast<int>(h.tw()) + 10, 9));
}

TEST_F(SoundLabel, ClickOnTheTextRaisesActionAndTheReleaseReachesTheOwner)
{
    LabelHost h;
    h.host.harness.Click(h.host.Target(), 10, 9);
    // The release of a click on the text is passed on to the owner's canvas MouseUp.
    EXPECT_EQ(h.owner.events,
        (std::vector<std::string> {"canvas MouseEnter", "Action " + std::to_string(20 + h.tw()), "canvas MouseUp"}));
}

TEST_F(SoundLabel, InactiveWindowShowsNoHoverLookAndTakesNoClick)
{
    LabelHost h;
    auto& harness = h.host.harness;
    harness.Deactivate(*h.host.window);
    harness.Move(h.host.Target(), 10, 9);
    // Hover is tracked even while the window is inactive, but the border is not drawn: the pixel
    // keeps the black background.
    EXPECT_TRUE(h.label().MouseOver);
    EXPECT_TRUE(Near(h.host.Pixel(h.tw() / 2, 0), fw::RGB(0, 0, 0)));
    h.owner.events.clear();
    harness.Click(h.host.Target(), 10, 9);
    EXPECT_TRUE(h.owner.events.empty());

    harness.Activate(*h.host.window);
    // Activation alone repaints nothing; the next repaint shows the look.
    EXPECT_TRUE(Near(h.host.Pixel(h.tw() / 2, 0), fw::RGB(0, 0, 0)));
    h.label().Invalidate(true);
    fw::Internal(*h.host.window).PaintNow();
    // After the repaint, the active hovered label shows its grey border.
    EXPECT_TRUE(Near(h.host.Pixel(h.tw() / 2, 0), kBorder));
    h.owner.events.clear();
    harness.Click(h.host.Target(), 10, 9);
    EXPECT_EQ(h.owner.events.front(), "Action " + std::to_string(20 + h.tw()));
}

TEST_F(SoundLabel, DeactivatingKeepsTheHoverLookUntilTheNextRepaint)
{
    LabelHost h;
    h.host.harness.Move(h.host.Target(), 10, 9);
    EXPECT_TRUE(Near(h.host.Pixel(h.tw() / 2, 0), kBorder));
    h.label().Event_Deactivate();
    // Deactivation asks for no repaint, so the border stays until something else repaints.
    EXPECT_FALSE(fw::Internal(*h.host.window).NeedsPaint());
    EXPECT_TRUE(Near(h.host.Pixel(h.tw() / 2, 0), kBorder));
    h.host.window->Invalidate();
    fw::Internal(*h.host.window).PaintNow();
    EXPECT_TRUE(Near(h.host.Pixel(h.tw() / 2, 0), fw::RGB(0, 0, 0)));
}

TEST_F(SoundLabel, HoverLookIsTheGlyphAndAGreyRoundedBorder)
{
    struct Case {
        const char* name;
        bool over;
        bool active;
        bool menuOpen;
        bool iconLeft;
        bool enabled;
        bool look;
        int glyphCell;
    };
    // The look shows when hovered in an active window, or whenever the menu is open. An open menu
    // uses glyph cell 1 and every other case cell 0.
    const Case cases[] = {
        {"idle", false, true, false, false, true, false, 0},
        {"hovered", true, true, false, false, true, true, 0},
        {"hovered while inactive", true, false, false, false, true, false, 0},
        {"menu open", false, true, true, false, true, true, 1},
        {"menu open while inactive", false, false, true, false, true, true, 1},
        {"hovered, glyph on the left", true, true, false, true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicLabel label;
        label.Text = "Sound";
        label.MouseOver = c.over;
        label.IsActive = c.active;
        label.MenuOpen = c.menuOpen;
        label.IconLeft = c.iconLeft;
        Painting p = Paint(label);
        const int tw = static_cast<int>(label.TextWidth);
        const fw::Picture& drawn = *p.picture;

        // The border: rows 0 and 16 and columns 0 and TextWidth - 1; nothing in the last row.
        for (auto [x, y] : {std::pair {tw / 2, 0}, {tw / 2, kHeight - 2}, {0, 9}, {tw - 1, 9}}) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            if (c.look)
                EXPECT_TRUE(Near(drawn.Pixel(x, y), kBorder));
            else
                EXPECT_EQ(drawn.Pixel(x, y).a, 255);
        }
        // The bottom row, kHeight - 1, is never part of the border.
        EXPECT_EQ(drawn.Pixel(tw / 2, kHeight - 1).a, 255);

        // The glyph: the chosen cell at 16x13, at the right end of the text area or at the left edge.
        const int glyphX = c.iconLeft ? 2 : tw - 18;
        fw::Picture glyph(kWidth, kHeight);
        if (c.look)
            glyph.Graphics().DrawPicture(IcMenu(), glyphX, 2, 16, 13, 32 * c.glyphCell, 0, 32, 26);
        bool same = true;
        // The comparison is pixel-exact over the 16-by-13 glyph area.
        for (int y = 2; y < 15; ++y)
            for (int x = glyphX; x < glyphX + 16; ++x)
                same = same && drawn.Pixel(x, y) == glyph.Pixel(x, y);
        EXPECT_TRUE(same);

        // The text starts at 2, or at 24 after a left glyph: columns 18 to 23 stay empty then.
        if (c.iconLeft) {
            // A left glyph spans x 2 to 17, so columns 18 to 23 are the gap before the text.
            for (int x = 18; x < 24; ++x)
                EXPECT_EQ(drawn.Pixel(x, 9).a, 255) << x;
        }
    }
}

TEST_F(SoundLabel, OpenAssumesAnActiveWindowAndTellsTheOwner)
{
    Owner owner;
    Host<GraphicLabel> host({20, 40, kWidth, kHeight}, [&](GraphicLabel& l) { owner.Attach(l); });
    // Open marks the label active, so it shows the hover look before any activation event.
    EXPECT_TRUE(host.Control().IsActive);
    EXPECT_EQ(owner.events.front(), "Open");
    for (const std::string& e : owner.events)
        EXPECT_NE(e, "canvas Open");
}

TEST_F(SoundLabel, PointerEventsItHandlesDoNotReachTheOwner)
{
    LabelHost h;
    auto& harness = h.host.harness;
    harness.Move(h.host.Target(), 10, 9);
    harness.Move(h.host.Target(), 12, 9);
    harness.Move(h.host.Target(), 10, -20);
    harness.Deactivate(*h.host.window);
    harness.Activate(*h.host.window);
    // Moves, the move out and the activation changes are handled by the label itself. The owner
    // sees only the canvas enter and the declared MouseExit.
    EXPECT_EQ(h.owner.events, (std::vector<std::string> {"canvas MouseEnter", "MouseExit"}));
    EXPECT_TRUE(h.label().IsActive);
}

TEST_F(SoundLabel, LeavingClearsTheHoverAndAsksForARepaint)
{
    LabelHost h;
    h.host.harness.Move(h.host.Target(), 10, 9);
    fw::Internal(*h.host.window).PaintNow(true);
    h.label().Event_MouseExit();
    EXPECT_FALSE(h.label().MouseOver);
    EXPECT_TRUE(fw::Internal(*h.host.window).NeedsPaint());
}

TEST_F(SoundLabel, DisabledLabelStillRaisesActionWhenAPressReachesIt)
{
    LabelHost h;
    h.label().SetEnabled(false);
    // Calling Event_MouseDown directly bypasses the disabled state, and Action is still raised.
    EXPECT_TRUE(h.label().Event_MouseDown(10, 9));
    EXPECT_EQ(h.owner.events, std::vector<std::string> {"Action " + std::to_string(20 + h.tw())});
}

TEST_F(SoundLabel, FailingActionHandlerEndsThePressBeforeTheRepaint)
{
    LabelHost h;
    h.label().Action = [](fw::Integer) { throw fw::NilObjectException(); };
    fw::Internal(*h.host.window).PaintNow(true);
    EXPECT_THROW(h.label().Event_MouseDown(10, 9), fw::NilObjectException);
    // The exception leaves the press before its repaint request.
    EXPECT_FALSE(fw::Internal(*h.host.window).NeedsPaint());
    h.host.harness.Click(h.host.Target(), 10, 9);
    // Through the harness, the same exception is caught and recorded by the application as
    // "NilObjectException".
    EXPECT_EQ(h.host.app.errors, std::vector<std::string> {"NilObjectException"});
}

} // namespace
