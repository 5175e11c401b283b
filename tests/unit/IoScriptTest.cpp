/*
 * Tests running executable scripts as child processes through ProcessScriptRunner. Arguments must
 * arrive untouched and output goes uncollected. A hanging script is killed at the runner's time
 * limit along with what it started, and a background child must not delay the return. The headless
 * backend only counts script runs and records URLs shown, in the shared HeadlessMedia instance.
 */
#include "framework/backend/headless/HeadlessBackend.h"
#include "framework/backend/headless/HeadlessMedia.h"
#include "framework/core/Clock.h"
#include "framework/io/FolderItem.h"
#include "framework/io/Script.h"
#include "framework/io/ShowURL.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class ScriptDir {
public:
    ScriptDir()
    {
        std::string pattern = (fs::temp_directory_path() / "script-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScriptDir()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string Script(const std::string& name, const std::string& body, mode_t mode = 0755)
    {
        std::string file = path + "/" + name;
        // Every script gets a /bin/sh shebang. The mode is then set explicitly, so a test can make
        // a file that cannot be executed.
        std::ofstream(file) << "#!/bin/sh\n" << body;
        chmod(file.c_str(), mode);
        return file;
    }
    std::string path;
};

int64_t RealMillis()
{
    // Microseconds from the monotonic clock, divided by 1000 to give milliseconds.
    return fw::SystemClock().MonotonicMicros() / 1000;
}

TEST(IoScriptTest, RunsTheFileDirectlyWithItsArgumentsAsTheyAre)
{
    ScriptDir dir;
    std::string seen = dir.path + "/seen";
    std::string script = dir.Script("Activate.scpt",
        "for a in \"$@\"; do printf '[%s]' \"$a\"; done > '" + seen
            + "'\n"
              "read line && echo \"stdin: $line\" >> '"
            + seen + "'\necho done\n");
    fw::ProcessScriptRunner runner;
    // The output is not collected.
    EXPECT_EQ(runner.Run(script, {"a b", "$HOME", "; echo injected", "*"}), "");
    std::ifstream in(seen);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each argument arrives as one word, with no expansion of $HOME or * and no splitting at ";".
    // The stdin line is absent because the script's read found no line.
    EXPECT_EQ(text, "[a b][$HOME][; echo injected][*]");
}

TEST(IoScriptTest, AHangingScriptIsKilledAtTheTimeLimit)
{
    ScriptDir dir;
    std::string marker = dir.path + "/survivor";
    std::string script = dir.Script("hang.scpt", "echo started\n(sleep 1; touch '" + marker + "') &\nsleep 60\n");
    // The argument is the time limit; the checks below treat it as milliseconds.
    fw::ProcessScriptRunner runner(300);
    int64_t start = RealMillis();
    EXPECT_EQ(runner.Run(script, {}), "");
    int64_t elapsed = RealMillis() - start;
    EXPECT_GE(elapsed, 300);
    EXPECT_LT(elapsed, 2000);
    // What the script started went with it.
    usleep(1500 * 1000);
    // The background subshell would have made the marker after one second. Its absence at 1.5 s
    // shows it was killed with the script.
    EXPECT_FALSE(fs::exists(marker));
}

TEST(IoScriptTest, ABackgroundChildHoldingTheOutputDoesNotHoldUpTheRun)
{
    ScriptDir dir;
    std::string pidFile = dir.path + "/child.pid";
    std::string script
        = dir.Script("detach.scpt", "echo quick\nsleep 60 2>/dev/null &\necho $! > '" + pidFile + "'\nexit 0\n");
    // The 2-second bound sits far below the 5000 ms limit, so Run must return when the script
    // exits, not when its child does.
    fw::ProcessScriptRunner runner(5000);
    int64_t start = RealMillis();
    EXPECT_EQ(runner.Run(script, {}), "");
    EXPECT_LT(RealMillis() - start, 2000);
    pid_t child = 0;
    std::ifstream(pidFile) >> child;
    // The sleeping child is killed by its recorded PID so it does not outlive the test.
    if (child > 0)
        kill(child, SIGKILL);
}

TEST(IoScriptTest, AScriptThatCannotRunGivesNoText)
{
    ScriptDir dir;
    fw::ProcessScriptRunner runner;
    // Mode 0644 leaves the script without execute permission.
    EXPECT_EQ(runner.Run(dir.Script("plain.scpt", "echo never\n", 0644), {}), "");
    EXPECT_EQ(runner.Run(dir.path + "/missing.scpt", {}), "");
    EXPECT_EQ(fw::ExecuteScript(nullptr), "");
}

TEST(IoScriptTest, HeadlessRunsAreCountedAndLinksRecorded)
{
    fw::HeadlessBackend backend;
    auto& media = fw::HeadlessMedia::Instance();
    media.Reset();
    ScriptDir dir;
    std::string marker = dir.path + "/ran";
    auto script = fw::Ref<fw::FolderItem>::Make(dir.Script("Activate.scpt", "touch '" + marker + "'\n"));
    // With a HeadlessBackend alive, running a script is only counted.
    fw::ExecuteScript(script);
    fw::ExecuteScript(script);
    EXPECT_EQ(media.ScriptRuns(), 2);
    EXPECT_FALSE(fs::exists(marker)) << "headless runs are not performed";

    fw::ShowURL("https://example.org/a");
    fw::ShowURL("https://example.org/b");
    EXPECT_EQ(media.TakeOpenedUrls(), (std::vector<std::string> {"https://example.org/a", "https://example.org/b"}));
    // TakeOpenedUrls hands back the URLs and empties the record, so a second call finds none.
    EXPECT_TRUE(media.TakeOpenedUrls().empty());
}

} // namespace
