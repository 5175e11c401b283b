#include "framework/io/TextInputStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace fw {

Ref<TextInputStream> TextInputStream::Open(const Ref<FolderItem>& file)
{
    const std::string& path = file->NativePath();
    // Non-blocking, so that a named pipe or a device in the file's place is refused instead of waiting
    // forever for a writer; a regular file reads the same either way.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw IOException("cannot open " + path + ": " + std::strerror(errno));
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        throw IOException("cannot read " + path + ": not a file");
    }
    return {std::shared_ptr<TextInputStream>(new TextInputStream(fd))};
}

TextInputStream::~TextInputStream()
{
    Close();
}

std::string TextInputStream::ReadAll(size_t limit)
{
    if (m_fd < 0)
        throw IOException("the stream is closed");
    // A read interrupted by a signal is tried again, but not for ever: a file system that answers every read
    // with an interruption would otherwise hold the reader in a busy loop.
    constexpr int kInterruptionsInARow = 100;
    std::string text;
    char buffer[16384];
    int interruptions = 0;
    for (;;) {
        ssize_t n = read(m_fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR && ++interruptions < kInterruptionsInARow)
                continue;
            if (errno == EINTR)
                throw IOException(
                    "read failed: interrupted " + std::to_string(kInterruptionsInARow) + " times in a row");
            throw IOException(std::string("read failed: ") + std::strerror(errno));
        }
        interruptions = 0;
        if (static_cast<size_t>(n) > limit - text.size())
            throw IOException("larger than " + std::to_string(limit) + " bytes");
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

void TextInputStream::Close()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

} // namespace fw
