/*
 * Finds the running executable through /proc/self/exe, or a harness override, and takes its
 * grandparent as the bundle root, which holds Info.plist and the Resources folder. Pictures are
 * opened by name from Resources. The icon name is read from the CFBundleIconFile key of
 * Info.plist. Prefetch requests are turned into native paths before the picture prefetcher gets
 * them. A Nil step in the walk up from the executable raises NilObjectException, which each
 * picture function catches and turns into Nil.
 */
#include "framework/io/Bundle.h"

#include "framework/gfx/Picture.h"
#include "framework/gfx/PicturePrefetch.h"

#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fw {

namespace {

// When set, /proc/self/exe is not read at all.
std::optional<std::string> g_executableOverride;

std::optional<std::string> ProcessExecutable()
{
    std::vector<char> buffer(4096);
    // readlink does not add a terminator and cuts a long target without saying so, so a result
    // that fills the buffer counts as possibly cut. The buffer is then doubled (4096 becomes 8192)
    // until the length comes back smaller than the buffer.
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return std::nullopt;
        if (static_cast<size_t>(n) < buffer.size()) {
            std::string path(buffer.data(), static_cast<size_t>(n));
            // An executable replaced on disk while running (an upgrade) still names its bundle.
            const std::string deleted = " (deleted)";
            if (path.size() > deleted.size()
                && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
                path.resize(path.size() - deleted.size());
            return path;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

Ref<FolderItem> ExecutableFile()
{
    std::optional<std::string> path = g_executableOverride ? g_executableOverride : ProcessExecutable();
    // An empty or relative path is refused; FolderItem would resolve a relative one against the
    // working directory, not against the bundle.
    if (!path || path->empty() || (*path)[0] != '/')
        return nullptr;
    return Ref<FolderItem>::Make(*path);
}

void OverrideExecutableFile(const std::string& path)
{
    g_executableOverride = path;
}

void ClearExecutableFileOverride()
{
    g_executableOverride.reset();
}

Ref<FolderItem> BundleResources()
{
    // Example: /opt/app/bin/prog gives /opt/app/bin, then /opt/app, then /opt/app/Resources.
    return ExecutableFile()->Parent()->Parent()->Child("Resources");
}

Ref<Picture> OpenPictureFromApp(const std::string& fileName)
{
    try {
        Ref<FolderItem> resources = BundleResources();
        if (!resources)
            return nullptr;
        Ref<FolderItem> file = resources->Child(fileName);
        if (!file)
            return nullptr;
        return Picture::Open(file->NativePath());
    } catch (const NilObjectException&) {
        return nullptr;
    }
}

Ref<Picture> ApplicationIcon()
{
    // A version record is a page of text; anything far larger is not one.
    constexpr off_t kMaxInfoSize = 1 << 20;
    try {
        Ref<FolderItem> info = ExecutableFile()->Parent()->Parent()->Child("Info.plist");
        struct stat status;
        // stat follows a link. Folders, pipes and devices are refused before pugixml reads
        // anything, and the size check keeps the parse to 1 MiB.
        if (!info || stat(info->NativePath().c_str(), &status) != 0 || !S_ISREG(status.st_mode)
            || status.st_size > kMaxInfoSize)
            return nullptr;
        pugi::xml_document document;
        if (!document.load_file(info->NativePath().c_str()))
            return nullptr;
        // Only key elements directly under plist/dict are looked at, and the first
        // CFBundleIconFile key decides, because the loop returns on it.
        for (pugi::xml_node key : document.child("plist").child("dict").children("key")) {
            if (std::string(key.text().get()) != "CFBundleIconFile")
                continue;
            pugi::xml_node value = key.next_sibling();
            std::string name = std::string(value.name()) == "string" ? value.text().get() : "";
            // A name holding a slash could reach outside Resources, so the bundle then has no
            // icon.
            if (name.empty() || name.find('/') != std::string::npos)
                return nullptr;
            // Example: "icon" becomes "icon.png"; "icon.svg" is kept as written.
            if (name.find('.') == std::string::npos)
                name += ".png";
            return OpenPictureFromApp(name);
        }
    } catch (const NilObjectException&) {
    }
    return nullptr;
}

void PrefetchAppPictures(const std::vector<AppPictureToPrefetch>& pictures)
{
    std::vector<PictureToPrefetch> files;
    try {
        Ref<FolderItem> resources = BundleResources();
        if (!resources)
            return;
        // Names that Child refuses (empty, ".", "..", or holding a slash) are left out of the
        // list.
        for (const AppPictureToPrefetch& picture : pictures)
            if (Ref<FolderItem> file = resources->Child(picture.fileName))
                files.push_back({file->NativePath(), picture.drawnWidth, picture.drawnHeight});
    } catch (const NilObjectException&) {
        return;
    }
    // Called outside the try, even when the list is empty.
    PrefetchPictures(std::move(files));
}

} // namespace fw
