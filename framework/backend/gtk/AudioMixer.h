#pragma once

#include <functional>
#include <string>

namespace fw {

// What the audio thread asks of a sound library. Every call is made on that one thread, and any of them may
// take as long as the audio system under it does (a sound server that never answers holds Open for good).
class AudioMixer {
public:
    // A decoded sound, in the open device's format.
    using Chunk = void*;

    virtual ~AudioMixer() = default;

    // Opens the device, or reopens it after Close. False when no device at all can be had.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Decodes a whole file's bytes while the device is open; nullptr when they are not a sound it can play.
    virtual Chunk Decode(const std::string& bytes) = 0;
    virtual void Free(Chunk chunk) = 0;
    // Starts the chunk on a free channel; -1 when it cannot.
    virtual int Play(Chunk chunk) = 0;
    virtual void Halt(int channel) = 0;
    // Whether that channel still plays that chunk (a channel is handed to another sound once one ends).
    virtual bool Plays(int channel, Chunk chunk) = 0;
    // `wake` is called, from any thread, whenever a channel stops playing. Set once, before Open.
    virtual void OnChannelEnd(std::function<void()> wake) = 0;
};

} // namespace fw
