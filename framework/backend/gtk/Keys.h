#pragma once

#include "framework/ui/Input.h"

#include <gdk/gdk.h>

namespace fw {

// Translates a key press to what the framework window receives: Return Chr(13), keypad Enter Chr(3),
// Escape Chr(27), Space, Clear U+F739, the keypad's decimal key ".", F10, or the typed character. Ctrl plays
// the Command key. Returns false for keys that type nothing (modifiers alone, arrows, function keys).
bool TranslateKey(guint keyval, guint state, KeyEvent& key);

} // namespace fw
