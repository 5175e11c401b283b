/*
 * Damages one resource in a copy of the bundle for each case and runs the program against it up to
 * the time-up. Fault holds a case and kFaults lists them. The parameterised test applies the
 * damage, captures stderr before the run starts so that load errors are caught, and queues three
 * pieces of input for the band's modal loop. It then starts a short countdown and checks that the
 * band showed and closed, that the countdown ended idle with nothing playing, and that stderr
 * holds exactly one line naming the damaged file.
 */
#include "WindowsFixture.h"

#include "framework/io/Script.h"
#include "framework/ui/WindowInternal.h"
#include "windows/WinAlert.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

namespace fs = std::filesystem;

// A broken bundle resource: how the bundle copy is damaged, and the file the one line on stderr must name.
struct Fault {
    // Used both as the test's name suffix and by PrintTo.
    std::string name;
    std::function<void(const TempBundle&)> damage;
    // A substring that the single stderr line must contain, either just the file name or the name
    // with a refusal reason.
    std::string named;
    // The script really runs, under a short time limit; headless runs are only counted.
    bool realScript = false;
};

// Found by argument-dependent lookup, so gtest prints a case by its name and not as raw bytes.
void PrintTo(const Fault& fault, std::ostream* out)
{
    *out << fault.name;
}

// The mode is applied after the write, so a script written with 0755 ends up executable.
void Replace(const TempBundle& bundle, const std::string& resource, const std::string& bytes, mode_t mode = 0644)
{
    fs::remove(bundle.Resource(resource));
    bundle.Write(resource, bytes);
    chmod(bundle.Resource(resource).c_str(), mode);
}

void Remove(const TempBundle& bundle, const std::string& resource)
{
    fs::remove(bundle.Resource(resource));
}

// The length is given because the literal holds NUL bytes; built from the bare pointer, the string
// would stop at the first of them.
const std::string kPngStart("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// SoundOverSizeLimit writes (16 << 20) + 1 = 16,777,217 bytes, one byte over the 16 MB limit its
// expected line names; DockPictureCutShort is the 16-byte header alone with nothing after it.
const Fault kFaults[] = {
    {"SoundMissing", [](const TempBundle& b) { Remove(b, "Alarm.mp3"); }, "Alarm.mp3"},
    {"SoundEmpty", [](const TempBundle& b) { Replace(b, "Alarm.mp3", ""); }, "Alarm.mp3"},
    {"SoundNotAudio", [](const TempBundle& b) { Replace(b, "Alarm.mp3", "<html>not a sound</html>\n"); }, "Alarm.mp3"},
    // Far beyond any real size: refused before it is read whole, let alone decoded.
    {"SoundOverSizeLimit",
        [](const TempBundle& b) { Replace(b, "Alarm.mp3", std::string((size_t {16} << 20) + 1, '\0')); },
        "Alarm.mp3: over 16 MB, refused"},
    {"DockPictureOverSideLimit",
        [](const TempBundle& b) { Replace(b, "DockIcon.png", kPngStart + std::string("\0\0\x13\x88\0\0\0\x10", 8)); },
        "DockIcon.png: 5000 x 16 pixels, over 4096 a side, refused"},
    {"DockPictureMissing", [](const TempBundle& b) { Remove(b, "DockIcon.png"); }, "DockIcon.png"},
    {"DockPictureEmpty", [](const TempBundle& b) { Replace(b, "DockIcon.png", ""); }, "DockIcon.png"},
    {"DockPictureCutShort", [](const TempBundle& b) { Replace(b, "DockIcon.png", kPngStart); }, "DockIcon.png"},
    {"PlainTilePictureDamaged", [](const TempBundle& b) { Replace(b, "PicIcon.png", "garbage"); }, "PicIcon.png"},
    {"RunningDisplayPictureMissing", [](const TempBundle& b) { Remove(b, "IcTimer.png"); }, "IcTimer.png"},
    {"ScriptMissing", [](const TempBundle& b) { Remove(b, "Activate.scpt"); }, "Activate.scpt", true},
    {"ScriptFailing", [](const TempBundle& b) { Replace(b, "Activate.scpt", "#!/bin/sh\nexit 3\n", 0755); },
        "Activate.scpt", true},
    {"ScriptHanging", [](const TempBundle& b) { Replace(b, "Activate.scpt", "#!/bin/sh\nsleep 60\n", 0755); },
        "Activate.scpt", true},
};

class TimeUpWithBrokenResource : public ::testing::TestWithParam<Fault> { };

// Each case runs in a process of its own, so the catalogue has loaded none of the resources yet.
TEST_P(TimeUpWithBrokenResource, TheBandShowsAndTheCountdownEndsIdle)
{
    const Fault& fault = GetParam();
    TempBundle bundle;
    // The damage must happen before the run starts, so that the first load already meets the
    // broken file.
    fault.damage(bundle);
    testing::internal::CaptureStderr();
    ProgramOptions options;
    options.bundle = bundle.Root();
    ProgramRun run(options);
    fw::Harness& harness = run.Harness();
    // Only the script cases install this runner; it is removed from the backend again after the
    // run, before it goes out of scope at the end of the test.
    fw::ProcessScriptRunner runner(200);
    if (fault.realScript)
        harness.Backend().SetScriptRunner(&runner);
    ASSERT_TRUE(run.Start());
    Main* main = fw::WindowRegistry::Find<Main>();
    ASSERT_NE(nullptr, main);
    harness.Activate(*main);
    harness.Advance(100);

    bool bandShown = false;
    std::string bandPixel;
    bool startedWhileUp = false;
    // The band's modal loop takes these pieces in turn as its input. The first records the band's
    // state and then advances 1800 ms so the band is armed; the second clicks the band; the third
    // advances 300 ms so the close, which comes 200 ms after the click, has happened.
    harness.ScriptNestedInput({
        [&] {
            auto* band = fw::WindowRegistry::Find<WinAlert>();
            bandShown = band && band->Visible();
            if (auto pixel = harness.Pixel(harness.Find("WinAlert"), 0, 0))
                bandPixel = fw::ToHexRGBA(*pixel);
            startedWhileUp = main->ZRButtonStart.IsStarted;
            harness.Advance(1800);
        },
        [&] { harness.Click(harness.Find("WinAlert"), 100, 100); },
        [&] { harness.Advance(300); },
    });
    // A short duration, so the time-up comes within the 1000 ms advance below and the three queued
    // pieces run during it.
    main->SecondsScroll = fw::Integer {2} * 24;
    main->SubLabelTime();
    harness.Click(harness.Find("Main.ZRButtonStart"), 32, 32);
    harness.Advance(1000);
    const std::string errors = testing::internal::GetCapturedStderr();
    harness.Backend().SetScriptRunner(nullptr);

    EXPECT_TRUE(bandShown);
    EXPECT_EQ("#101010B4", bandPixel);
    EXPECT_TRUE(startedWhileUp);
    // Zero steps left shows that the modal loop consumed all three pieces.
    EXPECT_EQ(0u, harness.ScriptedStepsLeft());
    EXPECT_EQ(nullptr, fw::WindowRegistry::Find<WinAlert>());
    EXPECT_FALSE(harness.Exited());
    // Idle again: the start button shows "start", the tick is off, nothing plays.
    EXPECT_FALSE(main->ZRButtonStart.IsStarted);
    EXPECT_EQ(0, main->TimerTime.Mode());
    EXPECT_EQ(0, main->TimerValue);
    EXPECT_TRUE(fw::HeadlessMedia::Instance().PlayingSounds().empty());
    EXPECT_EQ(1, std::count(errors.begin(), errors.end(), '\n')) << errors;
    EXPECT_NE(std::string::npos, errors.find(fault.named)) << errors;
}

INSTANTIATE_TEST_SUITE_P(Faults, TimeUpWithBrokenResource, ::testing::ValuesIn(kFaults),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

} // namespace
