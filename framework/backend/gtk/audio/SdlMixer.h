#pragma once

#include "framework/backend/gtk/audio/AudioMixer.h"

namespace fw {

// The audio device through SDL2_mixer, loaded at the first Open rather than linked: it brings some thirty
// codec and sound-server libraries that a program playing no sound need not load. When no real device can
// be opened, SDL's silent driver stands in, so that sounds still take their time.
class SdlMixer final : public AudioMixer {
public:
    // MP3 files, through libmpg123 (Mp3Decoder).
    DecodedSound Decode(const std::string& fileBytes) override;
    bool Open() override;
    void Close() override;
    // Converted in the samples' own mapping with SDL's converter, and played from there.
    Chunk Convert(DecodedSound sound) override;
    void Free(Chunk chunk) override;
    int Play(Chunk chunk) override;
    void Halt(int channel) override;
    bool Plays(int channel, Chunk chunk) override;
    void OnChannelEnd(std::function<void()> wake) override;

private:
    bool m_initialised = false;
    int m_channels = 16;
};

} // namespace fw
