#pragma once

#include <functional>
#include <string>

namespace fw {

// What the audio threads ask of a sound library. Prepare is called on the reading thread and needs no
// device; every other call is made on the audio thread, and any of them may take as long as the audio
// system under it does (a sound server that never answers holds Open for good).
class AudioMixer {
public:
    // A decoded sound, in the open device's format.
    using Chunk = void*;

    // What Prepare makes of a sound file's bytes.
    struct Prepared {
        // What Decode takes; empty when the file cannot be played.
        std::string bytes;
        // Why the file is damaged or cannot be played, for the one line that names it; empty when it is whole.
        std::string problem;
    };

    virtual ~AudioMixer() = default;

    // Decodes a whole file's bytes as far as it can without the device. Safe beside the audio thread's calls.
    virtual Prepared Prepare(const std::string& fileBytes) = 0;
    // Opens the device, or reopens it after Close. False when no device at all can be had.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Makes a chunk in the open device's format from what Prepare gave; nullptr when it cannot.
    virtual Chunk Decode(const std::string& prepared) = 0;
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
