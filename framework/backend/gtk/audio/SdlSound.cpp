/*
 * Gives the program voices that forward each call to one shared AudioWorker, made with an SdlMixer
 * at the first Load. Each voice holds the worker too, so the worker outlives the player while any
 * voice remains.
 */
#include "framework/backend/gtk/audio/SdlSound.h"

#include "framework/backend/gtk/audio/AudioWorker.h"
#include "framework/backend/gtk/audio/SdlMixer.h"

namespace fw {

namespace {

class SdlVoice final : public SoundVoice {
public:
    SdlVoice(std::shared_ptr<AudioWorker> worker, std::shared_ptr<AudioVoice> voice)
        : m_worker(std::move(worker))
        , m_voice(std::move(voice))
    {
    }
    // Dropping the voice removes it from the worker, which this member keeps alive.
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
    if (!m_worker)
        m_worker = std::make_shared<AudioWorker>(std::make_unique<SdlMixer>());
    return std::make_unique<SdlVoice>(m_worker, m_worker->Add(path));
}

} // namespace fw
