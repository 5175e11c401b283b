/*
 * Turns a rendered sound into an MP3 file and reads MP3 files back to measure them, both through
 * the LAME library. WriteMp3 sets up a mono constant-bit-rate encoder, feeds the samples in blocks
 * into one reused output buffer, flushes, then overwrites the start of the stream with the Info
 * tag frame before writing the file. DecodeMp3 loads a whole file, pushes it through the decoder
 * in blocks and counts decoded samples and the largest left-channel value. Any setup, encoding or
 * write failure in WriteMp3 ends the process through Fail.
 */
#include "Encode.h"

#include <lame/lame.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace sounds {

namespace {

// Prints with the tool's prefix and exits with 1; it never returns, so callers need no error path
// after it.
[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "ostrel-sounds: %s\n", message.c_str());
    std::exit(1);
}

} // namespace

void WriteMp3(const synth::Buffer& sound, const std::string& path)
{
    lame_global_flags* lame = lame_init();
    if (!lame)
        Fail("cannot start the MP3 encoder");
    // Input and output rates are both synth::Rate, so the encoder does not resample; fixed 112
    // kbit/s, quality 2, Info tag on, automatic ID3 tags off.
    lame_set_in_samplerate(lame, static_cast<int>(synth::Rate));
    lame_set_out_samplerate(lame, static_cast<int>(synth::Rate));
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 112);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0)
        Fail("cannot set up the MP3 encoder");

    std::vector<unsigned char> out;
    // One buffer sized from the whole sound, larger than any single block's output, reused for
    // every block, the flush and the tag frame.
    std::vector<unsigned char> chunk(sound.size() + sound.size() / 4 + 7200 + 16384);
    const size_t block = 8192;
    for (size_t at = 0; at < sound.size(); at += block) {
        int count = static_cast<int>(std::min(block, sound.size() - at));
        // With one channel the same samples are passed as left and right; the result is the number
        // of bytes produced, which can be 0 while the encoder buffers.
        int written = lame_encode_buffer_ieee_float(
            lame, sound.data() + at, sound.data() + at, count, chunk.data(), static_cast<int>(chunk.size()));
        if (written < 0)
            Fail("MP3 encoding failed for " + path);
        out.insert(out.end(), chunk.begin(), chunk.begin() + written);
    }
    int written = lame_encode_flush(lame, chunk.data(), static_cast<int>(chunk.size()));
    if (written < 0)
        Fail("MP3 encoding failed for " + path);
    out.insert(out.end(), chunk.begin(), chunk.begin() + written);

    // The encoder left room for the Info frame at the start; fill it in now that the length is known.
    size_t tagSize = lame_get_lametag_frame(lame, chunk.data(), chunk.size());
    // The tag is copied over the start of the stream only when it fits; a zero size leaves the
    // output as encoded.
    if (tagSize > 0 && tagSize <= out.size())
        std::copy(chunk.begin(), chunk.begin() + static_cast<long>(tagSize), out.begin());
    lame_close(lame);

    // trunc replaces any existing file; the stream state is checked once after the single write.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file)
        Fail("cannot write " + path);
}

Decoded DecodeMp3(const std::string& path)
{
    Decoded result;
    std::ifstream file(path, std::ios::binary);
    // A missing or unreadable file yields empty data, so the loop below is skipped and ok stays
    // false.
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    hip_t hip = hip_decode_init();
    // If the decoder cannot start, the defaults come back: ok false, 0 seconds, 0 dB.
    if (!hip)
        return result;
    // Room for 8 × 1152 samples per channel for each call's output.
    std::vector<short> left(size_t {1152} * 8), right(size_t {1152} * 8);
    mp3data_struct info {};
    size_t samples = 0;
    int peak = 0;
    // The decoder hands out at most one frame per call and answers 0 while it only reads a header, so
    // after each block of input it is asked again until it has nothing left.
    const size_t block = 4096;
    for (size_t at = 0; at < data.size(); at += block) {
        size_t count = std::min(block, data.size() - at);
        int n = hip_decode1_headers(hip, data.data() + at, count, left.data(), right.data(), &info);
        // Stops on a decoder error or after four replies of 0 in a row; any call that returns
        // samples resets the idle count.
        for (int idle = 0; n >= 0 && idle < 4;) {
            idle = n == 0 ? idle + 1 : 0;
            samples += static_cast<size_t>(n);
            for (int i = 0; i < n; ++i)
                peak = std::max(peak, std::abs(static_cast<int>(left[static_cast<size_t>(i)])));
            // Asking again with zero new bytes drains what the decoder already holds.
            n = hip_decode1_headers(hip, data.data(), 0, left.data(), right.data(), &info);
        }
    }
    hip_decode_exit(hip);
    result.ok = samples > 0;
    // Length assumes the decoded rate is synth::Rate. peak is the largest absolute left sample:
    // 16384 gives 20·log10(0.5) ≈ -6.02 dB, and silence reports -120.
    result.seconds = static_cast<double>(samples) / synth::Rate;
    result.peakDb = peak > 0 ? 20 * std::log10(peak / 32768.0) : -120;
    return result;
}

} // namespace sounds
