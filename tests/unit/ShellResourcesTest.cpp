#include "framework/backend/headless/HeadlessBackend.h"
#include "framework/backend/headless/HeadlessMedia.h"
#include "framework/gfx/Picture.h"
#include "framework/io/Bundle.h"
#include "framework/media/Sound.h"
#include "shell/Startup.h"
#include "shell/resources/ResourceCatalog.h"

#include <gtest/gtest.h>

#include "tests/support/WithoutPermissionOverride.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A bundle of the test's own, so that files can be missing or appear during the test. Each test runs in
// a process of its own, so the catalogue's kept objects start empty in every one.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("ostrel-catalogue-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::create_directories(root / "Resources");
        fw::OverrideExecutableFile((root / "bin" / "ostrel-timer").string());
        _EarlyStartup();
    }
    void TearDown() override
    {
        _ReleaseAppInstance();
        fw::ClearExecutableFileOverride();
        fs::remove_all(root);
    }
    void CopyFromBuiltBundle(const std::string& name)
    {
        fs::copy_file(fs::path(OSTREL_TEST_BUNDLE) / "Resources" / name, root / "Resources" / name);
    }
    // A short silent MP3 of the given name: 40 MPEG-1 layer III frames of 417 bytes (about a second).
    void WriteSound(const std::string& name)
    {
        std::string frame(417, '\0');
        frame[0] = '\xFF';
        frame[1] = '\xFB';
        frame[2] = '\x90';
        std::ofstream out(root / "Resources" / name, std::ios::binary);
        for (int i = 0; i < 40; ++i)
            out << frame;
    }

    fs::path root;
    // Sounds are decoded, and the script run, by the headless platform.
    fw::HeadlessBackend backend;
};

TEST_F(CatalogueTest, PictureIsKeptOnceLoadedAndRetriedWhileMissing)
{
    EXPECT_TRUE(PicButton().IsNil());
    EXPECT_TRUE(PicButton().IsNil());
    CopyFromBuiltBundle("PicButton.png");
    auto first = PicButton();
    ASSERT_FALSE(first.IsNil());
    fs::remove(root / "Resources" / "PicButton.png");
    EXPECT_TRUE(PicButton() == first);
}

TEST_F(CatalogueTest, MissingSoundRaisesOnceThenStaysNil)
{
    EXPECT_THROW(Alarm(), fw::NilObjectException);
    WriteSound("Alarm.mp3");
    // Never tried again, even now that the file is there.
    EXPECT_TRUE(Alarm().IsNil());
    EXPECT_TRUE(Alarm().IsNil());
}

TEST_F(CatalogueTest, SoundIsOneSharedObject)
{
    WriteSound("Click.mp3");
    WriteSound("Bell Tower.mp3");
    auto click = Click();
    ASSERT_FALSE(click.IsNil());
    EXPECT_TRUE(Click() == click);
    EXPECT_FALSE(BellTower().IsNil());
}

TEST_F(CatalogueTest, NoResourcesFolderLeavesSoundsNilWithoutRaising)
{
    fs::remove_all(root / "Resources");
    EXPECT_TRUE(Siren().IsNil());
    EXPECT_TRUE(Siren().IsNil());
}

// A file that cannot be looked at is not a missing file: the line says what the system said.
TEST_F(CatalogueTest, AResourcesFolderThatCannotBeReadIsToldAsSuchNotAsMissing)
{
    WriteSound("Siren.mp3");
    CopyFromBuiltBundle("PicButton.png");
    chmod((root / "Resources").c_str(), 0);
    testing::internal::CaptureStderr();
    {
        WithoutPermissionOverride asAUser;
        EXPECT_THROW(Siren(), fw::NilObjectException);
        EXPECT_TRUE(PicButton().IsNil());
    }
    std::string said = testing::internal::GetCapturedStderr();
    chmod((root / "Resources").c_str(), 0700);
    EXPECT_NE(said.find("Resources/Siren.mp3: cannot be opened: Permission denied\n"), std::string::npos) << said;
    EXPECT_NE(said.find("Resources/PicButton.png: cannot be opened: Permission denied\n"), std::string::npos) << said;
    EXPECT_EQ(said.find("missing"), std::string::npos) << said;
}

TEST_F(CatalogueTest, ActivateRunsTheScriptEveryCall)
{
    CopyFromBuiltBundle("Activate.scpt");
    int before = fw::HeadlessMedia::Instance().ScriptRuns();
    Activate();
    Activate();
    EXPECT_EQ(fw::HeadlessMedia::Instance().ScriptRuns(), before + 2);
}

} // namespace
