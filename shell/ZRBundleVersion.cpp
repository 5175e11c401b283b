#include "shell/ZRBundleVersion.h"

#include "framework/core/Text.h"
#include "framework/io/FolderItem.h"
#include "framework/io/TextInputStream.h"
#include "shell/App.h"

using namespace fw;

ZRBundleVersion::ZRBundleVersion()
{
    // The executable lies in <bundle>/bin, so its grandparent is the bundle root that holds Info.plist.
    auto contents = App().ExecutableFile()->Parent()->Parent();
    if (contents) {
        auto plist = contents->Child("Info.plist");
        if (plist && plist->Exists()) {
            auto stream = TextInputStream::Open(plist);
            std::string text = stream->ReadAll();
            stream->Close();
            Scan(text);
        }
    }
    Finish();
}

ZRBundleVersion ZRBundleVersion::FromText(const std::string& plistText)
{
    ZRBundleVersion version {Empty {}};
    version.Scan(plistText);
    version.Finish();
    return version;
}

void ZRBundleVersion::Scan(const std::string& text)
{
    // The text is split at "<key>" once: asking for field i of the whole text at every key would make a
    // large property list cost quadratic time. The text before the first tag is not a key.
    const std::string tag = "<key>";
    size_t pos = text.find(tag);
    while (pos != std::string::npos) {
        size_t start = pos + tag.size();
        pos = text.find(tag, start);
        std::string part = text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
        std::string key = NthField(part, "</key>", 1);
        std::string value = NthField(NthField(part, "<string>", 2), "</string>", 1);
        if (key == "CFBundleVersion") {
            Integer n = CountFields(value, ".");
            if (n == 5 || n == 4) {
                ShortVersion = Trim(NthField(value, ".", 1) + "." + NthField(value, ".", 2));
                if (Val(NthField(value, ".", 3)) > 0)
                    ShortVersion += "." + Trim(NthField(value, ".", 3));
                NonRelease = Trim(NthField(value, ".", n));
            } else {
                NonRelease = Trim(value);
            }
        }
        if (key == "CFBundleShortVersionString" && !value.empty() && ShortVersion.empty())
            ShortVersion = Trim(value);
    }
}

void ZRBundleVersion::Finish()
{
    if (!ShortVersion.empty())
        FullVersion = ShortVersion + " (" + NonRelease + ")";
    if (ShortVersion.empty() && FullVersion.empty() && !NonRelease.empty()) {
        ShortVersion = NthField(NonRelease, ".", 1) + "." + NthField(NonRelease, ".", 2);
        FullVersion = NonRelease;
    }
}
