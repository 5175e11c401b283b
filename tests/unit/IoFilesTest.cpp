/*
 * Tests file-system helpers against real files in a fresh temporary folder per test: the settings
 * folder chosen from XDG_CONFIG_HOME and HOME and its overrides, FolderItem paths, children,
 * folder creation and move-aside, TextInputStream reading and refusals, WriteFileAtomically
 * replacing a file through a temporary and leaving things as they were on failure, resources found
 * relative to the executable, and version strings. TempDir, ScopedEnv, WriteText, ReadText and
 * Entries set up and inspect the files. Environment variables and the Override calls change
 * process-wide state, so each test restores them at scope end or clears them explicitly. Checks
 * that need a permission to be denied run inside WithoutPermissionOverride.
 */
#include "framework/core/Exceptions.h"
#include "framework/gfx/Picture.h"
#include "framework/io/AtomicFile.h"
#include "framework/io/Bundle.h"
#include "framework/io/FolderItem.h"
#include "framework/io/SpecialFolder.h"
#include "framework/io/TextInputStream.h"
#include "framework/io/Version.h"

#include <gtest/gtest.h>

#include "tests/support/WithoutPermissionOverride.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using fw::FolderItem;
using fw::Ref;

// Makes a unique folder under the system temporary folder and removes it with everything inside
// when the object goes.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "io-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in the buffer in place and returns that same
        // buffer, so the pattern string must be writable.
        path = mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        // The error_code overload keeps remove_all from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // Joins with a slash, so root / "A/B" gives the nested path as one string.
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

void WriteText(const std::string& path, const std::string& text)
{
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the next line runs.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets or removes an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is saved before the change so the destructor can put back exactly what was
    // there, including unset.
    ScopedEnv(const char* name, std::optional<std::string> value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Kept as a pointer, so the name passed in must outlive the object; the callers pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(IoApplicationDataTest, FollowsTheEnvironment)
{
    TempDir home;
    TempDir config;
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::optional<std::string> expected;
    };
    // An absolute XDG path is used as is and made on demand, intermediate levels included; an
    // empty or relative one falls back to HOME/.config; no usable HOME gives Nil.
    const Case cases[] = {
        {config.path, home.path, config.path},
        {config / "made/on/demand", home.path, config / "made/on/demand"},
        {"", home.path, home / ".config"},
        {"relative/config", home.path, home / ".config"},
        {std::nullopt, home.path, home / ".config"},
        {std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, "", std::nullopt},
    };
    for (const Case& c : cases) {
        // Both variables are restored at the end of each iteration, in reverse order of setting.
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv homeVariable("HOME", c.home);
        Ref<FolderItem> folder = fw::SpecialFolder::ApplicationData();
        if (!c.expected) {
            EXPECT_TRUE(folder.IsNil());
            continue;
        }
        ASSERT_FALSE(folder.IsNil()) << *c.expected;
        EXPECT_EQ(folder->NativePath(), *c.expected);
        EXPECT_TRUE(folder->IsFolder()) << "a missing settings folder is made";
    }
    // Every folder the lookup made, including the intermediate config/made, must be private to its
    // owner (mode 0700).
    for (const std::string& made : {home / ".config", config / "made", config / "made/on/demand"}) {
        struct stat info;
        ASSERT_EQ(stat(made.c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    // A home folder that is not there is not made.
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv homeVariable("HOME", home / "missing");
    fw::SpecialFolder::ApplicationData();
    EXPECT_FALSE(fs::exists(home / "missing"));
}

TEST(IoApplicationDataTest, OverridesWinOverTheEnvironment)
{
    TempDir config;
    ScopedEnv xdg("XDG_CONFIG_HOME", "/nonexistent-xdg");
    fw::SpecialFolder::OverrideApplicationDataAsNil();
    // The Nil override wins even though XDG_CONFIG_HOME is set.
    EXPECT_TRUE(fw::SpecialFolder::ApplicationData().IsNil());
    fw::SpecialFolder::OverrideApplicationData(config.path);
    EXPECT_EQ(fw::SpecialFolder::ApplicationData()->NativePath(), config.path);
    fw::SpecialFolder::ClearApplicationDataOverride();
    // After clearing, the environment decides again, and the lookup only reports the path here
    // without checking it can be made.
    EXPECT_EQ(fw::SpecialFolder::ApplicationData()->NativePath(), "/nonexistent-xdg");
}

TEST(IoFolderItemTest, SupportFolderIsMadeLevelByLevel)
{
    TempDir root;
    auto data = Ref<FolderItem>::Make(root.path);
    // Child of an existing folder gives an item even when the child is missing, but a child of a
    // missing folder is Nil.
    Ref<FolderItem> company = data->Child("OstrelSoftware");
    ASSERT_FALSE(company.IsNil());
    EXPECT_FALSE(company->Exists());
    EXPECT_TRUE(company->Child("Timer").IsNil()) << "no child of a folder that is not there";

    company->CreateAsFolder();
    Ref<FolderItem> timer = data->Child("OstrelSoftware")->Child("Timer");
    ASSERT_FALSE(timer.IsNil());
    timer->CreateAsFolder();
    EXPECT_TRUE(timer->IsFolder());
    EXPECT_EQ(timer->Name(), "Timer");
    EXPECT_EQ(timer->Parent()->Parent()->NativePath(), root.path);
    EXPECT_EQ(timer->NativePath(), root / "OstrelSoftware/Timer");
}

TEST(IoFolderItemTest, PathsAndNames)
{
    TempDir root;
    WriteText(root / "file", "x");
    // Trailing slashes are dropped from the stored path.
    auto folder = Ref<FolderItem>::Make(root.path + "//");
    EXPECT_EQ(folder->NativePath(), root.path);
    // Empty names, dot entries and names with a slash are refused, so Child never leaves or skips
    // a level.
    for (const char* bad : {"", ".", "..", "a/b"})
        EXPECT_TRUE(folder->Child(bad).IsNil()) << bad;
    EXPECT_TRUE(folder->Child("file")->Child("x").IsNil()) << "a file has no children";
    EXPECT_TRUE(Ref<FolderItem>::Make("/")->Parent().IsNil());
    EXPECT_EQ(Ref<FolderItem>::Make("/etc")->Parent()->NativePath(), "/");
    EXPECT_EQ(Ref<FolderItem>::Make("/")->Child("etc")->NativePath(), "/etc");

    // A folder whose parent is missing cannot be made; that is quiet.
    Ref<FolderItem> deep = Ref<FolderItem>::Make(root / "missing/deeper");
    // CreateAsFolder makes a single level, so with its parent missing it does nothing and raises
    // nothing.
    deep->CreateAsFolder();
    EXPECT_FALSE(deep->Exists());
}

TEST(IoFolderItemTest, CreateFolderPathMakesTheMissingLevelsAndNamesWhatIsInTheWay)
{
    TempDir root;
    Ref<FolderItem> timer = Ref<FolderItem>::Make(root / "config/OstrelSoftware/Timer");
    // Creates every missing level down to Timer; a second call must leave the existing folder as
    // it is.
    timer->CreateFolderPath();
    EXPECT_TRUE(timer->IsFolder());
    timer->CreateFolderPath();
    EXPECT_TRUE(timer->IsFolder()) << "a folder already there is kept";

    struct InTheWay {
        const char* what;
        std::function<void(const std::string&)> put;
        const char* reason;
    };
    // Each obstruction is placed once as A and once as A/B, and the error must name that exact
    // path followed by the reason.
    const InTheWay cases[] = {
        {"a file", [](const std::string& p) { WriteText(p, "mine"); }, "is a file, not a folder"},
        {"a dangling link", [](const std::string& p) { fs::create_symlink(p + "-gone", p); },
            "is a symbolic link to nothing, not a folder"},
        {"a link to a file",
            [&](const std::string& p) {
                WriteText(root / "target", "mine");
                fs::create_symlink(root / "target", p);
            },
            "is a symbolic link to a file, not a folder"},
    };
    for (const InTheWay& c : cases) {
        for (const char* level : {"A", "A/B"}) {
            SCOPED_TRACE(std::string(c.what) + " at " + level);
            // Starts each case from an empty A so earlier cases leave nothing in the way.
            fs::remove_all(root / "A");
            // Makes the folder above the obstruction, for A this is root itself, so put can place
            // it.
            fs::create_directories(fs::path(root / level).parent_path());
            c.put(root / level);
            try {
                Ref<FolderItem>::Make(root / "A/B/C")->CreateFolderPath();
                ADD_FAILURE() << "no exception";
            } catch (const fw::IOException& error) {
                EXPECT_EQ(root / level + " " + c.reason, error.what());
            }
            // Nothing in the way is touched.
            EXPECT_TRUE(fs::is_symlink(root / level) || ReadText(root / level) == "mine");
        }
    }

    fs::remove_all(root / "A");
    fs::create_directory(root / "ro");
    // Removing write permission makes creating x fail; it is restored afterwards so TempDir can
    // remove the folder.
    chmod((root / "ro").c_str(), 0500);
    {
        WithoutPermissionOverride asAUser;
        EXPECT_THROW(Ref<FolderItem>::Make(root / "ro/x/y")->CreateFolderPath(), fw::IOException);
    }
    chmod((root / "ro").c_str(), 0700);
    // The failed call must not leave a partial level behind.
    EXPECT_FALSE(fs::exists(root / "ro/x"));
}

TEST(IoFolderItemTest, MoveAsideNeverReplacesWhatIsThere)
{
    TempDir root;
    WriteText(root / "settings", "one");
    // The first move takes the plain suffix; later moves number from 2 when names are taken, and
    // folders move the same way as files.
    Ref<FolderItem> kept = Ref<FolderItem>::Make(root / "settings")->MoveAside(".unreadable");
    EXPECT_EQ(kept->NativePath(), root / "settings.unreadable");
    WriteText(root / "settings", "two");
    EXPECT_EQ(Ref<FolderItem>::Make(root / "settings")->MoveAside(".unreadable")->NativePath(),
        root / "settings.unreadable.2");
    fs::create_directory(root / "settings");
    EXPECT_EQ(Ref<FolderItem>::Make(root / "settings")->MoveAside(".unreadable")->NativePath(),
        root / "settings.unreadable.3");
    EXPECT_EQ(ReadText(root / "settings.unreadable"), "one");
    EXPECT_EQ(ReadText(root / "settings.unreadable.2"), "two");
    EXPECT_TRUE(fs::is_directory(root / "settings.unreadable.3"));
    // With nothing at settings any more, there is nothing to move and an IOException is raised.
    EXPECT_THROW(Ref<FolderItem>::Make(root / "settings")->MoveAside(".unreadable"), fw::IOException);
}

TEST(IoTextInputStreamTest, ReadsTheWholeFileAndFailsWithIOException)
{
    TempDir root;
    // Includes a two-byte UTF-8 character and a long run of x, so the whole byte content must come
    // back unchanged.
    std::string text = "<key>CFBundleVersion</key>\n\t<string>4.2.0.12</string>\n\xC3\xA9";
    text += std::string(40000, 'x');
    WriteText(root / "Info.plist", text);
    auto stream = fw::TextInputStream::Open(Ref<FolderItem>::Make(root / "Info.plist"));
    EXPECT_EQ(stream->ReadAll(), text);
    stream->Close();
    stream = fw::TextInputStream::Open(Ref<FolderItem>::Make(root / "Info.plist"));
    // A limit equal to the file size passes; one byte less is refused.
    EXPECT_EQ(stream->ReadAll(text.size()), text);
    stream = fw::TextInputStream::Open(Ref<FolderItem>::Make(root / "Info.plist"));
    EXPECT_THROW(stream->ReadAll(text.size() - 1), fw::IOException) << "a file beyond the limit is refused";
    stream->Close();
    // Reading after Close raises instead of returning empty text.
    EXPECT_THROW(stream->ReadAll(), fw::IOException);

    EXPECT_THROW(fw::TextInputStream::Open(nullptr), fw::NilObjectException);
    EXPECT_THROW(fw::TextInputStream::Open(Ref<FolderItem>::Make(root / "missing")), fw::IOException);
    EXPECT_THROW(fw::TextInputStream::Open(Ref<FolderItem>::Make(root.path)), fw::IOException);
    ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);
    // A FIFO with no writer could block an open; the stream must refuse it with an IOException.
    EXPECT_THROW(fw::TextInputStream::Open(Ref<FolderItem>::Make(root / "pipe")), fw::IOException)
        << "a named pipe with no writer is refused, not waited on";
}

// Sorted so comparisons do not depend on the order the directory lists its entries.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(IoAtomicFileTest, ReplacesTheFileAndKeepsItsPermissions)
{
    TempDir root;
    std::string path = root / "Configurations.plist";
    fw::WriteFileAtomically(path, "first");
    EXPECT_EQ(ReadText(path), "first");
    chmod(path.c_str(), 0640);
    fw::WriteFileAtomically(path, "second");
    EXPECT_EQ(ReadText(path), "second");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Only the target remains, so the temporary used for the write was renamed or removed.
    EXPECT_EQ(Entries(root.path), std::vector<std::string> {"Configurations.plist"});

    // A file its owner could not read or write is not written again that way.
    chmod(path.c_str(), 0);
    fw::WriteFileAtomically(path, "third");
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(IoAtomicFileTest, FollowsASymbolicLink)
{
    TempDir root;
    WriteText(root / "real.plist", "old");
    fs::create_symlink(root / "real.plist", root / "link.plist");
    fw::WriteFileAtomically(root / "link.plist", "new");
    // The link itself stays and the file it points to receives the new content.
    EXPECT_TRUE(fs::is_symlink(root / "link.plist"));
    EXPECT_EQ(ReadText(root / "real.plist"), "new");
}

TEST(IoAtomicFileTest, FailedWritesLeaveEverythingAsItWas)
{
    TempDir root;
    // The target is a folder: the rename fails.
    fs::create_directory(root / "target");
    WriteText(root / "target/inside", "kept");
    // A folder cannot be replaced by the rename, so the call raises and the folder's contents
    // stay.
    EXPECT_THROW(fw::WriteFileAtomically(root / "target", "data"), fw::IOException);
    EXPECT_EQ(ReadText(root / "target/inside"), "kept");

    // The parent is a file: nothing can be created.
    WriteText(root / "plain", "kept too");
    EXPECT_THROW(fw::WriteFileAtomically(root / "plain/x", "data"), fw::IOException);
    EXPECT_EQ(ReadText(root / "plain"), "kept too");
    // No temporary is left in root by either failed call.
    EXPECT_EQ(Entries(root.path), (std::vector<std::string> {"plain", "target"}));

    // The folder cannot be written to.
    fs::create_directory(root / "read-only");
    WriteText(root / "read-only/file", "kept as well");
    chmod((root / "read-only").c_str(), 0500);
    {
        WithoutPermissionOverride asAUser;
        EXPECT_THROW(fw::WriteFileAtomically(root / "read-only/file", "data"), fw::IOException);
    }
    chmod((root / "read-only").c_str(), 0700);
    EXPECT_EQ(ReadText(root / "read-only/file"), "kept as well");
    // The failed write into a read-only folder leaves the old file and no temporary beside it.
    EXPECT_EQ(Entries(root / "read-only"), std::vector<std::string> {"file"});
}

TEST(IoAtomicFileTest, AFullDiskKeepsTheOldFile)
{
    TempDir root;
    std::string path = root / "Configurations.plist";
    WriteText(path, "the old settings");
    // A file size limit fails the write part-way, as a full disk does (and also for root).
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous;
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit tight = previous;
    tight.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &tight);
    bool raised = false;
    try {
        fw::WriteFileAtomically(path, std::string(1000, 'n'));
    } catch (const fw::IOException&) {
        raised = true;
    }
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(raised);
    EXPECT_EQ(ReadText(path), "the old settings");
    EXPECT_EQ(Entries(root.path), std::vector<std::string> {"Configurations.plist"});
}

TEST(IoAtomicFileTest, ASaveKilledWhileWritingLeavesNoTemporary)
{
    TempDir root;
    std::string path = root / "Configurations.plist";
    WriteText(path, "the old settings");
    // The child keeps the default SIGXFSZ action, so passing the 100-byte limit kills it
    // mid-write; core dumps are turned off, and _exit is reached only if the kill did not happen.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Past the file size limit the kernel ends the process in the middle of the write.
        rlimit noCore {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        rlimit tight {100, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &tight);
        std::signal(SIGXFSZ, SIG_DFL);
        try {
            fw::WriteFileAtomically(path, std::string(100000, 'n'));
        } catch (...) {
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The parent requires the child to have died from SIGXFSZ, proving the write really was cut
    // off.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(ReadText(path), "the old settings");
    // Where the file system has unnamed files nothing was left at all; elsewhere the next save clears it.
    fw::WriteFileAtomically(path, "new");
    EXPECT_EQ(Entries(root.path), std::vector<std::string> {"Configurations.plist"});
}

TEST(IoAtomicFileTest, TheNextSaveRemovesTemporariesOfKilledSavesOnly)
{
    TempDir root;
    std::string path = root / "Configurations.plist";
    WriteText(path, "old");
    // Left by saves killed after their temporary got its name; one is mode 000.
    WriteText(root / ".Configurations.plist.a1B2c3", "stale");
    WriteText(root / ".Configurations.plist.Zz9yX8", "stale");
    chmod((root / ".Configurations.plist.Zz9yX8").c_str(), 0);
    // A save in progress in another process holds its temporary's lock.
    WriteText(root / ".Configurations.plist.inUse1", "busy");
    // The lock marks this name as a save still running, so it must survive even though its name
    // matches.
    int busy = open((root / ".Configurations.plist.inUse1").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(flock(busy, LOCK_EX), 0);
    // Not temporaries of this file.
    WriteText(root / ".Configurations.plist.toolong", "other");
    WriteText(root / ".Other.plist.a1B2c3", "other");

    {
        WithoutPermissionOverride asAUser;
        fw::WriteFileAtomically(path, "new");
    }
    // Released only after the save, so the lock was held throughout WriteFileAtomically.
    close(busy);
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_EQ(Entries(root.path),
        (std::vector<std::string> {".Configurations.plist.inUse1", ".Configurations.plist.toolong",
            ".Other.plist.a1B2c3", "Configurations.plist"}));
}

TEST(IoBundleTest, TheApplicationIconIsThePictureInfoPlistNames)
{
    TempDir bundle;
    fs::create_directories(bundle / "bin");
    fs::create_directories(bundle / "Resources");
    // A width of 6 tells this picture apart when the icon is checked.
    Ref<fw::Picture>::Make(6, 4)->SavePNG(bundle / "Resources/PicIcon.png");
    // Info.plist is read from the folder above bin, and pictures from Resources there.
    fw::OverrideExecutableFile(bundle / "bin/ostrel-timer");
    auto plist = [](const std::string& entries) {
        return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
    };
    struct Case {
        const char* name;
        std::string info;
        bool found;
    };
    // The icon is found with or without the extension; a missing key, a missing picture, a name
    // climbing out of Resources or an unparseable list give Nil.
    const Case cases[] = {
        {"named with its extension",
            plist("<key>CFBundleName</key><string>x</string><key>CFBundleIconFile</key><string>PicIcon.png</string>"),
            true},
        {"named without one", plist("<key>CFBundleIconFile</key><string>PicIcon</string>"), true},
        {"not named", plist("<key>CFBundleName</key><string>PicIcon.png</string>"), false},
        {"a missing picture", plist("<key>CFBundleIconFile</key><string>Gone.png</string>"), false},
        {"outside the resources", plist("<key>CFBundleIconFile</key><string>../Resources/PicIcon.png</string>"), false},
        {"not a property list", "<key>CFBundleIconFile</key><string>PicIcon.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(bundle / "Info.plist", c.info);
        Ref<fw::Picture> icon = fw::ApplicationIcon();
        EXPECT_EQ(!icon.IsNil(), c.found);
        if (icon) {
            EXPECT_EQ(icon->Width(), 6);
        }
    }
    fs::remove(bundle / "Info.plist");
    // Without an Info.plist there is no icon; the override is then cleared for later tests.
    EXPECT_TRUE(fw::ApplicationIcon().IsNil());
    fw::ClearExecutableFileOverride();
}

TEST(IoBundleTest, ResourcesLieBesideTheExecutablesFolder)
{
    TempDir bundle;
    fs::create_directories(bundle / "bin");
    fs::create_directories(bundle / "Resources");
    auto picture = Ref<fw::Picture>::Make(6, 4);
    picture->SavePNG(bundle / "Resources/PicIcon.png");

    fw::OverrideExecutableFile(bundle / "bin/ostrel-timer");
    EXPECT_EQ(fw::ExecutableFile()->NativePath(), bundle / "bin/ostrel-timer");
    // Resources is the sibling of the executable's folder, found through the executable's
    // grandparent.
    EXPECT_EQ(fw::BundleResources()->NativePath(), bundle / "Resources");
    Ref<fw::Picture> opened = fw::OpenPictureFromApp("PicIcon.png");
    ASSERT_FALSE(opened.IsNil());
    EXPECT_EQ(opened->Width(), 6);
    EXPECT_TRUE(fw::OpenPictureFromApp("Missing.png").IsNil());
    EXPECT_TRUE(fw::OpenPictureFromApp("../Resources/PicIcon.png").IsNil());

    // An executable at the top of the file system has no grandparent.
    fw::OverrideExecutableFile("/ostrel-timer");
    // With the executable at the root, BundleResources raises while OpenPictureFromApp returns
    // Nil.
    EXPECT_THROW(fw::BundleResources(), fw::NilObjectException);
    EXPECT_TRUE(fw::OpenPictureFromApp("PicIcon.png").IsNil());

    fw::ClearExecutableFileOverride();
    Ref<FolderItem> self = fw::ExecutableFile();
    ASSERT_FALSE(self.IsNil());
    // With no override, the executable path is the canonical target of /proc/self/exe.
    EXPECT_EQ(self->NativePath(), fs::canonical("/proc/self/exe").string());
}

TEST(IoVersionTest, LongVersionNamesTheStage)
{
    struct Case {
        int stage;
        const char* expected;
    };
    // Stage 3 joins the build with a dot, 2 with b, 1 with a and 0 with d.
    for (Case c : {Case {3, "4.2.0.12"}, Case {2, "4.2.0b12"}, Case {1, "4.2.0a12"}, Case {0, "4.2.0d12"}}) {
        fw::SetVersionData({4, 2, 0, 12, c.stage, {}});
        EXPECT_EQ(fw::LongVersion(), c.expected);
    }
    // Resets the version data so later tests do not see this one's values.
    fw::SetVersionData({});
}

} // namespace
