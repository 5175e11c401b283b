/*
 * Decodes a list of PNG files on one background thread and hands each result, with an optional
 * copy scaled to its drawn size, to the first caller that asks for that path. A single
 * function-local Prefetch instance holds the thread, a started flag and the finished map under a
 * mutex. Start runs once; Take joins the thread before looking anything up, so results are read
 * only after decoding has ended, and removing the entry passes ownership of its surfaces to the
 * caller.
 */
#include "framework/gfx/PicturePrefetch.h"

#include "framework/gfx/Picture.h"

#include <cairo.h>

#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace fw {

namespace {

class Prefetch {
public:
    ~Prefetch()
    {
        // The thread must end before the map it fills is read, and surfaces never taken are
        // destroyed here.
        Wait();
        for (auto& entry : m_made) {
            cairo_surface_destroy(entry.second.image);
            if (entry.second.scaled)
                cairo_surface_destroy(entry.second.scaled);
        }
    }

    void Start(std::vector<PictureToPrefetch> pictures)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only the first call starts a thread; later lists are ignored.
        if (m_started)
            return;
        m_started = true;
        // The thread fills a local map and stores it only at the end, so nothing is shared while
        // it decodes.
        m_thread = std::thread([this, pictures = std::move(pictures)] {
            std::map<std::string, PrefetchedPicture> made;
            for (const PictureToPrefetch& picture : pictures) {
                PrefetchedPicture result;
                result.image = Picture::DecodePng(picture.path);
                if (!result.image)
                    continue;
                int width = cairo_image_surface_get_width(result.image);
                int height = cairo_image_surface_get_height(result.image);
                // A scaled copy is made only for a positive drawn size that differs from the
                // image's own, e.g. 800x600 drawn at 200x150.
                if (picture.drawnWidth > 0 && picture.drawnHeight > 0
                    && (picture.drawnWidth != width || picture.drawnHeight != height)) {
                    result.scaled = Picture::ScaleSurface(
                        result.image, 0, 0, width, height, picture.drawnWidth, picture.drawnHeight);
                    result.scale = {picture.drawnWidth, picture.drawnHeight};
                }
                made.emplace(picture.path, result);
            }
            // Read by Take only once the thread has been joined.
            m_made = std::move(made);
        });
    }

    PrefetchedPicture Take(const std::string& path)
    {
        // Joining first means a path asked for while decoding runs waits for the whole list.
        Wait();
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_made.find(path);
        if (it == m_made.end())
            return {};
        PrefetchedPicture result = it->second;
        // Erasing hands the surfaces to the caller, so a second Take of the same path returns an
        // empty result.
        m_made.erase(it);
        return result;
    }

private:
    void Wait()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // joinable guards against joining twice, or joining when no thread was ever started.
        if (m_thread.joinable())
            m_thread.join();
    }

    std::mutex m_mutex;
    std::thread m_thread;
    bool m_started = false;
    std::map<std::string, PrefetchedPicture> m_made;
};

Prefetch& Instance()
{
    static Prefetch prefetch;
    return prefetch;
}

} // namespace

void PrefetchPictures(std::vector<PictureToPrefetch> pictures)
{
    Instance().Start(std::move(pictures));
}

PrefetchedPicture TakePrefetchedPicture(const std::string& path)
{
    return Instance().Take(path);
}

} // namespace fw
