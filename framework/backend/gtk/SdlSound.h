#pragma once

#include "framework/media/Sound.h"

#include <memory>
#include <string>

namespace fw {

class SdlAudioDevice;

// Sounds on the desktop through SDL2_mixer: each sound is decoded whole when it is loaded and plays on a
// mixer channel of its own. The audio device is opened at the first load and then kept open only while
// sounds load or play; when no real device can be opened, SDL's silent driver stands in, so that sounds
// still take their time and nothing fails.
class SdlSoundPlayer final : public SoundPlayer {
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    std::unique_ptr<SoundVoice> Load(const std::string& path) override;

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...), empty before the first load or
    // when no driver could be opened.
    std::string DriverName() const;

private:
    std::shared_ptr<SdlAudioDevice> m_device;
    bool m_tried = false;
};

} // namespace fw
