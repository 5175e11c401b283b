/*
 * Writes small files to a temporary path and checks the reason ResourceOversize gives: empty for
 * accepted files, otherwise a size or pixel-dimension message. The PNG cases carry only a header
 * holding the dimensions.
 */
#include "framework/core/ResourceLimits.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A PNG signature and IHDR header giving these dimensions, then nothing: the limit reads no further.
std::string PngHeader(uint32_t width, uint32_t height)
{
    // The literal holds zero bytes, so its length is given explicitly; otherwise the string would
    // stop at the first one.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // Each value goes out as four bytes, most significant first: 4097 becomes 00 00 10 01.
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

} // namespace

TEST(CoreResourceLimits, RefusesFilesAndPicturesFarBeyondAnyRealSize)
{
    struct Case {
        const char* name;
        std::string bytes;
        uintmax_t size; // 0: as written
        std::string reason;
    };
    // Cut to 20 bytes, the header ends after the width, so no reason is given even for a width of
    // 20000.
    const Case cases[] = {
        {"a small sound", "ID3\x03 and some frames", 0, ""},
        {"exactly 16 MB", "", uintmax_t {16} << 20, ""},
        {"a byte over 16 MB", "", (uintmax_t {16} << 20) + 1, "over 16 MB"},
        {"a picture 4096 a side", PngHeader(4096, 4096), 0, ""},
        {"a picture one pixel too wide", PngHeader(4097, 1), 0, "4097 x 1 pixels, over 4096 a side"},
        {"a picture one pixel too high", PngHeader(1, 4097), 0, "1 x 4097 pixels, over 4096 a side"},
        {"a picture whose width reads negative as a signed word", PngHeader(0x80000000u, 1), 0,
            "2147483648 x 1 pixels, over 4096 a side"},
        {"PNG signature cut short", PngHeader(20000, 20000).substr(0, 20), 0, ""},
    };
    // The process id keeps concurrent runs from writing the same file.
    const fs::path file = fs::temp_directory_path() / ("resource-limits-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        {
            // The stream closes at the end of its block, so the bytes are on disk before the
            // resize and the check.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        // resize_file pads with zero bytes up to the size under test.
        if (c.size)
            fs::resize_file(file, c.size);
        EXPECT_EQ(fw::ResourceOversize(file.string()), c.reason) << c.name;
    }
    fs::remove(file);
    EXPECT_EQ(fw::ResourceOversize(file.string()), "") << "a missing file is its loader's to report";
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(fw::ResourceOversize(file.string()), "") << "a named pipe with no writer is its loader's to refuse, "
                                                          "not waited on";
    fs::remove(file);
}
