// Property rows of the application object.

#include "framework/io/FolderItem.h"
#include "shell/App.h"
#include "tests/driver/Protocol.h"

namespace driver {

namespace {

// A text of the version record; Nil when the record is Nil.
Value VersionText(std::string ZRBundleVersion::*text)
{
    fw::Ref<ZRBundleVersion> version = App().ZRVersion;
    if (version.IsNil())
        return {};
    return {(*version).*text};
}

const Rows rows([] {
    AppProperties()
        .Add("AppPath",
            [] {
                fw::Ref<fw::FolderItem> path = App().AppPath;
                return path.IsNil() ? Value() : Value(path->NativePath());
            })
        .Add("FullVersion", [] { return VersionText(&ZRBundleVersion::FullVersion); })
        .Add("ShortVersion", [] { return VersionText(&ZRBundleVersion::ShortVersion); })
        .Add("NonRelease", [] { return VersionText(&ZRBundleVersion::NonRelease); });
});

} // namespace

} // namespace driver
