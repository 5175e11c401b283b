#pragma once

#include "framework/core/Ref.h"
#include "framework/io/FolderItem.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fw {

// Reads a file as text (its bytes, UTF-8 as written).
class TextInputStream {
public:
    // Raises NilObjectException for a Nil item and IOException when the file cannot be opened for
    // reading (missing, a folder, not permitted).
    static Ref<TextInputStream> Open(const Ref<FolderItem>& file);

    ~TextInputStream();
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    // The rest of the file. Raises IOException on a read error (an interrupted read is tried again, a hundred
    // times in a row at most), after Close, and when the rest holds more than `limit` bytes (so that a file
    // far beyond what the caller expects is never held in memory).
    std::string ReadAll(size_t limit = SIZE_MAX);
    // Closing twice does nothing.
    void Close();

private:
    explicit TextInputStream(int fd)
        : m_fd(fd)
    {
    }

    int m_fd;
};

} // namespace fw
