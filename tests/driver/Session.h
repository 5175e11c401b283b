#pragma once

#include "framework/backend/headless/Harness.h"
#include "tests/driver/Protocol.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace driver {

// The driver's command-line options.
struct Options {
    // The folder used as $XDG_CONFIG_HOME; empty for a new temporary folder removed at exit.
    std::string configHome;
    // SpecialFolder.ApplicationData is Nil.
    bool noAppData = false;
    // The bundle root; the program's executable file is <bundle>/bin/ostrel-timer.
    std::string bundle;
    // Empty: the backend's default screen.
    std::vector<fw::ScreenArea> screens;
    bool dark = false;
    std::string language = "fr";
    double wallStart = 1800000000.25;
    // The program's own arguments (after "--").
    std::vector<std::string> programArguments;
};

// Parses the driver's arguments (without argv[0]); raises Error for an unknown or malformed option.
Options ParseOptions(const std::vector<std::string>& arguments);

// One run of the program on the headless backend, driven by lines of commands.
class Session {
public:
    Session(const Options& options, std::istream& in, std::ostream& out);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the program the way its entry point does and paints once. False when start-up failed.
    bool Start();
    // Reads and carries out every remaining line, then quits the way the Quit menu item does.
    void Run();
    // Carries out one line and prints its answer, if any.
    void Execute(const std::string& line);

    const Options& GetOptions() const { return m_options; }
    fw::Harness& Harness() { return *m_harness; }
    // The executable file the program sees.
    std::string ProgramPath() const;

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

    Options m_options;
    std::istream& m_in;
    std::ostream& m_out;
    std::unique_ptr<fw::Harness> m_harness;
};

} // namespace driver
