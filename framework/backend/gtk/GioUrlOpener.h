#pragma once

#include "framework/io/ShowURL.h"

namespace fw {

// Opens addresses with the desktop's default handler for their scheme, through GIO (no shell).
class GioUrlOpener final : public UrlOpener {
public:
    void Open(const std::string& url) override;
};

// Installs the desktop's media services: SDL2_mixer sounds, GIO links and bundle scripts run as processes.
// Called once by the desktop start-up, before the program starts; the services live until the process ends.
void InstallDesktopMedia();

} // namespace fw
