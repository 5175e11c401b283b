/*
 * Opens the timer on configuration files written into a fresh ConfigHome and checks what the open
 * reads from them and what the close writes back. It also checks how unusable files, failed saves
 * and a missing or blocked support folder are reported on stderr. Tests read a written file back
 * through WrittenEntries, which pairs the dict's children into key, element name and text, and
 * they capture stderr to count the lines said. Drums use 24 pixels per unit and lie 12 short of
 * the grid right after the open, so a stored 1 h reads as 12.
 */
#include "ConfigFixture.h"

#include "framework/io/XmlDocument.h"
#include "framework/ui/MenuItem.h"
#include "shell/App.h"
#include "tests/support/WithoutPermissionOverride.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Bounds of fw::Integer: values beyond 64 bits saturate to these when read, and are written back
// as these.
constexpr fw::Integer kMax = std::numeric_limits<fw::Integer>::max();
constexpr fw::Integer kMin = std::numeric_limits<fw::Integer>::min();

// Where the timer window opens when nothing places it: the middle of the default screen's free area
// (0, 25, 1440 x 875).
constexpr int kLayoutLeft = 518;
constexpr int kLayoutTop = 402;

// The open ran to its end: the system title is cleared only at its last steps.
bool OpenCompleted(Main& w)
{
    return w.Title().empty();
}

// The keys of a written configuration, with the name and text of each value element ("" for none).
struct WrittenEntry {
    std::string key;
    std::string element;
    std::string text;
    // Compared member by member, so a whole expected list is checked with one EXPECT_EQ.
    bool operator==(const WrittenEntry&) const = default;
};

// Reads the dict's children two at a time. The i + 1 < count guard drops a trailing key that has
// no value, so fifteen children give seven entries.
std::vector<WrittenEntry> WrittenEntries(const std::string& file)
{
    fw::XmlDocument document;
    document.LoadXml(fw::Ref<fw::FolderItem>::Make(file));
    // Only the root's first child is read, as the written file holds a single dict.
    fw::Ref<fw::XmlNode> dict = document.DocumentElement()->Child(0);
    std::vector<WrittenEntry> entries;
    for (fw::Integer i = 0; i + 1 < dict->ChildCount(); i += 2) {
        fw::Ref<fw::XmlNode> value = dict->Child(i + 1);
        entries.push_back({dict->Child(i)->Value(), value->Name(), value->Value()});
    }
    return entries;
}

TEST(ConfigFile, FirstRunWithoutAFileAppliesTheDefaults)
{
    ConfigHome home;
    auto program = OpenOn(home);
    ASSERT_TRUE(program->started);
    Main& w = *program->main;
    EXPECT_TRUE(w.ShowSeconds);
    EXPECT_EQ(0, w.SoundSelect);
    EXPECT_EQ(0, w.ShowNews);
    EXPECT_FALSE(w.IsFloatingWindow);
    EXPECT_EQ(0, w.HoursScroll);
    EXPECT_EQ(0, w.MinutesScroll);
    EXPECT_EQ(0, w.SecondsScroll);
    EXPECT_EQ(kLayoutLeft, w.Left());
    EXPECT_EQ(kLayoutTop, w.Top());
    // The floating mode and the sound are applied all the same: the window's style and level are set, and
    // the sound label names the first alarm sound.
    std::vector<std::string> messages = program->Harness().NativeMessages(w);
    // Searched for anywhere in the list, since other messages are sent around these.
    EXPECT_NE(std::find(messages.begin(), messages.end(), "setStyleMask:263"), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "setLevel:0"), messages.end());
    // The first sound must exist before its name is compared with the label.
    ASSERT_FALSE(w.FileSoundSelect(0).IsNil());
    EXPECT_EQ(w.FileSoundSelect(0)->Text(), w.LabelSound.Text);
    EXPECT_TRUE(OpenCompleted(w));
}

TEST(ConfigFile, WrittenAtCloseAndReadBackAtTheNextOpen)
{
    ConfigHome home;
    {
        auto program = OpenOn(home);
        ASSERT_TRUE(program->started);
        Main& w = *program->main;
        // One whole hour (24 pixels) and 30 minutes (30 × 24 = 720). SubLabelTime then takes these
        // drums as the values, which the close writes as LastHours 1 and LastMinutes 30.
        w.HoursScroll = 24;
        w.MinutesScroll = fw::Integer {30} * 24;
        w.SecondsScroll = 0;
        w.SubLabelTime();
        // A sound index of -1, which the reopened window names with Cons_None.
        w.SubSoundSelect(-1);
        w.SubIsFloating(true);
        w.SetLeft(300);
        w.SetTop(200);
        program->Harness().Close(w);

        // The document node by node: a comment, then the root with the version and one dict.
        fw::XmlDocument document;
        document.LoadXml(fw::Ref<fw::FolderItem>::Make(home.File()));
        // Exactly two nodes, the comment and the plist root, with nothing before or after them.
        ASSERT_EQ(2, document.ChildCount());
        EXPECT_EQ(fw::XmlNodeType::Comment, document.Child(0)->Type());
        EXPECT_EQ("Ostrel Timer configuration file", document.Child(0)->Value());
        fw::Ref<fw::XmlNode> plist = document.Child(1);
        EXPECT_EQ("plist", plist->Name());
        EXPECT_EQ(App().LongVersion(), plist->GetAttribute("version"));
        ASSERT_EQ(1, plist->ChildCount());
        fw::Ref<fw::XmlNode> dict = plist->Child(0);
        EXPECT_EQ("dict", dict->Name());
        // Sixteen children are the eight key and value pairs.
        ASSERT_EQ(16, dict->ChildCount());
        for (fw::Integer i = 0; i < 16; i += 2) {
            SCOPED_TRACE(i);
            EXPECT_EQ("key", dict->Child(i)->Name());
            ASSERT_EQ(1, dict->Child(i)->ChildCount());
            EXPECT_EQ(fw::XmlNodeType::Text, dict->Child(i)->Child(0)->Type());
            fw::Ref<fw::XmlNode> value = dict->Child(i + 1);
            // true and false are written as empty elements; every other value holds one text
            // child.
            bool boolean = value->Name() == "true" || value->Name() == "false";
            EXPECT_EQ(boolean ? 0 : 1, value->ChildCount());
        }
        const std::vector<WrittenEntry> expected = {
            {"MainFrame", "string", "300 200"},
            {"LastHours", "integer", "1"},
            {"LastMinutes", "integer", "30"},
            {"LastSecondes", "integer", "0"},
            {"ShowSeconds", "true", ""},
            {"SoundSelect", "integer", "-1"},
            {"IsFloatingWindow", "true", ""},
            {"ShowNews", "integer", "0"},
        };
        EXPECT_EQ(expected, WrittenEntries(home.File()));
    }

    auto program = OpenOn(home);
    ASSERT_TRUE(program->started);
    Main& w = *program->main;
    // Each drum lies 12 pixels short of its value's grid position.
    EXPECT_EQ(12, w.HoursScroll);
    // 30 × 24 − 12 = 708, and a stored 0 seconds gives 0 × 24 − 12 = -12.
    EXPECT_EQ(708, w.MinutesScroll);
    EXPECT_EQ(-12, w.SecondsScroll);
    EXPECT_EQ(1, w.SetHours);
    EXPECT_EQ(30, w.SetMinutes);
    EXPECT_EQ(0, w.SetSeconds);
    EXPECT_EQ(-1, w.SoundSelect);
    EXPECT_EQ(Main::Cons_None(""), w.LabelSound.Text);
    EXPECT_TRUE(w.IsFloatingWindow);
    // The lock button follows the floating mode restored from the file.
    EXPECT_TRUE(w.ZRButtonLock.IsON);
    EXPECT_TRUE(w.ShowSeconds);
    EXPECT_EQ(300, w.Left());
    EXPECT_EQ(200, w.Top());
    EXPECT_EQ(300, w.WinLeftMemo);
    EXPECT_EQ(200, w.WinTopMemo);
    // Then the drums roll the last pixels onto their grid.
    program->Harness().Advance(400);
    // After 400 ms each drum sits on its grid: 1 × 24, 30 × 24 and 0.
    EXPECT_EQ(24, w.HoursScroll);
    EXPECT_EQ(720, w.MinutesScroll);
    EXPECT_EQ(0, w.SecondsScroll);
}

// What one configuration file gives at the open; a field left out keeps the value of a first run.
struct ReadCase {
    const char* what;
    std::string document;
    fw::Integer hours = 0;
    fw::Integer minutes = 0;
    fw::Integer seconds = 0;
    fw::Integer sound = 0;
    bool showSeconds = true;
    bool floating = false;
    fw::Integer news = 0;
    // A file without a usable MainFrame leaves the window at the centred layout.
    int left = kLayoutLeft;
    int top = kLayoutTop;
};

// Children of a value element are joined by commas. So <a>tr</a><b>ue</b> gives "tr,ue", which is
// not true, and "7,5" reads as 7. Leading empty texts add no comma, so the case with x, y and 1
// gives "1", which reads as true.
TEST(ConfigFile, ReadingRules)
{
    // LastHours 4 gives 4 × 24 − 12 = 84. LastMinutes 2.9 is scaled first, 2.9 × 24 − 12 = 57.6,
    // and then cut to 57, where cutting before scaling would give 36. A value that reads as no
    // number, such as the key name LastMinutes, gives 0 × 24 − 12 = -12. The saturated MainFrame
    // leaves the window at the layout position.
    const ReadCase cases[] = {
        {.what = "keys in any order, the later of a repeated key wins",
            .document = Plist("<key>ShowNews</key><integer>3</integer><key>LastSecondes</key><integer>7</integer>"
                              "<key>LastHours</key><integer>1</integer><key>ShowSeconds</key><false/>"
                              "<key>LastHours</key><integer>4</integer>"),
            .hours = 84,
            .seconds = 156,
            .showSeconds = false,
            .news = 3},
        {.what = "value element names are not checked",
            .document = Plist("<key>LastHours</key><string>5</string><key>ShowSeconds</key><string>1</string>"
                              "<key>IsFloatingWindow</key><string>TrUe</string>"),
            .hours = 108,
            .floating = true},
        {.what = "an empty element gives its name",
            .document = Plist("<key>IsFloatingWindow</key><true/><key>ShowSeconds</key><integer/>"),
            .showSeconds = false,
            .floating = true},
        {.what = "an empty string element gives the empty text",
            .document = Plist("<key>ShowSeconds</key><string></string><key>IsFloatingWindow</key><string/>"),
            .showSeconds = false},
        {.what = "other texts are False",
            .document
            = Plist("<key>ShowSeconds</key><string>yes</string><key>IsFloatingWindow</key><string>0</string>"),
            .showSeconds = false},
        {.what = "a key followed by a key takes its name as the value",
            .document = Plist("<key>LastHours</key><key>LastMinutes</key><integer>7</integer>"),
            .hours = -12,
            .minutes = 156},
        {.what = "several children are joined by commas",
            .document = Plist("<key>IsFloatingWindow</key><v><a>tr</a><b>ue</b></v>"
                              "<key>SoundSelect</key><v><a>7</a><b>5</b></v>"),
            .sound = 7},
        {.what = "empty texts at the start of several leave no comma",
            .document = Plist("<key>IsFloatingWindow</key><v><a><x/></a><b><y/></b><c>1</c></v>"),
            .floating = true},
        {.what = "one child element gives its own text",
            .document = Plist("<key>LastMinutes</key><v><w>3</w></v>"),
            .minutes = 60},
        {.what = "a key without children is passed over",
            .document = Plist("<key/><integer>5</integer><key>LastHours</key><integer>2</integer>"),
            .hours = 36},
        {.what = "keys are read only as grandchildren of the root, whatever the names",
            .document = "<root><key>LastHours</key><integer>3</integer>"
                        "<d><key>LastMinutes</key><integer>4</integer>"
                        "<deeper><key>LastSecondes</key><integer>5</integer></deeper></d></root>",
            .minutes = 84},
        {.what = "numbers are cut toward zero after scaling and not range-checked",
            .document = Plist("<key>LastHours</key><integer>30</integer><key>LastMinutes</key><integer>2.9</integer>"
                              "<key>SoundSelect</key><integer>40</integer><key>ShowNews</key><integer>-2.7</integer>"),
            .hours = 708,
            .minutes = 57,
            .sound = 40,
            .news = -2},
        {.what = "numbers beyond 64 bits saturate",
            .document = Plist("<key>LastHours</key><integer>1e300</integer>"
                              "<key>LastMinutes</key><integer>-1e300</integer>"
                              "<key>SoundSelect</key><integer>99999999999999999999</integer>"
                              "<key>ShowNews</key><integer>-99999999999999999999</integer>"
                              "<key>MainFrame</key><string>1e300 -1e300</string>"),
            .hours = kMax,
            .minutes = kMin,
            .sound = kMax,
            .news = kMin},
        {.what = "a saved position on the screen moves the window",
            .document = Plist("<key>MainFrame</key><string>300 200</string>"),
            .left = 300,
            .top = 200},
        {.what = "text that is not UTF-8 is read as it stands",
            .document
            = Plist("<key>ShowNews</key><integer>12\xff\xfe</integer><key>Last\xc3\x28</key><integer>1</integer>"),
            .news = 12},
    };
    // Each case opens on its own ConfigHome, so only its document is read.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigHome home;
        home.Write(c.document);
        auto program = OpenOn(home);
        ASSERT_TRUE(program->started);
        Main& w = *program->main;
        EXPECT_EQ(c.hours, w.HoursScroll);
        EXPECT_EQ(c.minutes, w.MinutesScroll);
        EXPECT_EQ(c.seconds, w.SecondsScroll);
        EXPECT_EQ(c.sound, w.SoundSelect);
        EXPECT_EQ(c.showSeconds, w.ShowSeconds);
        EXPECT_EQ(c.floating, w.IsFloatingWindow);
        EXPECT_EQ(c.floating, w.ZRButtonLock.IsON);
        EXPECT_EQ(c.news, w.ShowNews);
        EXPECT_EQ(c.left, w.Left());
        EXPECT_EQ(c.top, w.Top());
        // The remembered position equals the window's own, whether it came from the file or from
        // the layout.
        EXPECT_EQ(w.Left(), w.WinLeftMemo);
        EXPECT_EQ(w.Top(), w.WinTopMemo);
        EXPECT_TRUE(OpenCompleted(w));
    }
}

// The lines a piece of the program wrote on stderr.
std::vector<std::string> StderrLines(const std::string& captured)
{
    // Splits on newlines, and a final newline adds no empty line: "a\nb\n" gives two lines, and an
    // empty capture gives none.
    std::vector<std::string> lines;
    for (size_t start = 0, end; start < captured.size(); start = end + 1) {
        end = captured.find('\n', start);
        if (end == std::string::npos)
            end = captured.size();
        lines.push_back(captured.substr(start, end - start));
    }
    return lines;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted, so the listing compares equal whatever order the directory yields its entries in.
    std::sort(names.begin(), names.end());
    return names;
}

// A settings file the program cannot use, as it lies when the program starts, and what the read took from it
// before it failed.
struct UnusableCase {
    const char* what;
    std::function<void(const ConfigHome&)> make;
    const char* reason;
    // The ShowNews value the read applied before it stopped; 0 where it applied nothing.
    fw::Integer news = 0;
};

void WriteMode000(const ConfigHome& home, const std::string& text)
{
    home.Write(text);
    // Mode 0 takes every permission from the file, so the program's read of it is refused with
    // Permission denied.
    chmod(home.File().c_str(), 0);
}

TEST(ConfigFile, AnUnusableFileOpensTheWindowWholeAndIsKeptAside)
{
    const std::string valid = Plist("<key>LastHours</key><integer>5</integer><key>ShowNews</key><integer>3</integer>");
    // 100000 opening angle brackets, never closed, so the text is not well-formed.
    const std::string nested = std::string(100000, '<').append("x");
    std::string deep;
    // 5000 nested <a> elements: well-formed, but deeper than the reader accepts.
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    for (int i = 0; i < 5000; ++i)
        deep += "</a>";
    // Whitespace is no entry: the file is refused for its size alone.
    const std::string huge = Plist("<key>LastHours</key><integer>5</integer>" + std::string(1 << 20, ' '));
    // The binary case passes its length, 12, because its text holds NUL bytes. The huge case is
    // refused on its size, over 1048576 bytes, though its one pair is valid.
    const UnusableCase cases[] = {
        {"an empty file", [](const ConfigHome& h) { h.Write(""); }, "not a well-formed document"},
        {"cut short", [&](const ConfigHome& h) { h.Write(valid.substr(0, valid.size() / 2)); },
            "not a well-formed document"},
        {"binary garbage", [](const ConfigHome& h) { h.Write(std::string("\x00\x01\xff\xfe<\x00plist>", 12)); },
            "not a well-formed document"},
        {"not XML", [](const ConfigHome& h) { h.Write("LastHours = 2"); }, "not a well-formed document"},
        {"two roots", [](const ConfigHome& h) { h.Write("<plist/><plist/>"); }, "not a well-formed document"},
        {"unclosed elements", [&](const ConfigHome& h) { h.Write(nested); }, "not a well-formed document"},
        {"nesting deeper than any configuration",
            [&](const ConfigHome& h) { h.Write("<plist><dict>" + deep + "</dict></plist>"); }, "nests too deeply"},
        {"a key as the last child keeps the entries before it",
            [](const ConfigHome& h) {
                // A trailing key with no value fails the read only after ShowNews 4 was applied,
                // which the case's news checks.
                h.Write(Plist("<key>ShowNews</key><integer>4</integer><key>IsFloatingWindow</key>"));
            },
            "an entry has no value", 4},
        {"several children, one of them empty",
            [](const ConfigHome& h) {
                // The empty <b/> among several children counts as no value; ShowNews 4 before it
                // is still applied.
                h.Write(Plist("<key>ShowNews</key><integer>4</integer><key>SoundSelect</key><v><a>1</a><b/></v>"));
            },
            "an entry has no value", 4},
        {"a folder in its place",
            [](const ConfigHome& h) {
                // A folder at the file's path, with a file inside, so the test can see the folder
                // was moved aside whole.
                std::filesystem::create_directories(h.File());
                std::ofstream(h.File() + "/inside") << "kept";
            },
            "not a file"},
        {"no permission to read it", [&](const ConfigHome& h) { WriteMode000(h, valid); }, "Permission denied"},
        {"beyond any real size", [&](const ConfigHome& h) { h.Write(huge); }, "larger than 1048576 bytes"},
    };
    for (const UnusableCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigHome home;
        c.make(home);
        // A folder cannot be read as text, so its before stays empty and its contents are checked
        // through the inside file instead.
        const bool folder = std::filesystem::is_directory(home.File());
        const std::string before = folder ? "" : home.Read();
        WithoutPermissionOverride asAUser;

        // Captured only across the open, where the unusable file is reported.
        testing::internal::CaptureStderr();
        // A 2-second preset that starts the countdown, to show that the command line still applies
        // when the file does not.
        auto program = OpenOn(home, {"[SetSeconds=2,Start]"});
        std::vector<std::string> said = StderrLines(testing::internal::GetCapturedStderr());
        ASSERT_TRUE(program->started);
        Main& w = *program->main;

        // The window is whole: title strip, band under the readout, the sound's name, movable, and the preset
        // started the countdown.
        EXPECT_TRUE(OpenCompleted(w));
        // The band under the readout lines up with the start button, which happens only once the
        // layout has run.
        EXPECT_EQ(w.ZRButtonStart.Left(), w.CanvasShow.Left());
        EXPECT_TRUE(w.MovableBackground);
        ASSERT_FALSE(w.FileSoundSelect(0).IsNil());
        EXPECT_EQ(w.FileSoundSelect(0)->Text(), w.LabelSound.Text);
        EXPECT_TRUE(w.ZRButtonStart.IsStarted);
        EXPECT_TRUE(w.ZRButtonStart.Enabled());
        EXPECT_EQ(2, w.TimerValue);
        // Hours stay at the first-run 0 even for the mode-0 file, whose text holds LastHours 5.
        EXPECT_EQ(0, w.HoursScroll);
        EXPECT_EQ(c.news, w.ShowNews);
        EXPECT_EQ(kLayoutLeft, w.Left());
        EXPECT_EQ(kLayoutTop, w.Top());

        // One line names the file and the reason; the file is kept aside as it was.
        ASSERT_EQ(1u, said.size());
        EXPECT_NE(std::string::npos, said[0].find(home.File() + " cannot be used")) << said[0];
        EXPECT_NE(std::string::npos, said[0].find(c.reason)) << said[0];
        // Kept aside under the same name with .unreadable added.
        const std::string kept = home.File() + ".unreadable";
        EXPECT_NE(std::string::npos, said[0].find("kept as " + kept)) << said[0];
        if (folder) {
            std::ifstream inside(kept + "/inside");
            EXPECT_EQ("kept", std::string(std::istreambuf_iterator<char>(inside), {}));
        } else {
            // Gives back the read permission that the mode-0 case took, before the kept copy is
            // compared byte for byte.
            chmod(kept.c_str(), 0600);
            std::ifstream in(kept, std::ios::binary);
            EXPECT_EQ(before, std::string(std::istreambuf_iterator<char>(in), {}));
        }

        // The close writes a new file the user can read and write, with the run's settings.
        program->Harness().Close(w);
        // Whatever lay at the path before, a folder or a mode-0 file, the close leaves a regular
        // file with the owner's read and write bits.
        struct stat info;
        ASSERT_EQ(0, stat(home.File().c_str(), &info));
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(0600u, info.st_mode & 0600);
        std::vector<WrittenEntry> entries = WrittenEntries(home.File());
        // In the written order, entry 3 is LastSecondes and entry 7 is ShowNews.
        ASSERT_EQ(8u, entries.size());
        EXPECT_EQ((WrittenEntry {"LastSecondes", "integer", "2"}), entries[3]);
        EXPECT_EQ((WrittenEntry {"ShowNews", "integer", std::to_string(c.news)}), entries[7]);
    }
}

// Two unusable files in a row. The first copy kept aside keeps its name and content, the second
// takes .unreadable.2, and each close writes a fresh Configurations.plist.
TEST(ConfigFile, AFileKeptAsideIsNeverReplacedByTheNextOne)
{
    ConfigHome home;
    for (const char* text : {"first", "second"}) {
        home.Write(text);
        testing::internal::CaptureStderr();
        auto program = OpenOn(home);
        // Captured only to keep the reports off the test output.
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(program->started);
        program->Harness().Close(*program->main);
    }
    EXPECT_EQ((std::vector<std::string> {
                  "Configurations.plist", "Configurations.plist.unreadable", "Configurations.plist.unreadable.2"}),
        FolderEntries(home.Path() + "/OstrelSoftware/Timer"));
    std::ifstream first(home.File() + ".unreadable");
    EXPECT_EQ("first", std::string(std::istreambuf_iterator<char>(first), {}));
}

// A way the save at close can fail while the program runs.
struct SaveFailureCase {
    const char* what;
    std::function<void(const ConfigHome&)> make;
    // Gives back what make changed. It runs before any assertion, so a failed check leaves no file
    // size limit or read-only folder for later cases.
    std::function<void(const ConfigHome&)> undo;
    const char* reason;
};

TEST(ConfigFile, AFailedSaveIsSaidAndKeepsThePreviousFileWithoutLitter)
{
    const std::string timerFolder = "/OstrelSoftware/Timer";
    const SaveFailureCase cases[] = {
        // A file size limit fails the write part-way, as a full disk does. It lies above the one line said
        // (stderr is captured into a file too) and below the size of the settings file.
        {"the disk is full",
            [](const ConfigHome&) {
                // With SIGXFSZ ignored, writing past the limit fails with File too large instead
                // of ending the process.
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit tight {};
                getrlimit(RLIMIT_FSIZE, &tight);
                tight.rlim_cur = 256;
                setrlimit(RLIMIT_FSIZE, &tight);
            },
            [](const ConfigHome&) {
                rlimit loose {};
                getrlimit(RLIMIT_FSIZE, &loose);
                // The soft limit goes back up to the hard one.
                loose.rlim_cur = loose.rlim_max;
                setrlimit(RLIMIT_FSIZE, &loose);
                std::signal(SIGXFSZ, SIG_DFL);
            },
            "File too large"},
        {"the folder is read-only", [&](const ConfigHome& h) { chmod((h.Path() + timerFolder).c_str(), 0500); },
            [&](const ConfigHome& h) { chmod((h.Path() + timerFolder).c_str(), 0700); }, "Permission denied"},
    };
    // The file before the save: a failed save must leave it exactly as it was.
    const std::string previous = Plist("<key>LastHours</key><integer>5</integer>");
    for (const SaveFailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigHome home;
        home.Write(previous);
        WithoutPermissionOverride asAUser;
        // SetSeconds=2 changes the settings, so the close has a different file to write.
        auto program = OpenOn(home, {"[SetSeconds=2]"});
        ASSERT_TRUE(program->started);

        // The failure is set up only after the open, so the read of the previous file is not
        // affected.
        c.make(home);
        testing::internal::CaptureStderr();
        program->Harness().Close(*program->main);
        std::vector<std::string> said = StderrLines(testing::internal::GetCapturedStderr());
        c.undo(home);

        ASSERT_EQ(1u, said.size());
        EXPECT_NE(std::string::npos, said[0].find("the settings were not saved")) << said[0];
        EXPECT_NE(std::string::npos, said[0].find(home.Path() + timerFolder)) << said[0];
        EXPECT_NE(std::string::npos, said[0].find(c.reason)) << said[0];
        EXPECT_EQ(previous, home.Read());
        // Only the previous file remains: the failed save leaves no partial or extra file in the
        // folder.
        EXPECT_EQ(std::vector<std::string> {"Configurations.plist"}, FolderEntries(home.Path() + timerFolder));
    }
}

// Unknown keys and an array value are dropped, the repeated LastMinutes keeps its later value 9,
// and the untouched window's layout position is written as MainFrame.
TEST(ConfigFile, TheFileWrittenAtCloseHoldsExactlyTheEightEntries)
{
    ConfigHome home;
    home.Write(Plist("<key>Extra</key><string>kept?</string><key>ShowNews</key><integer>6</integer>"
                     "<key>LastMinutes</key><integer>5</integer><key>LastMinutes</key><integer>9</integer>"
                     "<key>Other</key><array><string>a</string><string>b</string></array>"));
    auto program = OpenOn(home);
    ASSERT_TRUE(program->started);
    // Lets 500 ms pass so the drums glide onto their grid before the close writes them.
    program->Harness().Advance(500);
    program->Harness().Close(*program->main);
    const std::vector<WrittenEntry> expected = {
        {"MainFrame", "string", std::to_string(kLayoutLeft) + " " + std::to_string(kLayoutTop)},
        {"LastHours", "integer", "0"},
        {"LastMinutes", "integer", "9"},
        {"LastSecondes", "integer", "0"},
        {"ShowSeconds", "true", ""},
        {"SoundSelect", "integer", "0"},
        {"IsFloatingWindow", "false", ""},
        {"ShowNews", "integer", "6"},
    };
    EXPECT_EQ(expected, WrittenEntries(home.File()));
}

// 1e300 and -1e300 saturate to the Integer bounds at the read, are written as those decimal
// numbers, and read back as the same bounds.
TEST(ConfigFile, ValuesBeyond64BitsAreWrittenSoThatTheyReadBackTheSame)
{
    ConfigHome home;
    home.Write(Plist("<key>SoundSelect</key><integer>1e300</integer><key>ShowNews</key><integer>-1e300</integer>"));
    {
        auto program = OpenOn(home);
        ASSERT_TRUE(program->started);
        program->Harness().Close(*program->main);
    }
    std::vector<WrittenEntry> entries = WrittenEntries(home.File());
    ASSERT_EQ(8u, entries.size());
    // Entry 5 is SoundSelect and entry 7 is ShowNews, in the written order.
    EXPECT_EQ(std::to_string(kMax), entries[5].text);
    EXPECT_EQ(std::to_string(kMin), entries[7].text);
    auto program = OpenOn(home);
    ASSERT_TRUE(program->started);
    EXPECT_EQ(kMax, program->main->SoundSelect);
    EXPECT_EQ(kMin, program->main->ShowNews);
}

TEST(ConfigFile, AHugeFileIsReadInLinearTime)
{
    // Twenty thousand pairs, close to the largest file that is read: a walk that looked each value up from its
    // key's position would take hundreds of millions of steps here.
    std::string dict;
    // Each pair overrides the one before, so only the last value, 19999, remains. At under 45
    // bytes a pair, the file stays below the 1048576-byte limit.
    for (int i = 0; i < 20000; ++i)
        dict += "<key>ShowNews</key><integer>" + std::to_string(i) + "</integer>";
    ConfigHome home;
    home.Write(Plist(dict));
    auto program = OpenOn(home);
    ASSERT_TRUE(program->started);
    EXPECT_EQ(19999, program->main->ShowNews);
}

// A saved MainFrame position, and whether the open keeps it; when it does not, the window opens at
// the layout position.
struct ScreenCase {
    int left;
    int top;
    bool accepted;
};

TEST(ConfigFile, TheSavedPositionMustLieOnAScreen)
{
    // The first screen's free area starts at 0, 25 and measures 800 x 575; a second one lies far right.
    const std::vector<fw::ScreenArea> screens = {
        {0, 0, 800, 600, 0, 25, 800, 575},
        {2000, 0, 1024, 768, 2000, 0, 1024, 768},
    };
    // Where the window opens when nothing moves it: the middle of the first screen's free area.
    const int layoutLeft = 198;
    const int layoutTop = 252;
    // Each pair of cases lies one pixel either side of a limit. On the first screen, left is kept
    // from -201 to 597 and top from 44 to 539. The point 2100, 100 lies on the second screen, and
    // 1000, 300 lies in the gap between the screens.
    const ScreenCase cases[] = {
        {-201, 300, true},
        {597, 300, true},
        {-202, 300, false},
        {598, 300, false},
        {300, 44, true},
        {300, 539, true},
        {300, 43, false},
        {300, 540, false},
        {2100, 100, true},
        {1000, 300, false},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.top));
        ConfigHome home;
        home.Write(
            Plist("<key>MainFrame</key><string>" + std::to_string(c.left) + " " + std::to_string(c.top) + "</string>"));
        auto program = OpenOn(home, {}, screens);
        ASSERT_TRUE(program->started);
        Main& w = *program->main;
        EXPECT_EQ(c.accepted ? c.left : layoutLeft, w.Left());
        EXPECT_EQ(c.accepted ? c.top : layoutTop, w.Top());
        // The remembered position follows the window's, whether the saved one was kept or refused.
        EXPECT_EQ(w.Left(), w.WinLeftMemo);
        EXPECT_EQ(w.Top(), w.WinTopMemo);
    }
}

// With no support folder, the preset still starts the countdown and the close ends the window with
// nothing saved. Stderr holds a single line.
TEST(ConfigFile, WithoutASupportFolderTheProgramRunsOnItsDefaultsAndSaysSoOnce)
{
    ProgramOptions options;
    options.noAppData = true;
    options.arguments = {"[SetSeconds=2,Start]"};
    testing::internal::CaptureStderr();
    OpenedProgram program(options);
    ASSERT_TRUE(program.started);
    Main& w = *program.main;
    EXPECT_TRUE(w.ShowSeconds);
    EXPECT_EQ(w.FileSoundSelect(0)->Text(), w.LabelSound.Text);
    EXPECT_TRUE(OpenCompleted(w));
    EXPECT_TRUE(w.ZRButtonStart.IsStarted);
    program.Harness().Close(w);
    // The close still removes the Main window, though there was nowhere to save.
    EXPECT_FALSE(program.Harness().FindWindow("Main"));
    std::vector<std::string> said = StderrLines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(1u, said.size());
    EXPECT_NE(std::string::npos, said[0].find("no settings folder")) << said[0];
    EXPECT_NE(std::string::npos, said[0].find("will not be saved")) << said[0];
}

// Something that is not a folder where the support folder belongs, from the start or put there while the
// program runs.
struct InTheWayCase {
    const char* what;
    bool atStart;
    std::function<void(const std::string& timerFolder)> put;
    const char* reason;
};

TEST(ConfigFile, ASupportFolderThatIsNotAFolderIsSaidOnceAndLeftAlone)
{
    // Writes known text, so the test can later see the file was left untouched.
    const auto file = [](const std::string& path) { std::ofstream(path) << "mine"; };
    // A link to a path that does not exist.
    const auto danglingLink = [](const std::string& path) { std::filesystem::create_symlink(path + ".gone", path); };
    const InTheWayCase cases[] = {
        {"a file from the start", true, file, "is a file, not a folder"},
        {"a dangling link from the start", true, danglingLink, "is a symbolic link to nothing, not a folder"},
        {"a file put there while the program runs", false, file, "is a file, not a folder"},
    };
    for (const InTheWayCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigHome home;
        const std::string timerFolder = home.Path() + "/OstrelSoftware/Timer";
        // The parent exists, so only the Timer entry is in the way. Otherwise a valid file is
        // written first, so the open reads it, and the folder is replaced after the open.
        if (c.atStart) {
            std::filesystem::create_directories(home.Path() + "/OstrelSoftware");
            c.put(timerFolder);
        } else {
            home.Write(Plist("<key>LastMinutes</key><integer>4</integer>"));
        }

        testing::internal::CaptureStderr();
        auto program = OpenOn(home, {"[SetSeconds=2]"});
        ASSERT_TRUE(program->started);
        EXPECT_TRUE(OpenCompleted(*program->main));
        EXPECT_EQ(2, program->main->SetSeconds);
        if (!c.atStart) {
            // Read from the file before the folder was replaced.
            EXPECT_EQ(4, program->main->SetMinutes);
            std::filesystem::remove_all(timerFolder);
            c.put(timerFolder);
        }
        program->Harness().Close(*program->main);
        std::vector<std::string> said = StderrLines(testing::internal::GetCapturedStderr());

        // One line, before the save that cannot happen, names the folder and what is in its way.
        ASSERT_EQ(1u, said.size());
        EXPECT_NE(std::string::npos, said[0].find("neither read nor saved")) << said[0];
        // The folder's path, followed by the reason for what is in its way.
        EXPECT_NE(std::string::npos, said[0].find(timerFolder + " " + c.reason)) << said[0];
        // What is in the way is left as it is.
        std::ifstream in(timerFolder);
        // A link is checked as still being a link, and a file by its unchanged text.
        EXPECT_TRUE(
            std::filesystem::is_symlink(timerFolder) || std::string(std::istreambuf_iterator<char>(in), {}) == "mine");
    }
}

TEST(ConfigFile, ASupportFolderRemovedWhileTheProgramRunsIsMadeAgainAtTheSave)
{
    // Either the Timer folder alone or its parent as well is removed after the open. The save
    // makes the missing folders again and says nothing.
    for (const char* removed : {"/OstrelSoftware/Timer", "/OstrelSoftware"}) {
        SCOPED_TRACE(removed);
        ConfigHome home;
        auto program = OpenOn(home, {"[SetMinutes=7]"});
        ASSERT_TRUE(program->started);
        std::filesystem::remove_all(home.Path() + removed);
        testing::internal::CaptureStderr();
        program->Harness().Close(*program->main);
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        std::vector<WrittenEntry> entries = WrittenEntries(home.File());
        ASSERT_EQ(8u, entries.size());
        // Entry 2 is LastMinutes, set by the preset.
        EXPECT_EQ((WrittenEntry {"LastMinutes", "integer", "7"}), entries[2]);
    }
}

} // namespace
