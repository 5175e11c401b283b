#pragma once

#include "framework/ui/Input.h"

#include <gdk/gdk.h>

#include <vector>

namespace fw {

// Translates a key press to what the framework window receives: Return Chr(13), keypad Enter Chr(3),
// Escape Chr(27), Space, Clear U+F739, the keypad's decimal key ".", F10, or the typed character. Ctrl plays
// the Command key. Returns false for keys that type nothing (modifiers alone, arrows, function keys).
bool TranslateKey(guint keyval, guint state, KeyEvent& key);

// The key menu shortcuts match for a key that types `keyval`, given what the same physical key types in each
// of the keyboard's layout groups at the same shift level, in group order: the key's own character when it
// is Latin, else the first Latin character of the groups (Ctrl+S on a Russian layout is the key that types
// "ы" there and "s" in the US group, as for GTK's own accelerators). Digits and other Latin keys keep their
// own character, so a layout whose letters are Latin never borrows another's. 0 when no group has one.
guint ShortcutKeyval(guint keyval, const std::vector<guint>& sameLevelInGroups);

// TranslateKey for a key event of the desktop. With Ctrl held, a key whose own character is not Latin gives
// the Latin character ShortcutKeyval finds in the keymap, so that Ctrl+S, Ctrl+W and the other commands work
// whichever layout is active, in the menu's shortcuts and in the windows' own key handling alike; typing
// without Ctrl (digits, letters) keeps the key's own character.
bool TranslateKeyEvent(const GdkEventKey& event, KeyEvent& key);

} // namespace fw
