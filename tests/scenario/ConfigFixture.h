#pragma once

#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "tests/support/ProgramRun.h"
#include "timer/Main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

// A configuration folder that outlives several runs of the program, removed at the end.
class ConfigHome {
public:
    ConfigHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-config-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
    }
    ~ConfigHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File() const { return m_path + "/OstrelSoftware/Timer/Configurations.plist"; }

    // Puts a configuration file in place before the program starts.
    void Write(const std::string& text) const
    {
        std::filesystem::create_directories(std::filesystem::path(File()).parent_path());
        std::ofstream(File(), std::ios::binary) << text;
    }
    std::string Read() const
    {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string m_path;
};

// A configuration document with the given children of its dict.
inline std::string Plist(const std::string& dict)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + dict
        + "\n</dict>\n</plist>\n";
}

// The program started on a configuration folder; `main` is its timer window right after the open, before
// any time has passed.
struct OpenedProgram {
    explicit OpenedProgram(ProgramOptions options)
        : run(std::move(options))
    {
        started = run.Start();
        main = fw::WindowRegistry::Find<Main>();
    }
    fw::Harness& Harness() { return run.Harness(); }

    ProgramRun run;
    bool started = false;
    Main* main = nullptr;
};

inline std::unique_ptr<OpenedProgram> OpenOn(
    const ConfigHome& home, std::vector<std::string> arguments = {}, std::vector<fw::ScreenArea> screens = {})
{
    ProgramOptions options;
    options.configHome = home.Path();
    options.arguments = std::move(arguments);
    options.screens = std::move(screens);
    return std::make_unique<OpenedProgram>(std::move(options));
}
