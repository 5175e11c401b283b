#include "framework/io/SpecialFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

namespace fw::SpecialFolder {

namespace {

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
    std::optional<std::string> path = AbsoluteVariable("XDG_CONFIG_HOME");
    if (!path) {
        std::optional<std::string> home = AbsoluteVariable("HOME");
        if (!home)
            return nullptr;
        path = *home + "/.config";
    }
    auto folder = Ref<FolderItem>::Make(*path);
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
