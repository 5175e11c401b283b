#include "framework/core/ResourceLimits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace fw {

namespace {

// Width and height of a PNG file from its header (the signature, then IHDR's length, type and two
// big-endian words); false when the file does not start as a PNG.
bool PngSize(int fd, uint32_t& width, uint32_t& height)
{
    std::array<unsigned char, 24> header {};
    if (pread(fd, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
        return false;
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(header.data(), kSignature, sizeof kSignature) != 0 || std::memcmp(&header[12], "IHDR", 4) != 0)
        return false;
    auto word = [&](size_t at) {
        return (uint32_t {header[at]} << 24) | (uint32_t {header[at + 1]} << 16) | (uint32_t {header[at + 2]} << 8)
            | uint32_t {header[at + 3]};
    };
    width = word(16);
    height = word(20);
    return true;
}

} // namespace

std::string SizeOverLimit(int64_t bytes)
{
    return bytes > kMaxResourceBytes ? "over " + std::to_string(kMaxResourceBytes >> 20) + " MB" : std::string();
}

std::string ResourceOversize(const std::string& path)
{
    // Non-blocking, so that a named pipe in a resource's place is left to its loader to refuse instead of
    // being waited on for a writer that never comes.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    std::string reason;
    struct stat info;
    uint32_t width = 0;
    uint32_t height = 0;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > kMaxResourceBytes)
        reason = SizeOverLimit(info.st_size);
    else if (PngSize(fd, width, height) && (width > kMaxPictureSide || height > kMaxPictureSide))
        reason = std::to_string(width) + " x " + std::to_string(height) + " pixels, over "
            + std::to_string(kMaxPictureSide) + " a side";
    close(fd);
    return reason;
}

} // namespace fw
