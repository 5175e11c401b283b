#pragma once

#include "framework/core/Ref.h"

#include <memory>
#include <string>

namespace fw {

// A decoded sound as a backend plays it.
class SoundVoice {
public:
    virtual ~SoundVoice() = default;
    // Starts from the beginning, also when it is playing; returns at once.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

// Decodes sound files for a backend (the installed platform's Sounds).
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // The player says why a file cannot be played, in one line that names it. Nullptr when that is known at
    // once; a player that looks at the file later, off the caller's thread, gives a voice that never plays.
    virtual std::unique_ptr<SoundVoice> Load(const std::string& path) = 0;
};

// A sound loaded from a file (held by Ref; made by FolderItem::OpenAsSound).
class Sound {
public:
    // Loaded by the installed platform's player; Nil when the player knows at once that the file cannot be
    // played. The sound keeps the voice that player made, so a player outlives the sounds it loaded.
    static Ref<Sound> Open(const std::string& path);

    explicit Sound(std::unique_ptr<SoundVoice> voice)
        : m_voice(std::move(voice))
    {
    }

    // Plays the sound once, from its beginning, and returns at once.
    void Play() { m_voice->Play(); }
    void Stop() { m_voice->Stop(); }
    bool IsPlaying() const { return m_voice->IsPlaying(); }

private:
    std::unique_ptr<SoundVoice> m_voice;
};

} // namespace fw
