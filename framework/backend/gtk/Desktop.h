#pragma once

#include <functional>

namespace fw {

// Runs a program on the desktop. Prepares GTK for X11 (also under Wayland, through XWayland), sets the
// command line from argv, installs the desktop backend as the platform of the process and then calls
// `program`, which starts the application and runs its loop (RunApplication), and returns its status.
//
// When there is no display to open it prints one line on stderr and returns 1 without calling `program`.
// Returns the exit status for main().
int RunDesktop(int argc, char** argv, const std::function<int()>& program);

} // namespace fw
