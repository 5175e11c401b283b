/*
 * Sets up and tears down one run of the program on the headless backend. The constructor points
 * the application-data folder, executable path and user language at the test's choices, resets the
 * headless media and builds the harness. Start then runs the program's start-up through that
 * harness. The destructor drops the harness and the application instance before clearing those
 * overrides, and removes the configuration folder only if the constructor made it.
 */
#include "tests/support/ProgramRun.h"

#include "framework/backend/headless/HeadlessMedia.h"
#include "framework/io/Bundle.h"
#include "framework/io/Localization.h"
#include "framework/io/SpecialFolder.h"
#include "shell/App.h"
#include "shell/Startup.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

std::string MakeTemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-run-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so pattern itself becomes the new folder's
    // path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

} // namespace

ProgramRun::ProgramRun(ProgramOptions options)
    : m_options(std::move(options))
{
    if (m_options.noAppData) {
        m_options.configHome.clear();
        fw::SpecialFolder::OverrideApplicationDataAsNil();
    } else {
        if (m_options.configHome.empty()) {
            m_options.configHome = MakeTemporaryFolder();
            // The destructor removes only a folder made here; a folder the test passed in stays.
            m_ownsConfigHome = true;
        }
        fw::SpecialFolder::OverrideApplicationData(m_options.configHome);
    }
    fw::OverrideExecutableFile(m_options.bundle + "/bin/ostrel-timer");
    fw::OverrideUserLanguage(m_options.language);
    fw::HeadlessMedia::Instance().Reset();

    fw::HeadlessBackend::Options backend;
    backend.screens = m_options.screens;
    backend.dark = m_options.dark;
    backend.wallStart = m_options.wallStart;
    m_harness = std::make_unique<fw::Harness>(backend);
}

ProgramRun::~ProgramRun()
{
    // The harness is released before the overrides it ran under are cleared.
    m_harness.reset();
    _ReleaseAppInstance();
    fw::SpecialFolder::ClearApplicationDataOverride();
    fw::ClearExecutableFileOverride();
    fw::ClearUserLanguageOverride();
    if (m_ownsConfigHome) {
        std::error_code ignored;
        std::filesystem::remove_all(m_options.configHome, ignored);
    }
}

bool ProgramRun::Start()
{
    _EarlyStartup();
    return m_harness->Start(App(), _LateStartup, m_options.bundle + "/bin/ostrel-timer", m_options.arguments);
}

std::string ProgramRun::ConfigFile() const
{
    return m_options.configHome + "/OstrelSoftware/Timer/Configurations.plist";
}
