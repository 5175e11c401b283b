#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kLocalizations = fs::path(OSTREL_TEST_BUNDLE) / "Resources" / "Localizations";

// The localized constants of the program, one "<key>\t<French default>" per line.
std::set<std::string> KnownKeys()
{
    std::ifstream in(fs::path(OSTREL_SOURCE_DIR) / "bundle" / "localizations" / "keys.tsv");
    std::set<std::string> keys;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            keys.insert(line.substr(0, line.find('\t')));
    return keys;
}

struct Catalogue {
    std::string language;
    std::map<std::string, std::string> texts;
    int duplicates = 0;
};

Catalogue Load(const std::string& language)
{
    pugi::xml_document document;
    // The loader keeps element text exactly as written, so the test reads it the same way.
    pugi::xml_parse_result parsed = document.load_file(
        (kLocalizations / (language + ".xml")).c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
    EXPECT_TRUE(parsed) << language << ".xml: " << parsed.description();
    Catalogue catalogue;
    pugi::xml_node root = document.child("catalogue");
    catalogue.language = root.attribute("language").value();
    for (pugi::xml_node text : root.children("text")) {
        std::string key = text.attribute("key").value();
        if (catalogue.texts.count(key))
            ++catalogue.duplicates;
        catalogue.texts[key] = text.text().get();
    }
    return catalogue;
}

int Count(const std::string& text, char c)
{
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

class BundleCatalogueTest : public testing::TestWithParam<const char*> { };

TEST_P(BundleCatalogueTest, TranslatesEveryKeyOnce)
{
    Catalogue catalogue = Load(GetParam());
    EXPECT_EQ(catalogue.language, GetParam());
    EXPECT_EQ(catalogue.duplicates, 0);
    std::set<std::string> keys;
    for (const auto& [key, text] : catalogue.texts) {
        keys.insert(key);
        EXPECT_FALSE(text.empty()) << key;
    }
    EXPECT_EQ(keys, KnownKeys());
}

// The texts whose line breaks the windows rely on: the keyboard tips are seven lines without a final
// line feed, the note under them two sentences joined by one carriage return, the feature list thirteen
// lines each ending in a line feed; the badge language names a badge that exists.
TEST_P(BundleCatalogueTest, KeepsTheLineBreaksOfMultiLineTexts)
{
    Catalogue catalogue = Load(GetParam());
    const std::string& tips = catalogue.texts["WinHelp.Cons_TipMsg"];
    EXPECT_EQ(Count(tips, '\n'), 6);
    EXPECT_NE(tips.back(), '\n');
    EXPECT_NE(tips.find("\n   "), std::string::npos) << "the indented lines keep their three blanks";
    const std::string& info = catalogue.texts["WinHelp.Cons_Info"];
    EXPECT_EQ(Count(info, '\r'), 1);
    EXPECT_EQ(Count(info, '\n'), 0);
    const std::string& features = catalogue.texts["WinNews.Cons_Msg3"];
    EXPECT_EQ(Count(features, '\n'), 13);
    EXPECT_EQ(features.back(), '\n');
    EXPECT_EQ(features.rfind("\xE2\x9C\x93  ", 0), 0u) << "a feature line begins with a check mark and two blanks";
    const std::string language = GetParam();
    EXPECT_EQ(catalogue.texts["WinNews.Cons_Lang"], language == "de" ? "DE" : "EN");
}

INSTANTIATE_TEST_SUITE_P(Languages, BundleCatalogueTest, testing::Values("en", "de"));

TEST(BundleCatalogueSetTest, KeyListHoldsEveryLocalizedConstant)
{
    std::set<std::string> keys = KnownKeys();
    EXPECT_EQ(keys.size(), 32u);
    for (const char* key :
        {"Main.Cons_Hours", "WinAlert.Cons_Msg", "WinHelp.Cons_TipMsg", "WinAbout.Cons_Copyright", "WinNews.Cons_Lang"})
        EXPECT_TRUE(keys.count(key)) << key;
}

} // namespace
