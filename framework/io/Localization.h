#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// The text of a localized constant: `key` looked up in the bundle's catalogue of the language, else the
// French default the program gives. `language` "" means the user's language.
//
// Catalogues are Resources/Localizations/<language>.xml in the bundle:
//     <catalogue language="en"><text key="Main.Cons_Hours">Hours</text></catalogue>
// Element texts are taken exactly as written, spaces and line breaks included. The language is the
// first of its variants (de_CH.UTF-8, de_CH, de.UTF-8, de) that has a catalogue, or French, whose texts
// are the defaults; a key missing from that catalogue gives the default too. Catalogues are read once.
std::string GetLocalizedString(
    const std::string& key, const std::string& frenchDefault, const std::string& language = "");

// The user's languages, most preferred first, as the environment gives them (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), with the less specific variants of each; or those of the override.
std::vector<std::string> UserLanguages();
// For harnesses: the user's language is this one until the override is cleared.
void OverrideUserLanguage(const std::string& language);
void ClearUserLanguageOverride();

// The entries of a catalogue's text; nullopt when it is not a catalogue. Of two entries with one key the
// first counts.
std::optional<std::map<std::string, std::string>> ParseCatalogue(const std::string& text);

} // namespace fw
