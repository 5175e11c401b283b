#pragma once

#include <string>

namespace fw {

// Tells the user, on the standard error, about a fault the program works around (a broken resource, a
// script that failed): one line, prefixed with the program's name. Safe to call from any thread.
void Report(const std::string& line);

// While a library's noise on the standard error is dropped (the descriptor pointed at /dev/null for as long
// as the library takes, on another thread), the program's own reports go to `fd` instead, a copy of the real
// standard error that stays open; -1 sends them back to the standard error.
void RedirectReports(int fd);

} // namespace fw
