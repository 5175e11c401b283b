#include "framework/backend/gtk/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace fw {

namespace {

// The audio libraries below SDL report each driver they fail to open on the standard error, which a
// machine without a sound card would see at every start. The program keeps no log, so those lines are
// dropped while the device is being opened (one thread runs program code, so nothing else is lost).
class QuietStandardError {
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0)
            dup2(null, STDERR_FILENO);
        if (null >= 0)
            close(null);
    }
    ~QuietStandardError()
    {
        if (m_saved >= 0) {
            std::fflush(stderr);
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved = -1;
};

} // namespace

// The opened mixer. Shared by the player and every loaded sound, so that it closes only after the last
// sound is gone (sounds live until the program ends).
class SdlAudioDevice {
public:
    static std::shared_ptr<SdlAudioDevice> Open()
    {
        QuietStandardError quiet;
        if (TryOpen())
            return std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice);
        // No usable device (no sound server, no card): the silent driver still runs the mixer in real time.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (TryOpen())
            return std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice);
        return nullptr;
    }

    ~SdlAudioDevice()
    {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // A channel for a new playback; grows the mixer when every channel is taken.
    int PlayOnFreeChannel(Mix_Chunk* chunk)
    {
        int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel < 0) {
            Mix_AllocateChannels(Mix_AllocateChannels(-1) + 8);
            channel = Mix_PlayChannel(-1, chunk, 0);
        }
        return channel;
    }

private:
    SdlAudioDevice() = default;

    static bool TryOpen()
    {
        // SDL's own SIGINT and SIGTERM handlers would only post a quit event nobody reads.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(16);
        return true;
    }
};

namespace {

class SdlVoice final : public SoundVoice {
public:
    SdlVoice(std::shared_ptr<SdlAudioDevice> device, Mix_Chunk* chunk)
        : m_device(std::move(device))
        , m_chunk(chunk)
    {
    }
    ~SdlVoice() override
    {
        Stop();
        Mix_FreeChunk(m_chunk);
    }
    SdlVoice(const SdlVoice&) = delete;
    SdlVoice& operator=(const SdlVoice&) = delete;

    void Play() override
    {
        Stop();
        m_channel = m_device->PlayOnFreeChannel(m_chunk);
    }

    void Stop() override
    {
        if (IsPlaying())
            Mix_HaltChannel(m_channel);
        m_channel = -1;
    }

    // The channel may have been handed to another sound once this one ended.
    bool IsPlaying() const override
    {
        return m_channel >= 0 && Mix_Playing(m_channel) && Mix_GetChunk(m_channel) == m_chunk;
    }

private:
    std::shared_ptr<SdlAudioDevice> m_device;
    Mix_Chunk* m_chunk;
    int m_channel = -1;
};

} // namespace

SdlSoundPlayer::SdlSoundPlayer() = default;
SdlSoundPlayer::~SdlSoundPlayer() = default;

std::unique_ptr<SoundVoice> SdlSoundPlayer::Load(const std::string& path)
{
    if (!m_tried) {
        m_tried = true;
        m_device = SdlAudioDevice::Open();
    }
    if (!m_device)
        return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
        return nullptr;
    return std::make_unique<SdlVoice>(m_device, chunk);
}

std::string SdlSoundPlayer::DriverName() const
{
    if (!m_device)
        return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

} // namespace fw
