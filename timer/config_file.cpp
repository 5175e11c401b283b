#include "timer/Main.h"

#include "framework/io/FolderItem.h"
#include "framework/io/XmlDocument.h"
#include "framework/ui/Screen.h"
#include "shell/App.h"
#include "timer/config_format.h"

#include <optional>
#include <string>

namespace {

constexpr const char* kFileName = "Configurations.plist";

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
    const double x = static_cast<double>(left);
    const double y = static_cast<double>(top);
    for (int i = 0; i < fw::ScreenCount(); ++i) {
        fw::Ref<fw::ScreenInfo> s = fw::Screen(i);
        if (x > s->AvailableLeft() - minWidth / 2.0 && x < s->AvailableLeft() + s->AvailableWidth() - minWidth / 2.0
            && top > fw::Integer {s->AvailableTop()} + 18
            && y < s->AvailableTop() + s->AvailableHeight() - minHeight / 2.0)
            return true;
    }
    return false;
}

} // namespace

void Main::SubConfigWrite()
{
    fw::Ref<fw::FolderItem> file = App().AppPath->Child(kFileName);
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
    document.SaveXml(file);
}

void Main::SubConfigRead()
{
    SoundSelect = 0;
    ShowNews = 0;
    ShowSeconds = true;

    fw::Ref<fw::FolderItem> file = App().AppPath->Child(kFileName);
    if (!file.IsNil() && file->Exists()) {
        fw::XmlDocument document;
        document.SetPreserveWhitespace(false);
        document.LoadXml(file);
        WalkConfigPairs(*document.DocumentElement(),
            [this](const std::string& name, const std::string& text) { ApplyConfigPair(*this, name, text); });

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
