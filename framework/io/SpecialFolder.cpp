/*
 * Decides the application data folder. A harness override comes first, then XDG_CONFIG_HOME when
 * absolute, then HOME/.config. A relative value counts as unset. Missing folders are made private
 * to the user.
 */
#include "framework/io/SpecialFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

namespace fw::SpecialFolder {

namespace {

// Nil is a state of its own, so that a harness can make the folder absent.
enum class Override { None, Folder, Nil };
Override g_override = Override::None;
std::string g_overrideFolder;

std::optional<std::string> AbsoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return std::nullopt;
    return std::string(value);
}

// Makes the folder and any missing folder above it, each private to the user.
void MakeFolders(const std::string& path)
{
    // Example: "/a/b/c" runs mkdir on "/a", then "/a/b", then "/a/b/c". Errors are ignored, and
    // folders already there keep their permissions.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    mkdir(path.c_str(), 0700);
}

} // namespace

Ref<FolderItem> ApplicationData()
{
    switch (g_override) {
    case Override::Folder:
        return Ref<FolderItem>::Make(g_overrideFolder);
    case Override::Nil:
        return nullptr;
    case Override::None:
        break;
    }
    if (std::optional<std::string> path = AbsoluteVariable("XDG_CONFIG_HOME")) {
        auto folder = Ref<FolderItem>::Make(*path);
        if (!folder->Exists())
            MakeFolders(folder->NativePath());
        return folder;
    }
    // The home folder itself is never made: a missing one is an account without a home (HOME=/nonexistent).
    std::optional<std::string> home = AbsoluteVariable("HOME");
    if (!home)
        return nullptr;
    // The folder is returned even if mkdir failed.
    auto folder = Ref<FolderItem>::Make(*home + "/.config");
    if (!folder->Exists())
        mkdir(folder->NativePath().c_str(), 0700);
    return folder;
}

void OverrideApplicationData(const std::string& folder)
{
    g_override = Override::Folder;
    g_overrideFolder = folder;
}

void OverrideApplicationDataAsNil()
{
    g_override = Override::Nil;
    g_overrideFolder.clear();
}

void ClearApplicationDataOverride()
{
    g_override = Override::None;
    g_overrideFolder.clear();
}

} // namespace fw::SpecialFolder
