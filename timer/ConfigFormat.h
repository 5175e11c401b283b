#pragma once

#include "framework/core/Text.h"

#include <functional>
#include <string>

namespace fw {
class XmlNode;
}

// The rules of the configuration document that need no window: how a key finds its value, how a value
// element gives its text, and how each known key turns its text into a setting. Main reads its file with
// them, and the fuzz target feeds them any document.

// "true" or "false".
std::string ConfigBooleanText(bool value);
// True for "1" and for "true" in any letter case; False for every other text.
bool ConfigTextIsTrue(const std::string& text);

// The text of the node that follows a key: without children its own name ("" for an element named
// "string"); with one child that child's only child's text, or the child's own text; with several children
// the texts of their first children joined by ",", a comma only after a non-empty start. NilObjectException
// when one of several children has no child.
std::string ConfigValueText(const fw::XmlNode& value);

// Hands each key of the document to `apply` with its value text, in document order. Keys are the elements
// named "key" with at least one child among the grandchildren of `root`; the key's name is its first child's
// text and its value is the sibling that follows it, whatever it is. A key that is the last child of its
// parent raises NilObjectException, which ends the walk with the pairs before it applied.
void WalkConfigPairs(
    const fw::XmlNode& root, const std::function<void(const std::string& name, const std::string& text)>& apply);

// The drum offset that reads back as the saved value: 24 pixels per step, 12 short of the grid.
fw::Integer ConfigDrumOffset(const std::string& text);
// The whole number the text spells, cut toward zero.
fw::Integer ConfigInteger(const std::string& text);

// Applies one pair to the settings, by the key's name: Main, or anything with members of the same names.
// A name that is none of the eight keys is ignored; no value is range-checked.
template <class Settings> void ApplyConfigPair(Settings& s, const std::string& name, const std::string& text)
{
    if (name == "MainFrame") {
        s.WinLeftMemo = ConfigInteger(fw::NthField(text, " ", 1));
        s.WinTopMemo = ConfigInteger(fw::NthField(text, " ", 2));
    } else if (name == "LastHours") {
        s.HoursScroll = ConfigDrumOffset(text);
    } else if (name == "LastMinutes") {
        s.MinutesScroll = ConfigDrumOffset(text);
    } else if (name == "LastSecondes") {
        s.SecondsScroll = ConfigDrumOffset(text);
    } else if (name == "SoundSelect") {
        s.SoundSelect = ConfigInteger(text);
    } else if (name == "ShowSeconds") {
        s.ShowSeconds = ConfigTextIsTrue(text);
    } else if (name == "IsFloatingWindow") {
        s.IsFloatingWindow = ConfigTextIsTrue(text);
    } else if (name == "ShowNews") {
        s.ShowNews = ConfigInteger(text);
    }
}
