/*
 * Asks the installed platform's player for a voice; a null voice gives Nil.
 */
#include "framework/media/Sound.h"

#include "framework/core/Platform.h"

namespace fw {

Ref<Sound> Sound::Open(const std::string& path)
{
    std::unique_ptr<SoundVoice> voice = CurrentPlatform().Sounds().Load(path);
    if (!voice)
        return nullptr;
    return Ref<Sound>::Make(std::move(voice));
}

} // namespace fw
