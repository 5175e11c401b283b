#pragma once

#include "framework/backend/headless/Harness.h"

#include <memory>
#include <string>
#include <vector>

// The real program on the headless backend, started exactly as its entry point starts it, with the
// environment a test chooses: a configuration folder, the bundle, screens, appearance, language, wall clock
// and the program's own arguments. Used by the scenario tests and the scenario driver.
struct ProgramOptions {
    // The folder used as the application-data folder; empty: a new temporary folder, removed at the end.
    std::string configHome;
    // The application-data folder is Nil.
    bool noAppData = false;
    // The bundle root; the program sees <bundle>/bin/ostrel-timer as its executable file.
    std::string bundle = OSTREL_TEST_BUNDLE;
    std::vector<fw::ScreenArea> screens;
    bool dark = false;
    std::string language = "fr";
    double wallStart = 1800000000.25;
    std::vector<std::string> arguments;
};

class ProgramRun {
public:
    explicit ProgramRun(ProgramOptions options = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Application object, framework start-up, default window, first paint. False when start-up failed.
    bool Start();

    fw::Harness& Harness() { return *m_harness; }
    const ProgramOptions& Options() const { return m_options; }
    // The application-data folder in use (empty with noAppData).
    const std::string& ConfigHome() const { return m_options.configHome; }
    // <config home>/OstrelSoftware/Timer/Configurations.plist
    std::string ConfigFile() const;

private:
    ProgramOptions m_options;
    bool m_ownsConfigHome = false;
    std::unique_ptr<fw::Harness> m_harness;
};
