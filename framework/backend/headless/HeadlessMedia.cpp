/*
 * Implements the recording media services as one process-wide object. Loading a sound only reads
 * its length. Each HeadlessVoice registers itself on construction and unregisters on destruction,
 * so PlayingSounds can ask every live voice whether the current clock lies inside its play span.
 * Opened addresses, script runs and the Dock tile are stored for tests to read; Reset clears them
 * but leaves voices registered.
 */
#include "framework/backend/headless/HeadlessMedia.h"

#include "framework/core/Clock.h"
#include "framework/core/Report.h"
#include "framework/io/FolderItem.h"
#include "framework/io/SoundFile.h"

#include <cairo.h>

#include <algorithm>

namespace fw {

namespace {
// Shared by all voices, so start orders rise across every Play in the process and sorting by them
// gives the order in which sounds were started.
uint64_t g_startCounter = 0;
}

HeadlessMedia& HeadlessMedia::Instance()
{
    // A function-local static: every backend made in the process uses the same object, so its
    // records carry over from one backend to the next until Reset.
    static HeadlessMedia media;
    return media;
}

std::unique_ptr<SoundVoice> HeadlessMedia::Load(const std::string& path)
{
    SoundFile file = ReadSoundFile(path);
    // An unreadable file is reported and gives no voice; the caller gets nullptr.
    if (!file.problem.empty()) {
        Report("sound " + path + ": " + file.problem);
        return nullptr;
    }
    // Only the file name and length are kept; no audio is decoded.
    return std::make_unique<HeadlessVoice>(Ref<FolderItem>::Make(path)->Name(), file.lengthMicros);
}

void HeadlessMedia::Open(const std::string& url)
{
    m_urls.push_back(url);
}

std::string HeadlessMedia::Run(const std::string& path, const std::vector<std::string>& arguments)
{
    (void)path, (void)arguments;
    ++m_scriptRuns;
    return {};
}

void HeadlessMedia::PresentDockTile(const Picture& tile, const std::vector<std::string>& texts)
{
    // The copy is remade only when the size changes; otherwise the old tile's pixels are
    // overwritten.
    if (!m_dockTile || m_dockTile->Width() != tile.Width() || m_dockTile->Height() != tile.Height())
        m_dockTile = Ref<Picture>::Make(tile.Width(), tile.Height());
    // The source is flushed so that pending drawing reaches its pixels, and SOURCE replaces the
    // copy's pixels, alpha included, instead of blending over the old tile.
    cairo_surface_flush(tile.Surface());
    cairo_t* cr = cairo_create(m_dockTile->Surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, tile.Surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(m_dockTile->Surface());
    m_dockTexts = texts;
    ++m_dockUpdates;
}

std::vector<std::string> HeadlessMedia::PlayingSounds() const
{
    std::vector<const HeadlessVoice*> playing;
    for (const HeadlessVoice* voice : m_voices) {
        if (voice->IsPlaying())
            playing.push_back(voice);
    }
    // m_voices is in registration order, not start order, so it is sorted; a voice played again
    // gets a new, larger order.
    std::sort(playing.begin(), playing.end(),
        [](const HeadlessVoice* a, const HeadlessVoice* b) { return a->m_startOrder < b->m_startOrder; });
    std::vector<std::string> names;
    names.reserve(playing.size());
    for (const HeadlessVoice* voice : playing)
        names.push_back(voice->Name());
    return names;
}

std::vector<std::string> HeadlessMedia::TakeOpenedUrls()
{
    std::vector<std::string> urls;
    // Swapping hands over the list and leaves it empty, so each address is returned only once.
    urls.swap(m_urls);
    return urls;
}

void HeadlessMedia::Reset()
{
    m_urls.clear();
    m_scriptRuns = 0;
    m_dockTile = nullptr;
    m_dockTexts.clear();
    m_dockUpdates = 0;
}

void HeadlessMedia::Register(HeadlessVoice* voice)
{
    m_voices.push_back(voice);
}

void HeadlessMedia::Unregister(HeadlessVoice* voice)
{
    m_voices.erase(std::remove(m_voices.begin(), m_voices.end(), voice), m_voices.end());
}

HeadlessVoice::HeadlessVoice(std::string name, int64_t lengthMicros)
    : m_name(std::move(name))
    , m_lengthMicros(lengthMicros)
{
    HeadlessMedia::Instance().Register(this);
}

HeadlessVoice::~HeadlessVoice()
{
    HeadlessMedia::Instance().Unregister(this);
}

void HeadlessVoice::Play()
{
    m_started = true;
    // Playing again restarts the span from now.
    m_startMicros = CurrentClock().MonotonicMicros();
    m_startOrder = ++g_startCounter;
}

bool HeadlessVoice::IsPlaying() const
{
    // A clock that starts again (a new run in the same process) lies before the start: not playing.
    int64_t now = CurrentClock().MonotonicMicros();
    // Example: a voice of length 3000000 µs started at 10000000 is playing from 10000000 up to,
    // but not including, 13000000.
    return m_started && now >= m_startMicros && now - m_startMicros < m_lengthMicros;
}

} // namespace fw
