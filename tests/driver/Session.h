#pragma once

#include "framework/backend/headless/Harness.h"
#include "tests/driver/Protocol.h"
#include "tests/support/ProgramRun.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace driver {

// Parses the driver's arguments (without argv[0]); raises Error for an unknown or malformed option.
ProgramOptions ParseOptions(const std::vector<std::string>& arguments);

// One run of the program on the headless backend, driven by lines of commands.
class Session {
public:
    Session(ProgramOptions options, std::istream& in, std::ostream& out);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the program the way its entry point does and paints once. False when start-up failed; the
    // driver then still answers (no window is open).
    bool Start();
    // Reads and carries out every remaining line, then quits the way the Quit menu item does.
    void Run();
    // Carries out one line and prints its answer, if any.
    void Execute(const std::string& line);

    fw::Harness& Harness() { return m_run.Harness(); }

    // The open window of a class the protocol names (Main, WinAlert, WinHelp, WinAbout, WinNews). Raises
    // Error for another name or when no such window is open.
    fw::Window& OpenWindow(const std::string& name);
    static bool IsWindowName(const std::string& name);
    // "WINDOW" or "WINDOW.CONTROL"; raises Error when it names nothing open.
    fw::Target FindTarget(const std::string& name);

private:
    // Reads one line and carries it out; false at end of input. Nested loops (a modal window, a popup)
    // call this as their pump, so a script goes on while the band is up.
    bool Step();
    void Print(const std::string& line);

    ProgramRun m_run;
    std::istream& m_in;
    std::ostream& m_out;
};

} // namespace driver
