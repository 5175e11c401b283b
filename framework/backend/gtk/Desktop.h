#pragma once

#include <functional>

namespace fw {

class Application;

// Runs a program on the desktop: prepares GTK for X11 (also under Wayland, through XWayland), installs the
// desktop backend, sets the command line from argv, then runs the application as RunApplication does
// (its Open, then lateStartup, which makes the default window, then the loop until it quits).
//
// When there is no display to open it prints one line on stderr and returns 1 without starting the
// program. Returns the exit status for main().
int RunDesktop(int argc, char** argv, Application& application, const std::function<void()>& lateStartup);

} // namespace fw
