#pragma once

#include "framework/backend/gtk/GioUrlOpener.h"
#include "framework/backend/gtk/audio/SdlSound.h"
#include "framework/io/Script.h"

namespace fw {

// The desktop's media services: SDL2_mixer sounds, GIO links and bundle scripts run as processes. They live
// until the process ends, not as long as the DesktopBackend that hands them out: a sound the program still
// holds when the backend goes keeps the player it was loaded with.
class DesktopMedia {
public:
    static DesktopMedia& Instance();

    SdlSoundPlayer& Sounds() { return m_sounds; }
    GioUrlOpener& Links() { return m_links; }
    ProcessScriptRunner& Scripts() { return m_scripts; }

private:
    DesktopMedia() = default;

    SdlSoundPlayer m_sounds;
    GioUrlOpener m_links;
    ProcessScriptRunner m_scripts;
};

} // namespace fw
