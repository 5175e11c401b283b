/*
 * Checks the program's start-up against the state of its support folder and bundle. Each test
 * starts a fresh ProgramRun, sometimes with options or folders made under its config home before
 * Start, then reads App()'s AppPath and ZRVersion and looks for the Main window. The cases cover
 * the support folder being made one level at a time, no application data folder, an unreadable
 * Info.plist reported on one stderr line, the version read from the bundle, and exceptions in
 * handlers that leave the program running.
 */
#include "framework/io/FolderItem.h"
#include "framework/ui/Window.h"
#include "shell/App.h"
#include "shell/MainMenu.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/WithoutPermissionOverride.h"
#include "timer/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Which levels of the support folder exist before start; what names the case in the trace.
struct FolderCase {
    const char* what;
    bool makerExists;
    bool timerExists;
};

// Start must make whichever level is missing and take the inner one as AppPath, whether neither
// level, both levels or only the outer one was there.
TEST(Startup, SupportFolderIsMadeLevelByLevel)
{
    const FolderCase cases[] = {
        {"first start", false, false},
        {"both present", true, true},
        {"only the maker's folder present", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A ProgramRun per case gives each case its own config home, so folders made in one case
        // are not seen by the next.
        ProgramRun run;
        fs::path maker = fs::path(run.ConfigHome()) / "OstrelSoftware";
        if (c.makerExists)
            fs::create_directory(maker);
        if (c.timerExists)
            fs::create_directory(maker / "Timer");
        ASSERT_TRUE(run.Start());
        // Asserted rather than expected, because the next line dereferences AppPath.
        ASSERT_FALSE(App().AppPath.IsNil());
        EXPECT_EQ(App().AppPath->NativePath(), (maker / "Timer").string());
        EXPECT_TRUE(fs::is_directory(maker / "Timer"));
        EXPECT_TRUE(App().AutoQuit());
        // The application's Open has run before the default window opened and read the folder.
        EXPECT_NE(run.Harness().FindWindow("Main"), nullptr);
    }
}

// Without an application data folder, start still succeeds and the window opens; AppPath stays nil
// while the version record is still read.
TEST(Startup, NoApplicationDataFolderLeavesTheSupportFolderNil)
{
    ProgramOptions options;
    options.noAppData = true;
    ProgramRun run(options);
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(App().AppPath.IsNil());
    EXPECT_FALSE(App().ZRVersion.IsNil());
    EXPECT_NE(run.Harness().FindWindow("Main"), nullptr);
}

// An Info.plist that exists but cannot be read, as a folder or as a file its owner may only write,
// must leave both the version and the folder nil, create no support folder, and produce one stderr
// line.
TEST(Startup, AnUnreadableInfoPlistLeavesVersionAndFolderNilAndSaysSo)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& plist) { fs::create_directories(plist); }, "not a file"},
        // As after an install under a strict umask by another user: the file is there, but not for us.
        {"no permission to read it",
            [](const fs::path& plist) {
                std::ofstream(plist) << "<plist/>";
                fs::permissions(plist, fs::perms::owner_write);
            },
            "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bundle has a fixed name in the temp directory, so it is removed first in case an
        // earlier run left it behind.
        fs::path bundle = fs::temp_directory_path() / "ostrel-broken-bundle";
        fs::remove_all(bundle);
        fs::create_directories(bundle / "bin");
        c.make(bundle / "Info.plist");
        {
            ProgramOptions options;
            options.bundle = bundle.string();
            ProgramRun run(options);
            WithoutPermissionOverride asAUser;
            testing::internal::CaptureStderr();
            // Start's result is not asserted; the checks below are on what it did with the
            // unreadable file.
            run.Start();
            run.Harness().Close(*run.Harness().FindWindow("Main"));
            std::string said = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(App().ZRVersion.IsNil());
            EXPECT_TRUE(App().AppPath.IsNil());
            EXPECT_FALSE(fs::exists(fs::path(run.ConfigHome()) / "OstrelSoftware"));
            // One line names the file and the reason, and what it means for the settings.
            EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
            EXPECT_NE(std::string::npos, said.find((bundle / "Info.plist").string() + ": " + c.reason)) << said;
            EXPECT_NE(std::string::npos, said.find("the settings will not be read or saved this run")) << said;
        }
        fs::remove_all(bundle);
    }
}

TEST(Startup, VersionRecordComesFromTheBundle)
{
    ProgramRun run;
    ASSERT_TRUE(run.Start());
    ASSERT_FALSE(App().ZRVersion.IsNil());
    EXPECT_EQ(App().ZRVersion->FullVersion, "4.2 (12)");
}

// Neither the handler called directly nor a repeating timer that throws on each firing may end the
// program.
TEST(Startup, AnExceptionInAHandlerNeverEndsTheProgram)
{
    ProgramRun run;
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(App().Event_UnhandledException(fw::NilObjectException()));
    fw::Timer failing;
    // With a 10 ms period, the 50 ms advance gives the timer up to five firings, each one
    // throwing.
    failing.SetPeriod(10);
    failing.Action = [] { throw fw::IOException("disk gone"); };
    failing.SetMode(2);
    run.Harness().Advance(50);
    EXPECT_FALSE(run.Harness().Exited());
    EXPECT_NE(run.Harness().FindWindow("Main"), nullptr);
}

} // namespace
