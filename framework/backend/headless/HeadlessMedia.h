#pragma once

#include "framework/core/Ref.h"
#include "framework/gfx/Picture.h"
#include "framework/io/Script.h"
#include "framework/io/ShowURL.h"
#include "framework/media/DockItem.h"
#include "framework/media/Sound.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

class HeadlessVoice;

// Sound, web links, the bundle script and the Dock tile without a desktop: the media services of the
// headless platform (HeadlessBackend). It records what the program did for tests and the scenario driver:
// - sounds play in the time of the clock in force (the virtual clock under the headless backend) for the
//   length their MP3 frames give, and the names of the files now playing can be read;
// - web addresses are recorded, not opened;
// - bundle script runs are counted, not performed, and give the empty text;
// - the last tile shown is kept (a copy) with the strings drawn on it.
class HeadlessMedia final : public SoundPlayer, public UrlOpener, public ScriptRunner, public DockPresenter {
public:
    static HeadlessMedia& Instance();

    std::unique_ptr<SoundVoice> Load(const std::string& path) override;
    void Open(const std::string& url) override;
    std::string Run(const std::string& path, const std::vector<std::string>& arguments) override;
    void PresentDockTile(const Picture& tile, const std::vector<std::string>& texts) override;

    // The file names (without folder) of the sounds playing now, in the order they were started.
    std::vector<std::string> PlayingSounds() const;
    // The addresses opened since the last call, oldest first.
    std::vector<std::string> TakeOpenedUrls();
    // How many times a bundle script has run.
    int ScriptRuns() const { return m_scriptRuns; }
    // The tile as last shown, Nil before the first UpdateNow; and the strings drawn on it then.
    Ref<Picture> DockTile() const { return m_dockTile; }
    const std::vector<std::string>& DockTexts() const { return m_dockTexts; }
    int DockUpdates() const { return m_dockUpdates; }

    // Forgets what was recorded (a new run in the same process). Sounds keep playing.
    void Reset();

    // For HeadlessVoice.
    void Register(HeadlessVoice* voice);
    void Unregister(HeadlessVoice* voice);

private:
    HeadlessMedia() = default;

    std::vector<HeadlessVoice*> m_voices;
    std::vector<std::string> m_urls;
    int m_scriptRuns = 0;
    Ref<Picture> m_dockTile;
    std::vector<std::string> m_dockTexts;
    int m_dockUpdates = 0;
};

// A sound that plays in the clock's time: playing from Play until its length has passed or Stop.
class HeadlessVoice final : public SoundVoice {
public:
    HeadlessVoice(std::string name, int64_t lengthMicros);
    ~HeadlessVoice() override;
    HeadlessVoice(const HeadlessVoice&) = delete;
    HeadlessVoice& operator=(const HeadlessVoice&) = delete;

    void Play() override;
    void Stop() override { m_started = false; }
    bool IsPlaying() const override;

    const std::string& Name() const { return m_name; }
    int64_t LengthMicros() const { return m_lengthMicros; }
    int64_t StartMicros() const { return m_startMicros; }

private:
    std::string m_name;
    int64_t m_lengthMicros;
    bool m_started = false;
    int64_t m_startMicros = 0;
    uint64_t m_startOrder = 0;
    friend class HeadlessMedia;
};

} // namespace fw
