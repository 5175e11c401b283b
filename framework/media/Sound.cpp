#include "framework/media/Sound.h"

#include "framework/backend/headless/HeadlessMedia.h"

namespace fw {

namespace {
SoundPlayer* g_player = nullptr;
}

void SetSoundPlayer(SoundPlayer* player)
{
    g_player = player;
}

SoundPlayer& CurrentSoundPlayer()
{
    return g_player ? *g_player : HeadlessMedia::Instance();
}

Ref<Sound> Sound::Open(const std::string& path)
{
    std::unique_ptr<SoundVoice> voice = CurrentSoundPlayer().Load(path);
    if (!voice)
        return nullptr;
    return Ref<Sound>::Make(std::move(voice));
}

} // namespace fw
