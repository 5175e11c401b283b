#include "framework/backend/gtk/Desktop.h"

#include "framework/backend/gtk/DesktopBackend.h"
#include "framework/backend/gtk/ProcessSurroundings.h"
#include "framework/backend/gtk/SessionBusProbe.h"
#include "framework/core/Report.h"
#include "framework/ui/System.h"

#include <fontconfig/fontconfig.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace fw {

namespace {

// Runs from the executable's .preinit_array, before the initialisers of any shared library, which may already
// open files: a closed standard descriptor would be taken by one of them, or later by the X connection.
void OpenStandardDescriptors(int, char**, char**)
{
    OpenClosedStandardDescriptors();
}

[[gnu::used, gnu::section(".preinit_array")]] constexpr void (*kOpenStandardDescriptors)(int, char**, char**)
    = OpenStandardDescriptors;

// With no session bus named, the client libraries start one themselves on the X display: libdbus, reached from
// GTK's accessibility bridge in gtk_init and from SDL's audio start, and GDBus from GIO's application launcher.
// They run dbus-launch, whose dbus-daemon outlives the program until the X server ends; and libdbus forks this
// process for it and allocates memory in the copy before the exec, where a lock another thread held at the fork
// is never released. A bus that was not there before the program is of no use to it: the libraries are given an
// address that refuses them at once instead.
//
// The environment is changed in the first of the executable's initialisers: before any thread exists that could
// read it, and after the C library has taken up the environment (a change from .preinit_array would be lost).
[[gnu::constructor(101)]] void RefuseSessionBusBeforeAnyThread()
{
    RefuseSessionBusAutolaunch();
}

// GTK's start connects its accessibility bridge to the session bus and waits for the answer without a limit:
// a bus that takes connections and never answers (a stopped or hung daemon) would keep the program from ever
// showing a window or honouring a signal. Such a bus cannot carry accessibility anyway; it is left out. The bus
// asked is the one the bridge would reach: the named one, or with none named the user's bus socket.
void KeepAccessibilityOffAFrozenBus()
{
    // Only NO_AT_BRIDGE=1 keeps the bridge off for certain: its readers differ on other values, and 0 asks for it.
    const char* noBridge = std::getenv("NO_AT_BRIDGE");
    if ((noBridge && std::strtol(noBridge, nullptr, 10) == 1) || std::getenv("AT_SPI_BUS_ADDRESS"))
        return;
    constexpr int kAnswerMillis = 1000;
    if (SessionBusAnswers(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"), kAnswerMillis))
        return;
    setenv("NO_AT_BRIDGE", "1", 1);
    Report("the session bus does not answer: accessibility is off for this run");
}

} // namespace

int RunDesktop(int argc, char** argv, const std::function<int()>& program)
{
    // The program places its windows itself, which only X11 allows; under Wayland it runs on XWayland. GL is
    // never used, and a GL context triples a window's memory.
    setenv("GDK_BACKEND", "x11", 1);
    setenv("GDK_GL", "disable", 1);
    // A file that outgrows the file size limit (`ulimit -f`) is a failed write, reported as a full disk is (a
    // settings file), not the end of the program in the middle of its Quit or of a library's cache update.
    std::signal(SIGXFSZ, SIG_IGN);

    std::string programPath = argc > 0 && argv[0] ? argv[0] : "ostrel-timer";
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    System::SetCommandLine(programPath, arguments);

    // Reading the font configuration and its caches takes as long as a third of GTK's start, and the first
    // text measured waits for it; a window opened with a running countdown measures text before it is
    // shown. Done beside GTK's start, it is ready by the time GTK is.
    std::thread fonts([] { FcInit(); });
    KeepAccessibilityOffAFrozenBus();
    bool started = gtk_init_check(nullptr, nullptr);
    fonts.join();
    if (!started) {
        std::string name = programPath.substr(programPath.find_last_of('/') + 1);
        const char* display = std::getenv("DISPLAY");
        if (display && *display)
            std::fprintf(stderr, "%s: cannot open the X display \"%s\"\n", name.c_str(), display);
        else
            std::fprintf(stderr, "%s: no X display to open (DISPLAY is not set)\n", name.c_str());
        return 1;
    }
    g_set_application_name("Ostrel Timer");

    DesktopBackend backend;
    return program();
}

} // namespace fw
