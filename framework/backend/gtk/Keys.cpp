/*
 * Turns GDK key events into the framework's KeyEvent. TranslateKey maps a few special keysyms
 * directly and otherwise uses the keysym's Unicode character. For Control chords on non-Latin
 * layouts, TranslateKeyEvent searches the keycode's layout groups for a Latin keysym, so that a
 * shortcut matches by its Latin letter.
 */
#include "framework/backend/gtk/Keys.h"

#include <algorithm>
#include <string>

namespace fw {

namespace {

bool IsLatin(guint keyval)
{
    gunichar c = gdk_keyval_to_unicode(keyval);
    return c > 0x20 && c < 0x7f;
}

std::string Utf8(gunichar c)
{
    char utf8[8] = {};
    int n = g_unichar_to_utf8(c, utf8);
    return {utf8, static_cast<size_t>(n)};
}

} // namespace

bool TranslateKey(guint keyval, guint state, KeyEvent& key)
{
    key = KeyEvent {};
    key.modifiers.command = (state & GDK_CONTROL_MASK) != 0;
    key.modifiers.shift = (state & GDK_SHIFT_MASK) != 0;
    switch (keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_ISO_Enter:
        key.text = "\r";
        return true;
    case GDK_KEY_KP_Enter:
        // The keypad Enter gives ETX rather than the carriage return of the main Enter key.
        key.text = "\x03";
        return true;
    case GDK_KEY_Escape:
        key.text = "\x1b";
        return true;
    case GDK_KEY_space:
    case GDK_KEY_KP_Space:
        key.text = " ";
        return true;
    case GDK_KEY_Clear:
        key.text = "\xEF\x9C\xB9"; // U+F739
        return true;
    case GDK_KEY_KP_Decimal:
    case GDK_KEY_KP_Separator:
        // The keypad's decimal key types "." whatever the layout puts on it.
        key.text = ".";
        return true;
    case GDK_KEY_F10:
        key.special = KeyEvent::Special::F10;
        return true;
    default:
        break;
    }
    gunichar c = gdk_keyval_to_unicode(keyval);
    // A keysym with no Unicode character, such as a bare modifier, produces no event.
    if (c == 0)
        return false;
    key.text = Utf8(c);
    return true;
}

guint ShortcutKeyval(guint keyval, const std::vector<guint>& sameLevelInGroups)
{
    if (IsLatin(keyval))
        return keyval;
    // The first Latin keysym in group order wins; 0 means none was found.
    auto latin = std::find_if(sameLevelInGroups.begin(), sameLevelInGroups.end(), IsLatin);
    return latin == sameLevelInGroups.end() ? 0 : *latin;
}

bool TranslateKeyEvent(const GdkEventKey& event, KeyEvent& key)
{
    if (!TranslateKey(event.keyval, event.state, key))
        return false;
    // Only a Control chord whose key is not already Latin, and whose event has a window, needs the
    // keymap search.
    if (!key.modifiers.command || IsLatin(event.keyval) || !event.window)
        return true;
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(event.window));
    GdkKeymapKey* entries = nullptr;
    gint count = 0;
    int groups = 1;
    // The highest group among the keycode's entries sets how many layouts are tried.
    if (gdk_keymap_get_entries_for_keycode(keymap, event.hardware_keycode, &entries, nullptr, &count)) {
        for (gint i = 0; i < count; ++i)
            groups = std::max(groups, entries[i].group + 1);
        g_free(entries);
    }
    std::vector<guint> sameLevel;
    for (int group = 0; group < groups; ++group) {
        guint keyval = 0;
        // Each group is translated with the event's own modifier state, so Shift selects the same
        // level in every layout.
        if (gdk_keymap_translate_keyboard_state(keymap, event.hardware_keycode,
                static_cast<GdkModifierType>(event.state), group, &keyval, nullptr, nullptr, nullptr))
            sameLevel.push_back(keyval);
    }
    if (guint shortcut = ShortcutKeyval(event.keyval, sameLevel))
        key.text = Utf8(gdk_keyval_to_unicode(shortcut));
    return true;
}

} // namespace fw
