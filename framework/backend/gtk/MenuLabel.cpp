/*
 * Rewrites framework menu text into GTK's mnemonic form in one pass, changing only ampersands and
 * underscores.
 */
#include "framework/backend/gtk/MenuLabel.h"

namespace fw {

std::string MnemonicLabel(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            } else {
                out += '_';
            }
        } else if (c == '_') {
            // "a_b" gives "a__b", so GTK shows the underscore rather than taking b as the
            // mnemonic.
            out += "__";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace fw
