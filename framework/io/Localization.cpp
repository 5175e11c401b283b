/*
 * Finds localized text by going through the user's language variants, or those of a requested
 * language, in order. The walk stops with the French default at fr, C or POSIX, and otherwise
 * takes the first language with a Resources/Localizations/<language>.xml catalogue. Catalogues are
 * parsed from XML and cached by path for the life of the process, failures included, so each file
 * is read at most once.
 */
#include "framework/io/Localization.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Report.h"
#include "framework/core/ResourceLimits.h"
#include "framework/io/Bundle.h"
#include "framework/io/TextInputStream.h"

#include <glib.h>
#include <pugixml.hpp>

#include <unordered_map>

namespace fw {

namespace {

std::optional<std::string> g_languageOverride;

using Catalogue = std::map<std::string, std::string>;

// Keyed by the catalogue's path, so that another bundle never sees the texts of the first. A file that is
// missing or not a catalogue is remembered as such.
std::unordered_map<std::string, std::optional<Catalogue>>& Cache()
{
    // Never emptied, so a catalogue changed on disk is not read again.
    static std::unordered_map<std::string, std::optional<Catalogue>> cache;
    return cache;
}

std::vector<std::string> Variants(const std::string& language)
{
    std::vector<std::string> variants;
    // glib returns a NULL-terminated list that g_strfreev frees. Example: "de_CH.UTF-8" gives
    // de_CH.UTF-8, de_CH, de.UTF-8, de.
    gchar** list = g_get_locale_variants(language.c_str());
    for (gchar** item = list; *item; ++item)
        variants.emplace_back(*item);
    g_strfreev(list);
    return variants;
}

// A language name becomes part of a file name: only plain locale names qualify.
bool IsSafeLanguageName(const std::string& language)
{
    // A leading dot is refused; other characters are limited to letters, digits, "_", "-", "." and
    // "@".
    if (language.empty() || language[0] == '.')
        return false;
    for (char c : language) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
            || c == '.' || c == '@';
        if (!plain)
            return false;
    }
    return true;
}

const std::optional<Catalogue>& CatalogueAt(const std::string& path, const Ref<FolderItem>& file)
{
    auto& cache = Cache();
    auto found = cache.find(path);
    if (found != cache.end())
        return found->second;
    std::optional<Catalogue> catalogue;
    // Size is checked only for an existing file. A non-empty answer means the file is too large
    // and leaves the catalogue absent.
    std::string oversize = file->Exists() ? ResourceOversize(path) : std::string();
    if (!oversize.empty()) {
        Report("translations " + path + ": " + oversize + ", not read");
    } else if (file->Exists()) {
        try {
            auto stream = TextInputStream::Open(file);
            catalogue = ParseCatalogue(stream->ReadAll());
        } catch (const RuntimeException&) {
            // A file that cannot be opened or read is cached as absent, just like one that
            // ParseCatalogue rejects.
            catalogue.reset();
        }
    }
    // References to unordered_map elements survive rehashing, so the returned reference stays
    // valid as the cache grows.
    return cache.emplace(path, std::move(catalogue)).first->second;
}

// The catalogue of the first language with one; nullptr when that language is French or none has one.
const Catalogue* CatalogueFor(const std::vector<std::string>& languages)
{
    Ref<FolderItem> folder;
    try {
        Ref<FolderItem> resources = BundleResources();
        folder = resources ? resources->Child("Localizations") : nullptr;
    } catch (const NilObjectException&) {
        return nullptr;
    }
    for (const std::string& language : languages) {
        // French texts are the defaults, so fr ahead of a language with a catalogue still gives
        // the defaults. glib's list ends with "C", so a walk that finds no catalogue stops here.
        if (language == "fr" || language == "C" || language == "POSIX")
            return nullptr;
        // Even without a folder the loop goes on, so that fr, C or POSIX can still end it.
        if (!folder || !IsSafeLanguageName(language))
            continue;
        Ref<FolderItem> file = folder->Child(language + ".xml");
        if (!file)
            continue;
        const std::optional<Catalogue>& catalogue = CatalogueAt(file->NativePath(), file);
        if (catalogue)
            return &*catalogue;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> UserLanguages()
{
    if (g_languageOverride)
        return Variants(*g_languageOverride);
    std::vector<std::string> languages;
    for (const gchar* const* name = g_get_language_names(); *name; ++name)
        languages.emplace_back(*name);
    return languages;
}

void OverrideUserLanguage(const std::string& language)
{
    g_languageOverride = language;
}

void ClearUserLanguageOverride()
{
    g_languageOverride.reset();
}

std::optional<std::map<std::string, std::string>> ParseCatalogue(const std::string& text)
{
    pugi::xml_document document;
    // Texts are kept exactly: whitespace-only texts and the spaces around words count.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    // The size is passed, so the text needs no terminator.
    if (!document.load_buffer(text.data(), text.size(), options))
        return std::nullopt;
    pugi::xml_node root = document.document_element();
    // Only the root's name is checked; its language attribute is not read.
    if (std::string(root.name()) != "catalogue")
        return std::nullopt;
    Catalogue entries;
    for (pugi::xml_node entry : root.children("text")) {
        pugi::xml_attribute key = entry.attribute("key");
        if (!key)
            continue;
        std::string value;
        // Only direct text and CDATA children are joined. Example: <text key="a">x<b>y</b>z</text>
        // gives "xz".
        for (pugi::xml_node part : entry.children()) {
            if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
                value += part.value();
        }
        // emplace leaves an existing key alone, so the first entry wins.
        entries.emplace(key.value(), std::move(value));
    }
    return entries;
}

std::string GetLocalizedString(const std::string& key, const std::string& frenchDefault, const std::string& language)
{
    // A given language is widened to its variants, like the override is.
    const Catalogue* catalogue = CatalogueFor(language.empty() ? UserLanguages() : Variants(language));
    if (!catalogue)
        return frenchDefault;
    auto found = catalogue->find(key);
    return found == catalogue->end() ? frenchDefault : found->second;
}

} // namespace fw
