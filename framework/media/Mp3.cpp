/*
 * Finds the playing time of MPEG audio held in memory by walking its frame headers. Leading ID3v2
 * tags are skipped, and the first frame is accepted once a matching frame is found where it should
 * end. That frame fixes the stream's version, layer and sample rate. A Xing or Info tag there
 * gives the sample count at once; otherwise frames are summed while their headers parse and match.
 * Sample counts become microseconds by a split that keeps the arithmetic from overflowing.
 */
#include "framework/media/Mp3.h"

#include <cstring>

namespace fw {

namespace {

// Fields decoded from one 4-byte frame header. length is the whole frame in bytes, its header
// included.
struct FrameHeader {
    int version = 0; // 1 MPEG-1, 2 MPEG-2, 25 MPEG-2.5
    int layer = 0;
    int sampleRate = 0;
    int samplesPerFrame = 0;
    size_t length = 0;
    bool mono = false;
    bool crc = false;
};

uint8_t Byte(const std::string& bytes, size_t at)
{
    return static_cast<uint8_t>(bytes[at]);
}

std::optional<FrameHeader> ParseHeader(const std::string& bytes, size_t at)
{
    if (at + 4 > bytes.size())
        return std::nullopt;
    uint8_t b1 = Byte(bytes, at + 1), b2 = Byte(bytes, at + 2), b3 = Byte(bytes, at + 3);
    // The first 11 bits must all be set, which is the frame sync.
    if (Byte(bytes, at) != 0xFF || (b1 & 0xE0) != 0xE0)
        return std::nullopt;
    int versionBits = (b1 >> 3) & 3;
    int layerBits = (b1 >> 1) & 3;
    int bitrateIndex = b2 >> 4;
    int rateIndex = (b2 >> 2) & 3;
    // Reserved codes and bitrate indexes 0 and 15 are refused, which keeps every table lookup
    // below in range.
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;

    static const int kBitrates[2][3][15] = {
        // MPEG-1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
            {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
            {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG-2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
            {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
            {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
    };
    static const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

    FrameHeader header;
    header.version = versionBits == 3 ? 1 : (versionBits == 2 ? 2 : 25);
    header.layer = 4 - layerBits;
    int family = header.version == 1 ? 0 : 1;
    // The table holds kilobits per second, hence the factor of 1000.
    int bitrate = kBitrates[family][header.layer - 1][bitrateIndex] * 1000;
    header.sampleRate = kRates[header.version == 1 ? 0 : (header.version == 2 ? 1 : 2)][rateIndex];
    int padding = (b2 >> 1) & 1;
    header.mono = (b3 >> 6) == 3;
    header.crc = (b1 & 1) == 0;
    int frameBytes = 0;
    if (header.layer == 1) {
        header.samplesPerFrame = 384;
        frameBytes = (12 * bitrate / header.sampleRate + padding) * 4;
    } else if (header.layer == 2 || header.version == 1) {
        header.samplesPerFrame = 1152;
        // For an MPEG-1 layer III frame at 128000 bits per second and 44100 Hz, this gives
        // 144*128000/44100 = 417 bytes, or 418 with the padding bit set.
        frameBytes = 144 * bitrate / header.sampleRate + padding;
    } else {
        header.samplesPerFrame = 576;
        frameBytes = 72 * bitrate / header.sampleRate + padding;
    }
    header.length = static_cast<size_t>(frameBytes);
    // A frame shorter than its own header is refused, which also makes every step of the counting
    // loop move forward.
    if (header.length < 4)
        return std::nullopt;
    return header;
}

bool SameStream(const FrameHeader& a, const FrameHeader& b)
{
    // Bitrate and padding may change from frame to frame, so only version, layer and sample rate
    // tie frames to one stream.
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

uint32_t BigEndian32(const std::string& bytes, size_t at)
{
    return (uint32_t(Byte(bytes, at)) << 24) | (uint32_t(Byte(bytes, at + 1)) << 16)
        | (uint32_t(Byte(bytes, at + 2)) << 8) | uint32_t(Byte(bytes, at + 3));
}

size_t SkipId3v2(const std::string& bytes)
{
    size_t at = 0;
    // Each tag's size is four bytes of 7 bits each. Size bytes 00 00 02 01 give 2*128+1 = 257, so
    // the next tag or frame is looked for 10+257 bytes on, plus 10 more when the footer flag is
    // set. Tags in a row are all skipped.
    while (at + 10 <= bytes.size() && bytes.compare(at, 3, "ID3") == 0) {
        size_t size = 0;
        for (size_t i = 6; i < 10; ++i)
            size = (size << 7) | (Byte(bytes, at + i) & 0x7F);
        bool footer = (Byte(bytes, at + 5) & 0x10) != 0;
        at += 10 + size + (footer ? 10 : 0);
    }
    return at;
}

// A frame start is believed when the frame that should follow it starts there too (or the data ends).
std::optional<size_t> FindFirstFrame(const std::string& bytes, size_t from)
{
    // Each byte offset is tried in turn. A candidate whose successor would start at or past the
    // end is accepted, since nothing is left to contradict it.
    for (size_t at = from; at + 4 <= bytes.size(); ++at) {
        auto header = ParseHeader(bytes, at);
        if (!header)
            continue;
        size_t next = at + header->length;
        if (next >= bytes.size())
            return at;
        auto following = ParseHeader(bytes, next);
        if (following && SameStream(*header, *following))
            return at;
    }
    return std::nullopt;
}

int64_t Micros(int64_t samples, int sampleRate)
{
    if (samples < 0)
        samples = 0;
    // Whole seconds and the remainder are scaled apart to keep the product small. For example,
    // 1152 samples at 44100 Hz give 0 + 1152*1000000/44100 = 26122.
    return samples / sampleRate * 1000000 + samples % sampleRate * 1000000 / sampleRate;
}

// The sample count of a Xing/Info frame (a header frame that carries no audio), when it has one.
std::optional<int64_t> XingSamples(const std::string& bytes, size_t frame, const FrameHeader& header)
{
    if (header.layer != 3)
        return std::nullopt;
    // The tag sits right after the side information, whose size depends on version and channel
    // mode, and after the 2-byte CRC when the header announces one.
    size_t sideInfo = header.version == 1 ? (header.mono ? 17 : 32) : (header.mono ? 9 : 17);
    size_t at = frame + 4 + (header.crc ? 2 : 0) + sideInfo;
    if (at + 12 > bytes.size() || (bytes.compare(at, 4, "Xing") != 0 && bytes.compare(at, 4, "Info") != 0))
        return std::nullopt;
    uint32_t flags = BigEndian32(bytes, at + 4);
    // Bit 0 of the flags says a frame count is present; without it the tag gives no total.
    if (!(flags & 1))
        return std::nullopt;
    int64_t samples = int64_t(BigEndian32(bytes, at + 8)) * header.samplesPerFrame;
    // The optional fields after the frame count are skipped according to their flags, to reach
    // where a LAME tag would begin.
    size_t lame = at + 8 + 4 + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
    if (lame + 24 <= bytes.size() && bytes.compare(lame, 4, "LAME") == 0) {
        // Encoder delay and padding are two 12-bit numbers packed into three bytes. Subtracting
        // them can make the count negative, and Micros then clamps it to 0.
        int delay = (Byte(bytes, lame + 21) << 4) | (Byte(bytes, lame + 22) >> 4);
        int padding = ((Byte(bytes, lame + 22) & 0x0F) << 8) | Byte(bytes, lame + 23);
        samples -= delay + padding;
    }
    return samples;
}

} // namespace

std::optional<int64_t> Mp3DurationMicros(const std::string& bytes)
{
    std::optional<size_t> first = FindFirstFrame(bytes, SkipId3v2(bytes));
    if (!first)
        return std::nullopt;
    // This cannot be empty, because FindFirstFrame only returns an offset where ParseHeader
    // succeeded.
    FrameHeader stream = *ParseHeader(bytes, *first);
    if (auto samples = XingSamples(bytes, *first, stream))
        return Micros(*samples, stream.sampleRate);

    int64_t samples = 0;
    size_t at = *first;
    // Counting stops at the first offset where no header parses, the end of the data included, or
    // where the stream changes.
    while (auto header = ParseHeader(bytes, at)) {
        if (!SameStream(*header, stream))
            break;
        samples += header->samplesPerFrame;
        at += header->length;
    }
    return Micros(samples, stream.sampleRate);
}

} // namespace fw
