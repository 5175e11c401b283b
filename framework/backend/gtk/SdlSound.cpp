#include "framework/backend/gtk/SdlSound.h"

#include "framework/backend/gtk/AudioWorker.h"
#include "framework/backend/gtk/SdlMixer.h"
#include "framework/core/Exceptions.h"
#include "framework/core/ResourceLimits.h"
#include "framework/io/FolderItem.h"
#include "framework/io/TextInputStream.h"
#include "framework/media/Mp3.h"

#include <optional>

namespace fw {

namespace {

// The whole file, or nothing when it cannot be read or is larger than a resource may be.
std::optional<std::string> ReadWhole(const std::string& path)
{
    try {
        return TextInputStream::Open(Ref<FolderItem>::Make(path))->ReadAll(static_cast<size_t>(kMaxResourceBytes));
    } catch (const RuntimeException&) {
        return std::nullopt;
    }
}

class SdlVoice final : public SoundVoice {
public:
    SdlVoice(std::shared_ptr<AudioWorker> worker, std::shared_ptr<AudioVoice> voice)
        : m_worker(std::move(worker))
        , m_voice(std::move(voice))
    {
    }
    ~SdlVoice() override { m_worker->Remove(m_voice); }
    SdlVoice(const SdlVoice&) = delete;
    SdlVoice& operator=(const SdlVoice&) = delete;

    void Play() override { m_worker->Play(m_voice); }
    void Stop() override { m_worker->Stop(m_voice); }
    bool IsPlaying() const override { return m_voice->IsPlaying(); }

private:
    std::shared_ptr<AudioWorker> m_worker;
    std::shared_ptr<AudioVoice> m_voice;
};

} // namespace

SdlSoundPlayer::SdlSoundPlayer() = default;
SdlSoundPlayer::~SdlSoundPlayer() = default;

std::unique_ptr<SoundVoice> SdlSoundPlayer::Load(const std::string& path)
{
    std::optional<std::string> bytes = ReadWhole(path);
    if (!bytes)
        return nullptr;
    // The frame headers tell a sound from anything else here, without the audio system, and give its length.
    std::optional<int64_t> length = Mp3DurationMicros(*bytes);
    if (!length)
        return nullptr;
    if (!m_worker)
        m_worker = std::make_shared<AudioWorker>(std::make_unique<SdlMixer>());
    return std::make_unique<SdlVoice>(m_worker, m_worker->Add(path, std::move(*bytes), *length));
}

} // namespace fw
