/*
 * Tests MP3 length detection on hand-built MPEG audio frames, and headless playback and the dock
 * tile. Mp3DurationMicros is expected to handle tags, false starts, a LAME Info header and input
 * that is not audio. Sounds opened from temporary files play for their computed length against the
 * backend's virtual clock, which tests advance by hand. Files that cannot be played give nil and a
 * one-line reason on stderr.
 */
#include "framework/backend/headless/HeadlessBackend.h"
#include "framework/backend/headless/HeadlessMedia.h"
#include "framework/core/Clock.h"
#include "framework/gfx/Graphics.h"
#include "framework/io/FolderItem.h"
#include "framework/media/DockItem.h"
#include "framework/media/Mp3.h"
#include "framework/media/Sound.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using fw::Ref;

// MPEG audio frames made by hand: a header and silent data of the frame's length.
std::string Frame(uint8_t b1, uint8_t b2, uint8_t b3, size_t length)
{
    // All bytes start as zero. Only the four header bytes are set, the first always 0xFF.
    std::string frame(length, '\0');
    frame[0] = '\xFF';
    frame[1] = static_cast<char>(b1);
    frame[2] = static_cast<char>(b2);
    frame[3] = static_cast<char>(b3);
    return frame;
}

// MPEG-1 layer III, 128 kbit/s, 44100 Hz, stereo: 417 bytes, 1152 samples.
std::string Mpeg1Frames(int count)
{
    std::string frames;
    for (int i = 0; i < count; ++i)
        frames += Frame(0xFB, 0x90, 0x00, 417);
    return frames;
}

// A LAME "Info" header frame announcing `frames` frames, with the encoder's delay and padding.
std::string InfoFrame(uint32_t frames, int delay, int padding)
{
    std::string frame = Frame(0xFB, 0x90, 0x00, 417);
    // The tag starts after the four header bytes and 32 more.
    size_t at = 4 + 32;
    frame.replace(at, 4, "Info");
    frame[at + 7] = 1; // the frame count is present
    for (int i = 0; i < 4; ++i)
        frame[at + 8 + i] = static_cast<char>((frames >> (24 - 8 * i)) & 0xFF);
    size_t lame = at + 12;
    frame.replace(lame, 9, "LAME3.100");
    frame[lame + 21] = static_cast<char>(delay >> 4);
    // Delay and padding take twelve bits each across three bytes. For delay 576 and padding 1000,
    // this gives 0x24, 0x03 and 0xE8.
    frame[lame + 22] = static_cast<char>(((delay & 0xF) << 4) | (padding >> 8));
    frame[lame + 23] = static_cast<char>(padding & 0xFF);
    return frame;
}

int64_t MicrosOf(int64_t samples, int rate)
{
    // Truncating division: 1152 samples at 44100 Hz give 26122 µs.
    return samples * 1000000 / rate;
}

TEST(MediaMp3Test, LengthFromTheFrameHeaders)
{
    std::string id3 = std::string("ID3\x04\x00\x00\x00\x00\x01\x00", 10) + std::string(128, 'T');
    std::string mpeg2;
    for (int i = 0; i < 50; ++i)
        mpeg2 += Frame(0xF3, 0x80, 0xC0, 208); // MPEG-2 layer III, 64 kbit/s, 22050 Hz, mono: 576 samples
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<int64_t> micros;
    };
    const Case cases[] = {
        {"constant bit rate", Mpeg1Frames(100), MicrosOf(int64_t {100} * 1152, 44100)},
        {"behind an ID3v2 tag", id3 + Mpeg1Frames(10), MicrosOf(int64_t {10} * 1152, 44100)},
        {"after a false sync", std::string("\xFF\xFB junk", 7) + Mpeg1Frames(3), MicrosOf(int64_t {3} * 1152, 44100)},
        {"MPEG-2", mpeg2, MicrosOf(int64_t {50} * 576, 22050)},
        {"Info header", InfoFrame(100, 576, 1000) + Mpeg1Frames(100), MicrosOf(100 * 1152 - 1576, 44100)},
        {"a trailing ID3v1 tag", Mpeg1Frames(4) + "TAG" + std::string(125, ' '), MicrosOf(int64_t {4} * 1152, 44100)},
        {"empty", "", std::nullopt},
        {"not audio", std::string(5000, 'x'), std::nullopt},
        {"a huge frame count", InfoFrame(0xFFFFFFFF, 0, 0) + Mpeg1Frames(2),
            MicrosOf(0xFFFFFFFFll * 1152 / 44100, 1) + MicrosOf(0xFFFFFFFFll * 1152 % 44100, 44100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::Mp3DurationMicros(c.bytes), c.micros) << c.what;
}

class MediaSoundTest : public testing::Test {
protected:
    MediaSoundTest()
    {
        std::string pattern = (fs::temp_directory_path() / "sound-test-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~MediaSoundTest() override
    {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    Ref<fw::FolderItem> Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
        return Ref<fw::FolderItem>::Make(dir + "/" + name);
    }
    // Time moves only when this is called, since the backend's clock is virtual.
    void AdvanceMs(int64_t ms) { clock.AdvanceTo(clock.MonotonicMicros() + ms * 1000); }

    std::string dir;
    fw::HeadlessBackend backend;
    fw::VirtualClock& clock = backend.Clock();
};

TEST_F(MediaSoundTest, PlaysForItsLengthInVirtualTime)
{
    // 100 frames of 1152 samples at 44100 Hz: 2612.2 ms.
    Ref<fw::Sound> sound = Write("Bell Tower.mp3", Mpeg1Frames(100))->OpenAsSound();
    ASSERT_FALSE(sound.IsNil());
    auto& media = fw::HeadlessMedia::Instance();
    EXPECT_FALSE(sound->IsPlaying());
    sound->Play();
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(media.PlayingSounds(), std::vector<std::string> {"Bell Tower.mp3"});
    AdvanceMs(2612);
    // 100 frames last 2612244 µs. At 2612000 µs the sound still plays, and 1 ms later it has
    // ended.
    EXPECT_TRUE(sound->IsPlaying());
    AdvanceMs(1);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(media.PlayingSounds().empty());

    // Stopped part-way, it plays again from its beginning.
    sound->Play();
    AdvanceMs(2000);
    sound->Stop();
    EXPECT_FALSE(sound->IsPlaying());
    sound->Play();
    AdvanceMs(2600);
    // Had it resumed, 2000+2600 ms would exceed its length. Still playing shows that it restarted.
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(MediaSoundTest, PlayingListsTheSoundsInTheOrderTheyStarted)
{
    Ref<fw::Sound> click = Write("Click.mp3", Mpeg1Frames(10))->OpenAsSound();
    Ref<fw::Sound> alarm = Write("Alarm.mp3", Mpeg1Frames(100))->OpenAsSound();
    alarm->Play();
    click->Play();
    EXPECT_EQ(fw::HeadlessMedia::Instance().PlayingSounds(), (std::vector<std::string> {"Alarm.mp3", "Click.mp3"}));
    // Click lasts about 261 ms, so by 500 ms only Alarm is left.
    AdvanceMs(500);
    EXPECT_EQ(fw::HeadlessMedia::Instance().PlayingSounds(), std::vector<std::string> {"Alarm.mp3"});
    alarm->Stop();
}

TEST_F(MediaSoundTest, AFileThatCannotBePlayedGivesNilAndOneLineWithItsReason)
{
    Write("Text.mp3", "not a sound at all");
    // One byte over 16 MiB.
    Write("Large.mp3", std::string((size_t {16} << 20) + 1, '\0'));
    fs::create_symlink(dir + "/Gone.mp3", dir + "/Dangling.mp3");
    // A link to itself, which makes opening fail with too many levels of links.
    fs::create_symlink(dir + "/Loop.mp3", dir + "/Loop.mp3");
    fs::create_directory(dir + "/Folder.mp3");
    mkfifo((dir + "/Pipe.mp3").c_str(), 0600);
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"Missing.mp3", "cannot be opened: No such file or directory"},
        {"Dangling.mp3", "cannot be opened: No such file or directory"},
        {"Loop.mp3", "cannot be opened: Too many levels of symbolic links"},
        {"Folder.mp3", "a folder, not a sound file"},
        {"Pipe.mp3", "a named pipe, not a sound file"},
        {"Large.mp3", "over 16 MB, refused"},
        {"Text.mp3", "not a sound that can be played: no MPEG audio in it"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        bool nil = Ref<fw::FolderItem>::Make(dir + "/" + c.file)->OpenAsSound().IsNil();
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(nil) << c.file;
        // The line is the program's short name, the path and the reason, from
        // program_invocation_short_name.
        EXPECT_EQ(said,
            std::string(program_invocation_short_name) + ": sound " + dir + "/" + c.file + ": " + c.reason + "\n");
    }
}

TEST(MediaDockTest, UpdateNowShowsTheTileAsDrawnSoFar)
{
    fw::HeadlessBackend backend;
    auto& media = fw::HeadlessMedia::Instance();
    media.Reset();
    fw::DockItem dock;
    fw::Graphics& g = dock.Graphics();
    EXPECT_EQ(g.Width(), 128);
    EXPECT_EQ(g.Height(), 128);
    g.SetForeColor(fw::RGB(16, 16, 16));
    g.FillRect(0, 0, 128, 128);
    g.SetForeColor(fw::RGB(252, 252, 252));
    g.DrawString("05:00", 10, 45);
    dock.UpdateNow();
    EXPECT_EQ(media.DockTexts(), std::vector<std::string> {"05:00"});
    ASSERT_FALSE(media.DockTile().IsNil());
    // Pixel (120,120) is outside the drawn text, so it shows the fill colour, fully opaque.
    EXPECT_EQ(fw::ToHexRGBA(media.DockTile()->Pixel(120, 120)), "#101010FF");

    // Drawing goes on the tile at once but is shown only at the next UpdateNow.
    g.ClearRect(0, 0, g.Width(), g.Height());
    g.DrawString("04:58", 10, 45);
    // The tile shown is the one from the last UpdateNow, so clearing has not reached it yet.
    EXPECT_EQ(fw::ToHexRGBA(media.DockTile()->Pixel(120, 120)), "#101010FF");
    dock.UpdateNow();
    EXPECT_EQ(media.DockTexts(), std::vector<std::string> {"04:58"}) << "clearing the whole tile forgets its texts";
    EXPECT_EQ(media.DockTile()->Pixel(120, 120).a, 255);
    // Each UpdateNow counts once.
    EXPECT_EQ(media.DockUpdates(), 2);
}

} // namespace
