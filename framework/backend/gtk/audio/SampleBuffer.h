#pragma once

#include <cstddef>

namespace fw {

// Decoded samples in a mapping of their own rather than on the heap. A sound's samples are a megabyte or more
// and live only while it plays; freed from the heap of the thread that made them, they would stay with that
// heap for the rest of the run. Unmapped, they go back to the system at once, whichever thread frees them.
class SampleBuffer {
public:
    SampleBuffer() = default;
    ~SampleBuffer();
    SampleBuffer(SampleBuffer&& other) noexcept;
    SampleBuffer& operator=(SampleBuffer&& other) noexcept;
    SampleBuffer(const SampleBuffer&) = delete;
    SampleBuffer& operator=(const SampleBuffer&) = delete;

    // Makes room for `capacity` bytes in all, keeping what is there; false when the system gives no memory.
    bool Reserve(size_t capacity);
    // Appends `size` bytes; false when the system gives no memory, and nothing is appended.
    bool Append(const void* bytes, size_t size);
    // Sets the size after the bytes were written in place (up to the capacity reserved).
    void Resize(size_t size);

    unsigned char* Data() { return m_data; }
    const unsigned char* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    size_t Capacity() const { return m_capacity; }
    bool Empty() const { return m_size == 0; }

private:
    unsigned char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

} // namespace fw
