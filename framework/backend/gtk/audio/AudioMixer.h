#pragma once

#include "framework/backend/gtk/audio/DecodedSound.h"

#include <functional>
#include <string>

namespace fw {

// What the audio thread asks of a sound library. Any call may take as long as the audio system under it does
// (a sound server that never answers holds Open for good).
class AudioMixer {
public:
    // A sound ready to play on the open device: its samples converted to the device's format.
    using Chunk = void*;

    virtual ~AudioMixer() = default;

    // Decodes a whole sound file's bytes as far as it can; needs no device.
    virtual DecodedSound Decode(const std::string& fileBytes) = 0;
    // Opens the device, or reopens it after Close. False when no device at all can be had.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Converts decoded samples to the open device's format, taking them over; nullptr when it cannot.
    virtual Chunk Convert(DecodedSound sound) = 0;
    // Gives the chunk's samples back to the system; the chunk must not play any more.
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
