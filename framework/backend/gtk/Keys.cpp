#include "framework/backend/gtk/Keys.h"

namespace fw {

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
    if (c == 0)
        return false;
    char utf8[8] = {};
    int n = g_unichar_to_utf8(c, utf8);
    key.text.assign(utf8, static_cast<size_t>(n));
    return true;
}

} // namespace fw
