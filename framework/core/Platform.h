#pragma once

namespace fw {

class Clock;
class DockPresenter;
class LoopDriver;
class ScriptRunner;
class SoundPlayer;
class UrlOpener;
class WindowSystem;

// Everything the portable framework needs from the system it runs on, as one object: the desktop backend
// (GTK, SDL2_mixer, GIO, real processes and time) or the headless one (virtual time, surfaces, recorded
// media). A backend installs it once before the program starts; each layer of the framework reaches its
// service through here and through nothing else, so no framework code includes a backend header and no
// service falls back to a default behind the program's back.
//
// The services are only declared here: each is defined by the layer that uses it (the clock and the loop
// driver in core, sounds and the Dock tile in media, links and scripts in io, windows in ui), so this
// header includes nothing above core. A service lives at least as long as the platform is installed.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Clock& Time() = 0;
    virtual LoopDriver& Loop() = 0;
    virtual WindowSystem& Windows() = 0;
    virtual SoundPlayer& Sounds() = 0;
    virtual UrlOpener& Links() = 0;
    virtual ScriptRunner& Scripts() = 0;
    virtual DockPresenter& Dock() = 0;
};

// Makes `platform` the one platform of the process; nullptr uninstalls it (a backend going away).
void InstallPlatform(Platform* platform);
// The installed platform; FW_ASSERTs that there is one: framework code that needs the system before a
// backend is installed is a bug of the entry point (a test, the driver, a benchmark or main).
Platform& CurrentPlatform();
bool HasPlatform();

} // namespace fw
