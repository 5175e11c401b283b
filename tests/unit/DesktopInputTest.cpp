/*
 * Table tests for the GTK input helpers: each test walks a list of cases, passes one input to a
 * helper and compares the result with the row's expectation. Key translation, shortcut lookup
 * through layout groups, mnemonic label marking and scroll accumulation are each checked on their
 * own. Only the scroll cases carry state, and only across the deltas of a single row.
 */
#include "framework/backend/gtk/Keys.h"
#include "framework/backend/gtk/MenuLabel.h"
#include "framework/backend/gtk/ScrollAccumulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DesktopKeys, TranslatesWhatTheWindowReceives)
{
    struct Case {
        const char* name;
        guint keyval;
        guint state;
        bool typed;
        std::string text;
        bool f10;
        bool command;
        bool shift;
    };
    // Return and ISO Enter give a carriage return, while keypad Enter gives a different control
    // character. F10 types no text but is flagged as special, and Ctrl or Shift show up as command
    // and shift modifiers next to the typed letter.
    const Case cases[] = {
        {"Return", GDK_KEY_Return, 0, true, "\r", false, false, false},
        {"ISO Enter", GDK_KEY_ISO_Enter, 0, true, "\r", false, false, false},
        {"keypad Enter", GDK_KEY_KP_Enter, 0, true, "\x03", false, false, false},
        {"Escape", GDK_KEY_Escape, 0, true, "\x1b", false, false, false},
        {"Space", GDK_KEY_space, 0, true, " ", false, false, false},
        {"keypad Space", GDK_KEY_KP_Space, 0, true, " ", false, false, false},
        {"Clear", GDK_KEY_Clear, 0, true, "\xEF\x9C\xB9", false, false, false},
        {"keypad decimal", GDK_KEY_KP_Decimal, 0, true, ".", false, false, false},
        {"keypad separator", GDK_KEY_KP_Separator, 0, true, ".", false, false, false},
        {"keypad digit", GDK_KEY_KP_7, 0, true, "7", false, false, false},
        {"F10", GDK_KEY_F10, 0, true, "", true, false, false},
        {"Ctrl+W", GDK_KEY_w, GDK_CONTROL_MASK, true, "w", false, true, false},
        {"Shift+A", GDK_KEY_A, GDK_SHIFT_MASK, true, "A", false, false, true},
        {"accented letter", GDK_KEY_eacute, 0, true, "\xC3\xA9", false, false, false},
        {"Shift alone", GDK_KEY_Shift_L, GDK_SHIFT_MASK, false, "", false, false, true},
        {"arrow", GDK_KEY_Up, 0, false, "", false, false, false},
        {"other function key", GDK_KEY_F5, 0, false, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::KeyEvent key;
        // The F10 row expects empty text, so leftover text here shows whether the translation
        // clears the field rather than keeping what was there.
        key.text = "stale";
        ASSERT_EQ(fw::TranslateKey(c.keyval, c.state, key), c.typed);
        // A key that types nothing is checked only by its return value, so the text and modifier
        // columns of those rows are never compared.
        if (!c.typed)
            continue;
        EXPECT_EQ(key.text, c.text);
        EXPECT_EQ(key.special == fw::KeyEvent::Special::F10, c.f10);
        EXPECT_EQ(key.modifiers.command, c.command);
        EXPECT_EQ(key.modifiers.shift, c.shift);
    }
}

// The shortcut is the first Latin keysym found in the groups, in group order. A pressed keyval
// that is already Latin, a digit or punctuation is kept as it is. With no Latin group, or only
// VoidSymbol in the other group, the result is 0.
TEST(DesktopKeys, ShortcutsFindTheLatinKeyThroughTheLayoutGroups)
{
    struct Case {
        const char* name;
        guint keyval;
        std::vector<guint> groups; // what the same key types in each group, at the same shift level
        guint shortcut;
    };
    const Case cases[] = {
        {"Russian group active, US second: the S key", GDK_KEY_Cyrillic_yeru, {GDK_KEY_Cyrillic_yeru, GDK_KEY_s},
            GDK_KEY_s},
        {"the W key", GDK_KEY_Cyrillic_tse, {GDK_KEY_Cyrillic_tse, GDK_KEY_w}, GDK_KEY_w},
        {"US group first, Russian active", GDK_KEY_Cyrillic_shorti, {GDK_KEY_q, GDK_KEY_Cyrillic_shorti}, GDK_KEY_q},
        {"Greek with Shift", GDK_KEY_Greek_SIGMA, {GDK_KEY_Greek_SIGMA, GDK_KEY_S}, GDK_KEY_S},
        {"the first Latin group wins", GDK_KEY_Greek_omega, {GDK_KEY_Greek_omega, GDK_KEY_z, GDK_KEY_v}, GDK_KEY_z},
        {"a Latin letter is its own shortcut", GDK_KEY_w, {GDK_KEY_w, GDK_KEY_Cyrillic_tse}, GDK_KEY_w},
        // French AZERTY beside US: the key typing "z" is Ctrl+Z there, never the US group's Ctrl+W.
        {"a Latin layout borrows nothing", GDK_KEY_z, {GDK_KEY_z, GDK_KEY_w}, GDK_KEY_z},
        {"Shift+7 types ? in the Russian group", GDK_KEY_question, {GDK_KEY_question, GDK_KEY_ampersand},
            GDK_KEY_question},
        {"a digit keeps its own", GDK_KEY_5, {GDK_KEY_5, GDK_KEY_5}, GDK_KEY_5},
        {"no Latin group", GDK_KEY_Cyrillic_tse, {GDK_KEY_Cyrillic_tse}, 0},
        {"a key with nothing in the other group", GDK_KEY_Cyrillic_io, {GDK_KEY_Cyrillic_io, GDK_KEY_VoidSymbol}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fw::ShortcutKeyval(c.keyval, c.groups), c.shortcut);
    }
}

TEST(DesktopMenuLabel, MarksTheMnemonicTheGtkWay)
{
    struct Case {
        const char* text;
        const char* label;
    };
    // An '&' before a character becomes GTK's underscore, "&&" becomes a literal '&', and a
    // literal '_' is doubled. "&&&Both" reads as "&&" then "&B", giving "&_Both"; a trailing '&'
    // still becomes '_'.
    const Case cases[] = {
        {"&Quit", "_Quit"},
        {"Show &Seconds", "Show _Seconds"},
        {"Tom && Jerry", "Tom & Jerry"},
        {"snake_case", "snake__case"},
        {"&&&Both", "&_Both"},
        {"Plain", "Plain"},
        {"", ""},
        {"ends with &", "ends with _"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::MnemonicLabel(c.text), c.label) << c.text;
}

TEST(DesktopScroll, AccumulatesFractionsAndDropsThemOnATurn)
{
    struct Case {
        const char* name;
        std::vector<double> deltas;
        std::vector<int> steps;
    };
    // Three deltas of 0.4 sum to 1.2, giving one step and keeping 0.2. A delta of the opposite
    // sign drops the leftover first: after 0.7, a delta of -1 yields -1 rather than 0, and after
    // 1.7 (one step, 0.7 kept) it still yields -1. In 0.6, -0.6, -0.6 the second delta restarts at
    // -0.6 and the third reaches -1.2, one step down.
    const Case cases[] = {
        {"whole notches pass as they are", {1, 1, -1, 2}, {1, 1, -1, 2}},
        {"fractions add up to a step", {0.4, 0.4, 0.4}, {0, 0, 1}},
        {"a leftover does not swallow a notch back", {0.7, -1}, {0, -1}},
        {"a leftover does not shrink a notch back", {1.7, -1}, {1, -1}},
        {"a turn back starts counting afresh", {0.6, -0.6, -0.6}, {0, 0, -1}},
        {"the remainder of a step carries on", {1.5, 0.5}, {1, 1}},
        {"steps upward too", {-0.5, -0.5, 0.3}, {0, -1, 0}},
        {"zero keeps the leftover", {0.5, 0, 0.5}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh accumulator for each case keeps the leftovers of one row out of the next.
        fw::ScrollAccumulator scroll;
        std::vector<int> steps;
        for (double delta : c.deltas)
            steps.push_back(scroll.Add(delta));
        EXPECT_EQ(steps, c.steps);
    }
}

} // namespace
