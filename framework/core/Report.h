#pragma once

#include <string>

namespace fw {

// Tells the user, on the standard error, about a fault the program works around (a broken resource, a
// script that failed): one line, prefixed with the program's name. Safe to call from any thread.
void Report(const std::string& line);

} // namespace fw
