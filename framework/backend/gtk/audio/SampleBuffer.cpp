/*
 * Keeps samples in an anonymous private mapping that grows by whole pages, moving the pages with
 * mremap, and is unmapped by the destructor; a move hands the mapping over and leaves the source
 * empty.
 */
#include "framework/backend/gtk/audio/SampleBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace fw {

namespace {

size_t WholePages(size_t bytes)
{
    // With 4096-byte pages, 5000 bytes round up to 8192, and 4096 stays 4096.
    static const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

} // namespace

SampleBuffer::~SampleBuffer()
{
    if (m_data)
        munmap(m_data, m_capacity);
}

SampleBuffer::SampleBuffer(SampleBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_capacity(std::exchange(other.m_capacity, 0))
{
}

SampleBuffer& SampleBuffer::operator=(SampleBuffer&& other) noexcept
{
    if (this != &other) {
        // The old mapping moves into a local whose destructor unmaps it when this block ends.
        SampleBuffer gone(std::move(*this));
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

bool SampleBuffer::Reserve(size_t capacity)
{
    if (capacity <= m_capacity)
        return true;
    size_t pages = WholePages(capacity);
    // A grown mapping moves its pages rather than copying them.
    void* grown = m_data ? mremap(m_data, m_capacity, pages, MREMAP_MAYMOVE)
                         : mmap(nullptr, pages, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // On failure the old mapping, size and capacity stay as they were, so the buffer remains
    // usable.
    if (grown == MAP_FAILED)
        return false;
    m_data = static_cast<unsigned char*>(grown);
    m_capacity = pages;
    return true;
}

bool SampleBuffer::Append(const void* bytes, size_t size)
{
    if (size == 0)
        return true;
    // Growth at least doubles, so a run of appends causes few remaps: holding 4096 of 4096 bytes,
    // appending 100 reserves 8192. The subtraction cannot wrap, because the size never exceeds the
    // capacity.
    if (size > m_capacity - m_size && !Reserve(std::max(m_size + size, m_capacity * 2)))
        return false;
    std::memcpy(m_data + m_size, bytes, size);
    m_size += size;
    return true;
}

void SampleBuffer::Resize(size_t size)
{
    // Clamped, so that the size never reaches past the mapping.
    m_size = std::min(size, m_capacity);
}

} // namespace fw
