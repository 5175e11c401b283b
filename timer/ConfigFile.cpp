#include "timer/Main.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Report.h"
#include "framework/io/FolderItem.h"
#include "framework/io/TextInputStream.h"
#include "framework/io/XmlDocument.h"
#include "framework/ui/Screen.h"
#include "shell/App.h"
#include "timer/ConfigFormat.h"

#include <optional>
#include <string>

namespace {

constexpr const char* kFileName = "Configurations.plist";
// An unusable file is renamed to this before anything is written over it.
constexpr const char* kKeptAsideSuffix = ".unreadable";
// The file this program writes is a few hundred bytes; one this big is not a settings file, and is not loaded.
constexpr size_t kMaxFileSize = size_t {1} << 20;

// A value element: its name and, for all but the Boolean entries, its one text.
struct ValueElement {
    std::string name;
    std::optional<std::string> text;
};

// Whether a window at (left, top) of the given minimum size would be reachable on some screen: its left
// edge keeps half the window on the screen, its top lies below the menu bar and keeps half the window above
// the bottom.
bool OnSomeScreen(fw::Integer left, fw::Integer top, int minWidth, int minHeight)
{
    const auto x = static_cast<double>(left);
    const auto y = static_cast<double>(top);
    for (int i = 0; i < fw::ScreenCount(); ++i) {
        fw::Ref<fw::ScreenInfo> s = fw::Screen(i);
        if (x > s->AvailableLeft() - minWidth / 2.0 && x < s->AvailableLeft() + s->AvailableWidth() - minWidth / 2.0
            && top > fw::Integer {s->AvailableTop()} + 18
            && y < s->AvailableTop() + s->AvailableHeight() - minHeight / 2.0)
            return true;
    }
    return false;
}

// Moves the file that could not be used out of the way, so that the next save cannot destroy it, and says
// so in one line.
void KeepAside(const fw::FolderItem& file, const std::string& reason)
{
    std::string kept;
    try {
        kept = "it is kept as " + file.MoveAside(kKeptAsideSuffix)->NativePath();
    } catch (const fw::IOException& error) {
        kept = "it could not be kept aside (" + std::string(error.what()) + ")";
    }
    fw::Report(
        "the settings file " + file.NativePath() + " cannot be used (" + reason + "); the defaults apply, and " + kept);
}

} // namespace

void Main::SubConfigWrite()
{
    // Without a support folder nothing is kept; start-up, or the support folder itself, has said why.
    fw::Ref<fw::FolderItem> folder = App().SupportFolder();
    if (folder.IsNil())
        return;
    fw::Ref<fw::FolderItem> file = folder->Child(kFileName);
    if (file.IsNil())
        return;

    fw::XmlDocument document;
    document.SetPreserveWhitespace(false);
    document.AppendChild(document.CreateComment("Ostrel Timer configuration file"));
    fw::Ref<fw::XmlNode> plist = document.AppendChild(document.CreateElement("plist"));
    plist->SetAttribute("version", App().LongVersion());
    fw::Ref<fw::XmlNode> dict = plist->AppendChild(document.CreateElement("dict"));

    // The integers are written in full decimal, so that any value read from a file reads back the same.
    auto integer = [](fw::Integer n) { return ValueElement {"integer", std::to_string(n)}; };
    auto boolean = [this](bool b) { return ValueElement {std::get<std::string>(Check(b)), std::nullopt}; };
    const std::pair<const char*, ValueElement> entries[] = {
        {"MainFrame", {"string", fw::Str(Left()) + " " + fw::Str(Top())}},
        {"LastHours", integer(SetHours)},
        {"LastMinutes", integer(SetMinutes)},
        {"LastSecondes", integer(SetSeconds)},
        {"ShowSeconds", boolean(ShowSeconds)},
        {"SoundSelect", integer(SoundSelect)},
        {"IsFloatingWindow", boolean(IsFloatingWindow)},
        {"ShowNews", integer(ShowNews)},
    };
    for (const auto& [key, value] : entries) {
        dict->AppendChild(document.CreateElement("key"))->AppendChild(document.CreateTextNode(key));
        fw::Ref<fw::XmlNode> element = dict->AppendChild(document.CreateElement(value.name));
        if (value.text)
            element->AppendChild(document.CreateTextNode(*value.text));
    }
    try {
        document.SaveXml(file);
    } catch (const fw::IOException& error) {
        fw::Report(std::string("the settings were not saved: ") + error.what());
    }
}

void Main::SubConfigRead()
{
    SoundSelect = 0;
    ShowNews = 0;
    ShowSeconds = true;

    fw::Ref<fw::FolderItem> file = App().AppPath.IsNil() ? nullptr : App().AppPath->Child(kFileName);
    if (!file.IsNil() && file->Exists()) {
        // A file that cannot be read whole leaves the defaults for what it did not give; the window opens all
        // the same.
        try {
            auto stream = fw::TextInputStream::Open(file);
            std::string contents = stream->ReadAll(kMaxFileSize);
            stream->Close();
            fw::XmlDocument document;
            document.SetPreserveWhitespace(false);
            document.LoadXml(contents);
            WalkConfigPairs(*document.DocumentElement(),
                [this](const std::string& name, const std::string& text) { ApplyConfigPair(*this, name, text); });
        } catch (const fw::NilObjectException&) {
            KeepAside(*file, "an entry has no value");
        } catch (const fw::RuntimeException& error) {
            KeepAside(*file, error.what());
        }

        if (OnSomeScreen(WinLeftMemo, WinTopMemo, MinWidth(), MinHeight())) {
            // The check keeps both within a screen, so they fit the window's coordinates.
            SetLeft(static_cast<int>(WinLeftMemo));
            SetTop(static_cast<int>(WinTopMemo));
        } else {
            WinLeftMemo = Left();
            WinTopMemo = Top();
        }
    }
    SubIsFloating(IsFloatingWindow);
    SubSoundSelect(SoundSelect);
}

Main::Variant Main::Check(const Variant& value)
{
    if (const bool* b = std::get_if<bool>(&value))
        return ConfigBooleanText(*b);
    if (const std::string* text = std::get_if<std::string>(&value))
        return ConfigTextIsTrue(*text);
    return {};
}
