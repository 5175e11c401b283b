/*
 * Reads and writes the text forms of the configuration document: Boolean text both ways, the text
 * of a value element, and the conversion of a value text to a drum offset or a whole number.
 * WalkConfigPairs finds each key, reads the element after it with ConfigValueText and hands the
 * name and text to its callback, which ApplyConfigPair can serve.
 */
#include "timer/ConfigFormat.h"

#include "framework/io/XmlDocument.h"

std::string ConfigBooleanText(bool value)
{
    return value ? "true" : "false";
}

bool ConfigTextIsTrue(const std::string& text)
{
    // Only the word is case-folded, so "01" or " 1" read as false.
    return text == "1" || fw::Lowercase(text) == "true";
}

std::string ConfigValueText(const fw::XmlNode& value)
{
    const fw::Integer count = value.ChildCount();
    if (count == 0)
        return value.Name() == "string" ? std::string() : value.Name();
    if (count == 1) {
        fw::Ref<fw::XmlNode> child = value.Child(0);
        return child->ChildCount() == 1 ? child->Child(0)->Value() : child->Value();
    }
    std::string joined;
    for (fw::Integer i = 0; i < count; ++i) {
        if (!joined.empty())
            joined += ",";
        // Values "4" and "5" give "4,5"; an empty first value adds no comma, so "" then "a" gives
        // "a".
        joined += value.Child(i)->FirstChild()->Value();
    }
    return joined;
}

void WalkConfigPairs(
    const fw::XmlNode& root, const std::function<void(const std::string& name, const std::string& text)>& apply)
{
    for (fw::Integer r = 0; r < root.ChildCount(); ++r) {
        fw::Ref<fw::XmlNode> parent = root.Child(r);
        const fw::Integer count = parent->ChildCount();
        for (fw::Integer k = 0; k < count; ++k) {
            fw::Ref<fw::XmlNode> key = parent->Child(k);
            if (key->Name() != "key" || key->ChildCount() == 0)
                continue;
            const std::string name = key->FirstChild()->Value();
            // The key's next sibling is the parent's next child, Nil after the last one. Taking it by index
            // keeps the walk linear in the size of the document.
            apply(name, ConfigValueText(*parent->Child(k + 1)));
        }
    }
}

fw::Integer ConfigDrumOffset(const std::string& text)
{
    // Text "2" gives 2 × 24 − 12 = 36, which ValueOf in the drums reads back as (36 + 12) / 24 =
    // 2.
    return fw::ToInteger(fw::Val(text) * 24 - 12);
}

fw::Integer ConfigInteger(const std::string& text)
{
    return fw::ToInteger(fw::Val(text));
}
