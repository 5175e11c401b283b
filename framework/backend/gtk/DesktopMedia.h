#pragma once

#include "framework/backend/gtk/GioUrlOpener.h"
#include "framework/backend/gtk/audio/ThreadedSoundPlayer.h"
#include "framework/io/Script.h"

namespace fw {

// The desktop's media services: sounds played on threads of their own, GIO links and bundle scripts run as
// processes. They live until the process ends, not as long as the DesktopBackend that hands them out: a sound
// the program still holds when the backend goes keeps the player it was loaded with.
class DesktopMedia {
public:
    static DesktopMedia& Instance();

    ThreadedSoundPlayer& Sounds() { return m_sounds; }
    GioUrlOpener& Links() { return m_links; }
    ProcessScriptRunner& Scripts() { return m_scripts; }

private:
    DesktopMedia() = default;

    ThreadedSoundPlayer m_sounds;
    GioUrlOpener m_links;
    ProcessScriptRunner m_scripts;
};

} // namespace fw
