#include "framework/backend/gtk/audio/SdlMixer.h"

#include "framework/backend/gtk/audio/LoadedLibrary.h"
#include "framework/backend/gtk/audio/Mp3Decoder.h"
#include "framework/core/Report.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace fw {

namespace {

struct SdlApi {
    decltype(&SDL_SetHintWithPriority) SetHintWithPriority;
    decltype(&SDL_LogSetOutputFunction) LogSetOutputFunction;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&SDL_ConvertAudio) ConvertAudio;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw;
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
        LoadedLibrary lib("libSDL2_mixer-2.0.so.0");
        static SdlApi loaded;
        lib.Bind(loaded.SetHintWithPriority, "SDL_SetHintWithPriority");
        lib.Bind(loaded.LogSetOutputFunction, "SDL_LogSetOutputFunction");
        lib.Bind(loaded.GetError, "SDL_GetError");
        lib.Bind(loaded.InitSubSystem, "SDL_InitSubSystem");
        lib.Bind(loaded.QuitSubSystem, "SDL_QuitSubSystem");
        lib.Bind(loaded.BuildAudioCVT, "SDL_BuildAudioCVT");
        lib.Bind(loaded.ConvertAudio, "SDL_ConvertAudio");
        lib.Bind(loaded.OpenAudio, "Mix_OpenAudio");
        lib.Bind(loaded.CloseAudio, "Mix_CloseAudio");
        lib.Bind(loaded.AllocateChannels, "Mix_AllocateChannels");
        lib.Bind(loaded.QuerySpec, "Mix_QuerySpec");
        lib.Bind(loaded.QuickLoadRaw, "Mix_QuickLoad_RAW");
        lib.Bind(loaded.FreeChunk, "Mix_FreeChunk");
        lib.Bind(loaded.PlayChannelTimed, "Mix_PlayChannelTimed");
        lib.Bind(loaded.HaltChannel, "Mix_HaltChannel");
        lib.Bind(loaded.Playing, "Mix_Playing");
        lib.Bind(loaded.GetChunk, "Mix_GetChunk");
        lib.Bind(loaded.ChannelFinished, "Mix_ChannelFinished");
        return lib.Complete() ? &loaded : nullptr;
    }();
    return api;
}

// A chunk as the mixer plays it, over samples it does not own: they stay in their own mapping and are given
// back to the system when the chunk is freed.
struct SdlChunk {
    Mix_Chunk* mix;
    SampleBuffer samples;
};

// Set once before the first Open; called by SDL's audio thread, or by the mixer's own halt.
std::function<void()> g_wake;

void ChannelFinished(int)
{
    if (g_wake)
        g_wake();
}

// The audio libraries have their say through their own hooks, which drop it: SDL's log, and ALSA's report
// of each card and configuration entry it fails to find (which a machine without a sound card would see at
// every first sound). Why a device could not be had comes back from SDL_GetError instead, and the program
// says it in its own words. Standard error itself is never touched: it belongs to the whole process.
void DropLog(void*, int, SDL_LogPriority, const char*) { }
extern "C" void DropAlsaError(const char*, int, const char*, int, const char*, ...) { }

void QuietLibraries()
{
    Sdl()->LogSetOutputFunction(DropLog, nullptr);
    // The same library SDL loads for its ALSA driver, when it is there: the handler stays with it.
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    int (*setHandler)(Handler) = nullptr;
    LoadedLibrary alsa("libasound.so.2");
    alsa.Bind(setHandler, "snd_lib_error_set_handler");
    if (alsa.Complete())
        setHandler(DropAlsaError);
}

// Whether the user chose SDL's silent driver: silence is then what was asked for, not a fault to tell.
bool SilenceChosen()
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::string(driver) == "dummy";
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
    if (OpenMixer())
        return true;
    Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

bool SdlMixer::Open()
{
    if (!Sdl())
        return false;
    if (!m_initialised) {
        QuietLibraries();
        m_initialised = InitialiseAndOpen();
        if (!m_initialised) {
            // No usable device (no sound server, no card, a driver named that does not exist): the silent
            // driver still runs the mixer in real time, so that sounds take their time. An alarm nobody will
            // hear is said, once.
            std::string why = Sdl()->GetError();
            Sdl()->SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            m_initialised = InitialiseAndOpen();
            if (m_initialised && !SilenceChosen())
                Report(
                    "no audio output (" + (why.empty() ? std::string("no device") : why) + "): the alarms are silent");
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

DecodedSound SdlMixer::Decode(const std::string& fileBytes)
{
    return DecodeMp3(fileBytes);
}

AudioMixer::Chunk SdlMixer::Convert(DecodedSound sound)
{
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (sound.samples.Empty() || Sdl()->QuerySpec(&rate, &format, &channels) == 0)
        return nullptr;
    SDL_AudioCVT cvt;
    int needed = Sdl()->BuildAudioCVT(
        &cvt, AUDIO_S16SYS, static_cast<Uint8>(sound.channels), sound.rate, format, static_cast<Uint8>(channels), rate);
    if (needed < 0)
        return nullptr;
    size_t length = sound.samples.Size();
    if (needed == 1) {
        // Converted in place, in room for the largest size the conversion passes through.
        auto multiple = static_cast<size_t>(cvt.len_mult);
        if (length > static_cast<size_t>(std::numeric_limits<int>::max()) / multiple
            || !sound.samples.Reserve(length * multiple))
            return nullptr;
        cvt.buf = sound.samples.Data();
        cvt.len = static_cast<int>(length);
        if (Sdl()->ConvertAudio(&cvt) != 0)
            return nullptr;
        sound.samples.Resize(static_cast<size_t>(cvt.len_cvt));
    }
    if (sound.samples.Size() > std::numeric_limits<Uint32>::max())
        return nullptr;
    Mix_Chunk* mix = Sdl()->QuickLoadRaw(sound.samples.Data(), static_cast<Uint32>(sound.samples.Size()));
    if (!mix)
        return nullptr;
    return new SdlChunk {mix, std::move(sound.samples)};
}

void SdlMixer::Free(Chunk chunk)
{
    auto* sdlChunk = static_cast<SdlChunk*>(chunk);
    Sdl()->FreeChunk(sdlChunk->mix);
    delete sdlChunk;
}

int SdlMixer::Play(Chunk chunk)
{
    Mix_Chunk* mixChunk = static_cast<SdlChunk*>(chunk)->mix;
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
    return chunk && channel >= 0 && channel < m_channels && Sdl()->Playing(channel)
        && Sdl()->GetChunk(channel) == static_cast<SdlChunk*>(chunk)->mix;
}

void SdlMixer::OnChannelEnd(std::function<void()> wake)
{
    g_wake = std::move(wake);
}

} // namespace fw
