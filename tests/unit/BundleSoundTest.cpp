/*
 * Checks the sound files in the built bundle. ScanMp3 walks the MPEG audio frame headers to check
 * each file's framing, format and playing time. DecodeMp3 decodes a file with LAME's decoder and
 * cuts the encoder and decoder delays, so the fade test sees what a player plays. The
 * parameterised suite runs both checks once per kSounds entry. Two more tests check that no two
 * bundled files share the same bytes and that the scanner counts a hand-built stream right.
 */
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every test reads its sound files from the Resources folder under the bundle path given by
// OSTREL_TEST_BUNDLE.
const fs::path kResources = fs::path(OSTREL_TEST_BUNDLE) / "Resources";

// What the frame headers of an MP3 file tell: the audio frames, their format and so the playing time.
struct Mp3Scan {
    // True only when at least one audio frame was read and the frames end exactly at the last byte
    // of the data.
    bool valid = false;
    std::string problem;
    int audioFrames = 0;
    int sampleRate = 0;
    // Both flags start true and are only ever cleared, so a single stereo frame, or one frame at a
    // different bit rate, makes them false.
    bool mono = true;
    bool constantBitRate = true;
    // The audio samples counted divided by the sample rate of the last audio frame; 0 when no
    // audio frame was found.
    double seconds = 0;
};

// Jumps from header to header by each frame's computed length and stops at the first bytes that
// are not a layer III header. The reason for a failure goes into problem.
Mp3Scan ScanMp3(const std::vector<unsigned char>& data)
{
    static const int kBitRates[2][16] = {
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1}, // MPEG-1 layer III
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1}, // MPEG-2 and 2.5 layer III
    };
    static const int kSampleRates[3] = {44100, 48000, 32000};
    Mp3Scan scan;
    size_t at = 0;
    // An ID3v2 tag has a 10-byte header whose size, not counting that header, is stored 7 bits per
    // byte in bytes 6 to 9. For example, size bytes 0, 0, 2, 1 give 2 << 7 | 1 = 257, so the first
    // frame starts at byte 267.
    if (data.size() >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3')
        at = 10 + ((data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 | (data[9] & 0x7F));
    int firstBitRate = 0;
    long samples = 0;
    bool first = true;
    while (at + 4 <= data.size()) {
        // A trailing ID3v1 tag is only recognised when exactly 128 bytes remain.
        if (data.size() - at == 128 && data[at] == 'T' && data[at + 1] == 'A' && data[at + 2] == 'G')
            break;
        const unsigned char* h = data.data() + at;
        int version = (h[1] >> 3) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        int layer = (h[1] >> 1) & 3; // 1 layer III
        int rateIndex = (h[2] >> 2) & 3;
        // A header needs the 11 sync bits (0xFF, then the top three bits of the next byte). It
        // also must not use the reserved version value 1 or the reserved sample rate index 3, and
        // it must be layer III.
        if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0 || version == 1 || layer != 1 || rateIndex == 3) {
            scan.problem = "no frame header at byte " + std::to_string(at);
            return scan;
        }
        bool mpeg1 = version == 3;
        // Bit rate index 0 (free format) and index 15 map to 0 and -1, and both are rejected
        // below.
        int bitRate = kBitRates[mpeg1 ? 0 : 1][h[2] >> 4];
        if (bitRate <= 0) {
            scan.problem = "bad bit rate at byte " + std::to_string(at);
            return scan;
        }
        // MPEG-2 halves the base rate and MPEG-2.5 quarters it: rate index 0 gives 22050 or 11025.
        int sampleRate = kSampleRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
        int padding = (h[2] >> 1) & 1;
        bool mono = (h[3] >> 6) == 3;
        // Example: MPEG-1 at 128 kbit/s and 44100 Hz gives 144000 * 128 / 44100 = 417 after
        // integer division, or 418 with the padding bit.
        int frameBytes = (mpeg1 ? 144000 : 72000) * bitRate / sampleRate + padding;
        auto length = static_cast<size_t>(frameBytes);
        // The encoder's Info (or Xing) frame carries no audio: it only describes the stream.
        size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
        // The clamps keep the tag inside the data. A frame cut off near the end gives a shorter
        // string, which matches neither name.
        std::string tag(reinterpret_cast<const char*>(h) + std::min(4 + sideInfo, data.size() - at),
            std::min<size_t>(4, data.size() - at - std::min(4 + sideInfo, data.size() - at)));
        // Only the first frame can count as an Info frame; later frames holding the same text are
        // counted as audio.
        bool infoFrame = first && (tag == "Info" || tag == "Xing");
        if (!infoFrame) {
            if (firstBitRate == 0)
                firstBitRate = bitRate;
            scan.constantBitRate = scan.constantBitRate && bitRate == firstBitRate;
            scan.sampleRate = sampleRate;
            scan.mono = scan.mono && mono;
            // A layer III frame holds 1152 samples in MPEG-1 and 576 in MPEG-2 and 2.5.
            samples += mpeg1 ? 1152 : 576;
            ++scan.audioFrames;
        }
        first = false;
        // When the last frame is cut short, at steps past data.size(), the loop ends, and the
        // check below fails.
        at += length;
    }
    scan.valid = scan.audioFrames > 0 && at == data.size();
    if (!scan.valid && scan.problem.empty())
        scan.problem = "the last frame is cut short";
    scan.seconds = scan.sampleRate ? static_cast<double>(samples) / scan.sampleRate : 0;
    return scan;
}

// A file that cannot be opened yields an empty vector, which the tests report as missing or empty.
std::vector<unsigned char> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The samples a player hears, from LAME's own decoder: the encoder's delay and padding, which the Info
// frame records, are cut off, and so is the decoder's own delay of 529 samples.
std::vector<float> DecodeMp3(const std::vector<unsigned char>& data)
{
    constexpr int kDecoderDelay = 528 + 1;
    hip_t hip = hip_decode_init();
    if (!hip)
        return {};
    // Each buffer holds eight frames' worth of samples per channel.
    std::vector<short> left(size_t {1152} * 8), right(size_t {1152} * 8);
    mp3data_struct info {};
    // Both stay -1 unless the decoder reads them from an Info frame; a stream without one is
    // rejected below.
    int delay = -1;
    int padding = -1;
    std::vector<float> samples;
    // The decoder hands out at most one frame per call, so after each block it is asked until it is idle.
    const size_t block = 4096;
    for (size_t at = 0; at < data.size(); at += block) {
        // The cast only matches the decoder's non-const parameter type.
        auto* bytes = const_cast<unsigned char*>(data.data() + at);
        size_t count = std::min(block, data.size() - at);
        int n = hip_decode1_headersB(hip, bytes, count, left.data(), right.data(), &info, &delay, &padding);
        // Keeps asking for output with no new input until four empty answers come in a row or an
        // error comes back; any answer with samples resets the count.
        for (int idle = 0; n >= 0 && idle < 4;) {
            idle = n == 0 ? idle + 1 : 0;
            for (int i = 0; i < n; ++i)
                samples.push_back(static_cast<float>(left[static_cast<size_t>(i)]) / 32768.0f);
            n = hip_decode1_headersB(hip, bytes, 0, left.data(), right.data(), &info, &delay, &padding);
        }
    }
    hip_decode_exit(hip);
    // A padding below 529 would make the tail count negative.
    if (delay < 0 || padding < kDecoderDelay)
        return {};
    // Example: a delay of 576 and a padding of 1200 cut 576 + 529 = 1105 samples from the front
    // and 1200 - 529 = 671 from the back.
    auto skip = static_cast<size_t>(delay) + kDecoderDelay;
    auto tail = static_cast<size_t>(padding - kDecoderDelay);
    if (samples.size() <= skip + tail)
        return {};
    return std::vector<float>(samples.begin() + static_cast<long>(skip), samples.end() - static_cast<long>(tail));
}

// A file name under Resources and the range its playing time, in seconds, must fall in.
struct SoundCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

// GoogleTest calls this to print a parameter in failure messages; it shows only the file name.
void PrintTo(const SoundCase& sound, std::ostream* out)
{
    *out << sound.file;
}

// The alarm sounds in the order of their index, then the click of the lock button.
const SoundCase kSounds[] = {
    {"Alarm.mp3", 2, 10},
    {"Banjo.mp3", 2, 10},
    {"Bell Tower.mp3", 2, 10},
    {"Bell.mp3", 2, 10},
    {"Boing.mp3", 2, 10},
    {"Dance 80s.mp3", 2, 10},
    {"Dance Floor.mp3", 2, 10},
    {"Fog Horn.mp3", 2, 10},
    {"Gliss.mp3", 2, 10},
    {"House Dance.mp3", 2, 10},
    {"News.mp3", 2, 10},
    {"Phone.mp3", 2, 10},
    {"Pulsing Long.mp3", 2, 10},
    {"Ring.mp3", 2, 10},
    {"Rooster.mp3", 2, 10},
    {"Siren.mp3", 2, 10},
    {"Click.mp3", 0.05, 0.2},
};

// Each test of this fixture runs once per kSounds entry.
class BundleSoundTest : public testing::TestWithParam<SoundCase> { };

TEST_P(BundleSoundTest, IsAWellFormedMp3OfItsLength)
{
    const SoundCase& expected = GetParam();
    std::vector<unsigned char> data = ReadBytes(kResources / expected.file);
    ASSERT_FALSE(data.empty()) << expected.file << " is missing or empty";
    Mp3Scan scan = ScanMp3(data);
    ASSERT_TRUE(scan.valid) << expected.file << ": " << scan.problem;
    // Every sound must be 44.1 kHz, mono and at a constant bit rate, whatever its length.
    EXPECT_EQ(scan.sampleRate, 44100);
    EXPECT_TRUE(scan.mono);
    EXPECT_TRUE(scan.constantBitRate);
    EXPECT_GE(scan.seconds, expected.minSeconds) << expected.file;
    EXPECT_LE(scan.seconds, expected.maxSeconds) << expected.file;
}

// A sound that starts or stops on a step clicks. Where the sound begins (its first sample above -60 dBFS)
// and where it ends, the first and the last millisecond and the three around them stay quiet.
TEST_P(BundleSoundTest, FadesInAndOutWithoutAStep)
{
    const SoundCase& expected = GetParam();
    std::vector<float> samples = DecodeMp3(ReadBytes(kResources / expected.file));
    ASSERT_FALSE(samples.empty()) << expected.file << " does not decode";
    // 0.001 of full scale is the -60 dBFS threshold.
    auto audible = [](float sample) { return std::fabs(sample) > 0.001f; };
    auto first = std::find_if(samples.begin(), samples.end(), audible);
    ASSERT_NE(first, samples.end()) << expected.file << " is silent";
    auto last = std::find_if(samples.rbegin(), samples.rend(), audible);
    // Returns the loudest absolute sample over at most count steps from `from`, stopping early at
    // `to`. Reverse iterators let the end of the sound be measured backwards from its last audible
    // sample.
    auto peak = [](auto from, auto to, size_t count) {
        float loudest = 0;
        for (; from != to && count > 0; ++from, --count)
            loudest = std::max(loudest, std::fabs(*from));
        return loudest;
    };
    // At 44100 Hz, one millisecond is 44.1 samples; it is rounded down to 44, and three
    // milliseconds to 132.
    const size_t oneMs = 44;
    const size_t threeMs = 132;
    // 0.02 is about -34 dBFS and 0.08 about -22 dBFS.
    EXPECT_LT(peak(first, samples.end(), oneMs), 0.02f) << expected.file << " starts on a step";
    EXPECT_LT(peak(first, samples.end(), threeMs), 0.08f) << expected.file << " starts too loud";
    EXPECT_LT(peak(last, samples.rend(), oneMs), 0.02f) << expected.file << " ends on a step";
    EXPECT_LT(peak(last, samples.rend(), threeMs), 0.08f) << expected.file << " ends too loud";
}

// GoogleTest names allow only letters, digits and underscores, so the name is the file name up to
// its first dot with the spaces dropped: "Bell Tower.mp3" becomes "BellTower".
INSTANTIATE_TEST_SUITE_P(
    AllSounds, BundleSoundTest, testing::ValuesIn(kSounds), [](const testing::TestParamInfo<SoundCase>& info) {
        std::string name;
        for (const char* c = info.param.file; *c && *c != '.'; ++c)
            if (*c != ' ')
                name += *c;
        return name;
    });

TEST(BundleSoundSetTest, EverySoundIsItsOwn)
{
    // The key is a file's whole content, so a second file with the same bytes fails to insert.
    std::map<std::vector<unsigned char>, std::string> seen;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(kResources)) {
        if (entry.path().extension() != ".mp3")
            continue;
        ++count;
        auto [it, inserted] = seen.emplace(ReadBytes(entry.path()), entry.path().filename().string());
        // it->second is the name of the earlier file with the same bytes.
        EXPECT_TRUE(inserted) << entry.path().filename() << " has the same bytes as " << it->second;
    }
    // The number of ".mp3" files, matched case-sensitively, must equal the number of table
    // entries.
    EXPECT_EQ(count, static_cast<int>(std::size(kSounds)));
}

// The scanner itself, on a frame sequence built by hand: one Info frame, then two audio frames of
// 128 kbit/s at 44.1 kHz (417 or 418 bytes with padding).
TEST(BundleSoundSetTest, ScannerCountsAudioFramesOnly)
{
    // Traced through ScanMp3: 0xFB gives version 3 (MPEG-1) and layer 1 (III), and 0x90 gives bit
    // rate index 9 (128) and rate index 0 (44100). Bit 0x02 is padding, and 0xC4 has top bits 3,
    // meaning mono. So "Info" belongs at 4 + 17 = 21.
    auto frame = [](bool padding, bool info) {
        std::vector<unsigned char> bytes(417 + (padding ? 1 : 0), 0);
        bytes[0] = 0xFF;
        bytes[1] = 0xFB;
        bytes[2] = static_cast<unsigned char>(0x90 | (padding ? 0x02 : 0));
        bytes[3] = 0xC4;
        if (info)
            std::copy_n("Info", 4, bytes.begin() + 21);
        return bytes;
    };
    std::vector<unsigned char> stream;
    for (auto part : {frame(false, true), frame(true, false), frame(false, false)})
        stream.insert(stream.end(), part.begin(), part.end());
    Mp3Scan scan = ScanMp3(stream);
    ASSERT_TRUE(scan.valid) << scan.problem;
    EXPECT_EQ(scan.audioFrames, 2);
    // Two audio frames of 1152 samples at 44100 Hz, about 0.052 s; the Info frame adds nothing.
    EXPECT_DOUBLE_EQ(scan.seconds, 2 * 1152 / 44100.0);

    // After dropping the last byte, the last frame still claims 417 bytes but only 416 remain, so
    // at passes the end.
    stream.pop_back();
    EXPECT_FALSE(ScanMp3(stream).valid) << "a truncated last frame is reported";
}

} // namespace
