// The scenario driver: runs the real timer program on the headless backend and carries out the commands
// read from standard input, one per line (see the protocol in the design notes of the project).

#include "tests/driver/Session.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

// A configuration folder made for this run and removed at exit.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-driver-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            m_path = made;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace

int main(int argc, char** argv)
{
    driver::Options options;
    try {
        options = driver::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const driver::Error& error) {
        std::cerr << "driver: " << error.what() << '\n';
        return 2;
    }
    if (options.bundle.empty())
        options.bundle = OSTREL_TEST_BUNDLE;

    // The program finds its configuration and language through the environment, as it does on a desktop.
    std::unique_ptr<TemporaryFolder> temporary;
    if (options.noAppData) {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("HOME");
    } else {
        if (options.configHome.empty()) {
            temporary = std::make_unique<TemporaryFolder>();
            if (temporary->Path().empty()) {
                std::cerr << "driver: cannot make a temporary configuration folder\n";
                return 2;
            }
            options.configHome = temporary->Path();
        }
        setenv("XDG_CONFIG_HOME", options.configHome.c_str(), 1);
    }
    setenv("LANGUAGE", options.language.c_str(), 1);

    driver::Session session(options, std::cin, std::cout);
    session.Start();
    session.Run();
    return 0;
}
