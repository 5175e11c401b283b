#include "framework/backend/gtk/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <glib.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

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

// SDL2_mixer brings some thirty codec and sound-server libraries with it. Linked to the program, they would
// all be loaded and relocated at every start, before the first window, and stay in memory, for a program that
// may play no sound at all; they are loaded at the first sound instead.
struct SdlApi {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver;
    decltype(&SDL_RWFromFile) RWFromFile;
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_GetChunk) GetChunk;
};

// The loaded library, or nullptr when it is missing (the program then has no sound, as without a device).
const SdlApi* Sdl()
{
    static const SdlApi* api = []() -> const SdlApi* {
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return nullptr;
        static SdlApi loaded;
        bool complete = true;
        auto bind = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(lib, name));
            complete = complete && function != nullptr;
        };
        bind(loaded.SetHint, "SDL_SetHint");
        bind(loaded.InitSubSystem, "SDL_InitSubSystem");
        bind(loaded.QuitSubSystem, "SDL_QuitSubSystem");
        bind(loaded.GetCurrentAudioDriver, "SDL_GetCurrentAudioDriver");
        bind(loaded.RWFromFile, "SDL_RWFromFile");
        bind(loaded.Init, "Mix_Init");
        bind(loaded.Quit, "Mix_Quit");
        bind(loaded.OpenAudio, "Mix_OpenAudio");
        bind(loaded.CloseAudio, "Mix_CloseAudio");
        bind(loaded.QuerySpec, "Mix_QuerySpec");
        bind(loaded.AllocateChannels, "Mix_AllocateChannels");
        bind(loaded.LoadWAV_RW, "Mix_LoadWAV_RW");
        bind(loaded.FreeChunk, "Mix_FreeChunk");
        bind(loaded.PlayChannelTimed, "Mix_PlayChannelTimed");
        bind(loaded.HaltChannel, "Mix_HaltChannel");
        bind(loaded.Playing, "Mix_Playing");
        bind(loaded.GetChunk, "Mix_GetChunk");
        return complete ? &loaded : nullptr;
    }();
    return api;
}

} // namespace

// The mixer. Shared by the player and every loaded sound, so that it ends only after the last sound is
// gone (sounds live until the program ends). The audio device itself is open only while a sound plays:
// an open device keeps SDL's audio thread waking some twenty times a second, and holds the sound card.
class SdlAudioDevice {
public:
    static std::shared_ptr<SdlAudioDevice> Open()
    {
        if (!Sdl())
            return nullptr;
        QuietStandardError quiet;
        if (TryOpen())
            return std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice);
        // No usable device (no sound server, no card): the silent driver still runs the mixer in real time.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (TryOpen())
            return std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice);
        return nullptr;
    }

    ~SdlAudioDevice()
    {
        if (m_check)
            g_source_remove(m_check);
        if (m_open) {
            Sdl()->HaltChannel(-1);
            Sdl()->CloseAudio();
        }
        Sdl()->Quit();
        Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Decoding converts to the device's format, so the device is open while a sound loads.
    Mix_Chunk* Load(const std::string& path)
    {
        if (!Reopen())
            return nullptr;
        Mix_Chunk* chunk = Sdl()->LoadWAV_RW(Sdl()->RWFromFile(path.c_str(), "rb"), 1);
        CloseWhenQuiet(0);
        return chunk;
    }

    // A channel for a new playback; grows the mixer when every channel is taken.
    int PlayOnFreeChannel(Mix_Chunk* chunk)
    {
        if (!Reopen())
            return -1;
        int channel = Sdl()->PlayChannelTimed(-1, chunk, 0, -1);
        if (channel < 0) {
            m_channels += 8;
            Sdl()->AllocateChannels(m_channels);
            channel = Sdl()->PlayChannelTimed(-1, chunk, 0, -1);
        }
        CloseWhenQuiet(channel >= 0 ? DurationMillis(chunk) : 0);
        return channel;
    }

    void Halt(int channel)
    {
        if (!m_open)
            return;
        Sdl()->HaltChannel(channel);
        CloseWhenQuiet(0);
    }

private:
    SdlAudioDevice() = default;

    static bool TryOpen()
    {
        // SDL's own SIGINT and SIGTERM handlers would only post a quit event nobody reads.
        Sdl()->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (Sdl()->InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        Sdl()->Init(MIX_INIT_MP3);
        if (!OpenMixer()) {
            Sdl()->Quit();
            Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Sdl()->AllocateChannels(kChannels);
        return true;
    }

    static bool OpenMixer() { return Sdl()->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) == 0; }

    bool Reopen()
    {
        if (m_open)
            return true;
        QuietStandardError quiet;
        if (!OpenMixer())
            return false;
        m_open = true;
        // Closing the mixer dropped its channels.
        Sdl()->AllocateChannels(m_channels);
        return true;
    }

    static int DurationMillis(const Mix_Chunk* chunk)
    {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        if (!Sdl()->QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0)
            return 0;
        int64_t frames = chunk->alen / ((SDL_AUDIO_BITSIZE(format) / 8) * channels);
        return static_cast<int>(frames * 1000 / frequency);
    }

    // Looks after `delay` milliseconds (and then again while something still plays) whether the device
    // can be closed.
    void CloseWhenQuiet(int delay)
    {
        if (m_check)
            g_source_remove(m_check);
        m_check = g_timeout_add(static_cast<guint>(delay) + kQuietMargin, CheckQuiet, this);
    }

    static gboolean CheckQuiet(gpointer data)
    {
        auto* self = static_cast<SdlAudioDevice*>(data);
        self->m_check = 0;
        if (!self->m_open)
            return G_SOURCE_REMOVE;
        if (Sdl()->Playing(-1) > 0) {
            self->CloseWhenQuiet(kQuietRecheck);
            return G_SOURCE_REMOVE;
        }
        Sdl()->CloseAudio();
        self->m_open = false;
        return G_SOURCE_REMOVE;
    }

    static constexpr int kChannels = 16;
    // The mixer plays a little behind the chunk's own length; a stop followed by a new sound in the same
    // moment (the preview of another sound) keeps the device.
    static constexpr int kQuietMargin = 200;
    static constexpr int kQuietRecheck = 100;

    bool m_open = true;
    int m_channels = kChannels;
    guint m_check = 0;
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
        Sdl()->FreeChunk(m_chunk);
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
            m_device->Halt(m_channel);
        m_channel = -1;
    }

    // The channel may have been handed to another sound once this one ended.
    bool IsPlaying() const override
    {
        return m_channel >= 0 && Sdl()->Playing(m_channel) && Sdl()->GetChunk(m_channel) == m_chunk;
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
    Mix_Chunk* chunk = m_device->Load(path);
    if (!chunk)
        return nullptr;
    return std::make_unique<SdlVoice>(m_device, chunk);
}

std::string SdlSoundPlayer::DriverName() const
{
    if (!m_device)
        return {};
    const char* name = Sdl()->GetCurrentAudioDriver();
    return name ? name : "";
}

} // namespace fw
