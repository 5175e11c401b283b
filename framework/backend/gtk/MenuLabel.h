#pragma once

#include <string>

namespace fw {

// A menu text in the framework's form ("&Quit" marks Q as the mnemonic, "&&" is one ampersand) in GTK's
// form, which marks with "_" and needs a literal underscore doubled.
std::string MnemonicLabel(const std::string& text);

} // namespace fw
