#include "framework/io/FolderItem.h"
#include "framework/ui/Window.h"
#include "shell/App.h"
#include "shell/MainMenu.h"
#include "tests/support/ProgramRun.h"
#include "timer/Main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct FolderCase {
    const char* what;
    bool makerExists;
    bool timerExists;
};

TEST(Startup, SupportFolderIsMadeLevelByLevel)
{
    const FolderCase cases[] = {
        {"first start", false, false},
        {"both present", true, true},
        {"only the maker's folder present", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        fs::path maker = fs::path(run.ConfigHome()) / "OstrelSoftware";
        if (c.makerExists)
            fs::create_directory(maker);
        if (c.timerExists)
            fs::create_directory(maker / "Timer");
        ASSERT_TRUE(run.Start());
        ASSERT_FALSE(App().AppPath.IsNil());
        EXPECT_EQ(App().AppPath->NativePath(), (maker / "Timer").string());
        EXPECT_TRUE(fs::is_directory(maker / "Timer"));
        EXPECT_TRUE(App().AutoQuit());
        // The application's Open has run before the default window opened and read the folder.
        EXPECT_NE(run.Harness().FindWindow("Main"), nullptr);
    }
}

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

TEST(Startup, UnreadableInfoPlistLeavesVersionAndFolderNil)
{
    // A bundle whose Info.plist exists but cannot be read as a file.
    fs::path bundle = fs::temp_directory_path() / "ostrel-broken-bundle";
    fs::remove_all(bundle);
    fs::create_directories(bundle / "bin");
    fs::create_directories(bundle / "Info.plist");
    {
        ProgramOptions options;
        options.bundle = bundle.string();
        ProgramRun run(options);
        run.Start();
        EXPECT_TRUE(App().ZRVersion.IsNil());
        EXPECT_TRUE(App().AppPath.IsNil());
        EXPECT_FALSE(fs::exists(fs::path(run.ConfigHome()) / "OstrelSoftware"));
        // The program runs on: the default window is there.
        EXPECT_NE(run.Harness().FindWindow("Main"), nullptr);
    }
    fs::remove_all(bundle);
}

TEST(Startup, VersionRecordComesFromTheBundle)
{
    ProgramRun run;
    ASSERT_TRUE(run.Start());
    ASSERT_FALSE(App().ZRVersion.IsNil());
    EXPECT_EQ(App().ZRVersion->FullVersion, "4.2 (12)");
}

TEST(Startup, AnExceptionInAHandlerNeverEndsTheProgram)
{
    ProgramRun run;
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(App().Event_UnhandledException(fw::NilObjectException()));
    fw::Timer failing;
    failing.SetPeriod(10);
    failing.Action = [] { throw fw::IOException("disk gone"); };
    failing.SetMode(2);
    run.Harness().Advance(50);
    EXPECT_FALSE(run.Harness().Exited());
    EXPECT_NE(run.Harness().FindWindow("Main"), nullptr);
}

} // namespace
