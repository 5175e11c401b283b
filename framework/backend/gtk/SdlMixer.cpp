#include "framework/backend/gtk/SdlMixer.h"

#include "framework/core/Report.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace fw {

namespace {

// The audio libraries below SDL report each driver they fail to open on the standard error, which a machine
// without a sound card would see at every first sound. They are silenced while the device opens, which may
// take as long as a sound server makes it; the program's own reports go meanwhile to a copy of the real
// standard error.
std::atomic<bool> g_silenced {false};

// The copy of the real standard error, made at the first silence and kept open for the rest of the run; -1
// when it cannot be made.
int RealStandardError()
{
    static const int real = [] {
        int copy = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        // A program that ends while the device is still opening (a sound server that never answers) has its
        // last words, a sanitizer's among them, on the real standard error.
        std::atexit([] {
            if (g_silenced.load())
                dup2(RealStandardError(), STDERR_FILENO);
        });
        return copy;
    }();
    return real;
}

class QuietStandardError {
public:
    QuietStandardError()
    {
        int real = RealStandardError();
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (real >= 0 && null >= 0) {
            std::fflush(stderr);
            RedirectReports(real);
            g_silenced.store(true);
            dup2(null, STDERR_FILENO);
            m_real = real;
        }
        if (null >= 0)
            close(null);
    }
    ~QuietStandardError()
    {
        if (m_real >= 0) {
            std::fflush(stderr);
            dup2(m_real, STDERR_FILENO);
            g_silenced.store(false);
            RedirectReports(-1);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_real = -1;
};

struct SdlApi {
    decltype(&SDL_SetHintWithPriority) SetHintWithPriority;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_GetChunk) GetChunk;
    decltype(&Mix_ChannelFinished) ChannelFinished;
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
        bind(loaded.SetHintWithPriority, "SDL_SetHintWithPriority");
        bind(loaded.InitSubSystem, "SDL_InitSubSystem");
        bind(loaded.QuitSubSystem, "SDL_QuitSubSystem");
        bind(loaded.RWFromConstMem, "SDL_RWFromConstMem");
        bind(loaded.Init, "Mix_Init");
        bind(loaded.Quit, "Mix_Quit");
        bind(loaded.OpenAudio, "Mix_OpenAudio");
        bind(loaded.CloseAudio, "Mix_CloseAudio");
        bind(loaded.AllocateChannels, "Mix_AllocateChannels");
        bind(loaded.LoadWAV_RW, "Mix_LoadWAV_RW");
        bind(loaded.FreeChunk, "Mix_FreeChunk");
        bind(loaded.PlayChannelTimed, "Mix_PlayChannelTimed");
        bind(loaded.HaltChannel, "Mix_HaltChannel");
        bind(loaded.Playing, "Mix_Playing");
        bind(loaded.GetChunk, "Mix_GetChunk");
        bind(loaded.ChannelFinished, "Mix_ChannelFinished");
        return complete ? &loaded : nullptr;
    }();
    return api;
}

// Set once before the first Open; called by SDL's audio thread, or by the mixer's own halt.
std::function<void()> g_wake;

void ChannelFinished(int)
{
    if (g_wake)
        g_wake();
}

bool OpenMixer()
{
    return Sdl()->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) == 0;
}

bool InitialiseAndOpen()
{
    // SDL's own SIGINT and SIGTERM handlers would only post a quit event nobody reads.
    Sdl()->SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    if (Sdl()->InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Sdl()->Init(MIX_INIT_MP3);
    if (OpenMixer())
        return true;
    Sdl()->Quit();
    Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

bool SdlMixer::Open()
{
    if (!Sdl())
        return false;
    QuietStandardError quiet;
    if (!m_initialised) {
        m_initialised = InitialiseAndOpen();
        if (!m_initialised) {
            // No usable device (no sound server, no card): the silent driver still runs the mixer in real time.
            Sdl()->SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            m_initialised = InitialiseAndOpen();
        }
        if (!m_initialised)
            return false;
    } else if (!OpenMixer()) {
        return false;
    }
    // Closing the mixer dropped its channels and its callback.
    Sdl()->AllocateChannels(m_channels);
    Sdl()->ChannelFinished(ChannelFinished);
    return true;
}

void SdlMixer::Close()
{
    Sdl()->HaltChannel(-1);
    Sdl()->CloseAudio();
}

AudioMixer::Chunk SdlMixer::Decode(const std::string& bytes)
{
    SDL_RWops* source = Sdl()->RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return source ? Sdl()->LoadWAV_RW(source, 1) : nullptr;
}

void SdlMixer::Free(Chunk chunk)
{
    Sdl()->FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

int SdlMixer::Play(Chunk chunk)
{
    auto* mixChunk = static_cast<Mix_Chunk*>(chunk);
    int channel = Sdl()->PlayChannelTimed(-1, mixChunk, 0, -1);
    if (channel < 0) {
        m_channels += 8;
        Sdl()->AllocateChannels(m_channels);
        channel = Sdl()->PlayChannelTimed(-1, mixChunk, 0, -1);
    }
    return channel;
}

void SdlMixer::Halt(int channel)
{
    Sdl()->HaltChannel(channel);
}

bool SdlMixer::Plays(int channel, Chunk chunk)
{
    return channel >= 0 && channel < m_channels && Sdl()->Playing(channel) && Sdl()->GetChunk(channel) == chunk;
}

void SdlMixer::OnChannelEnd(std::function<void()> wake)
{
    g_wake = std::move(wake);
}

} // namespace fw
