/*
 * Tests how localized texts are found. A temporary bundle with English, German and malformed
 * Italian catalogues is installed as the program's. A user language is then forced or read from
 * the environment, and GetLocalizedString is expected to try the full language, then its base
 * language, then return the French default it was given. ParseCatalogue is also checked on its
 * own.
 */
#include "framework/io/Bundle.h"
#include "framework/io/Localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;

// A bundle with English and German catalogues, installed as the program's for the life of the object.
class CatalogueBundle {
public:
    CatalogueBundle()
    {
        // mkdtemp rewrites the trailing XXXXXX in place, which is why the pattern lives in a
        // writable string.
        std::string pattern = (fs::temp_directory_path() / "l10n-test-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::create_directories(root + "/Resources/Localizations");
        Write("en",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalogue language=\"en\">\n"
            "  <text key=\"Main.Cons_Hours\">Hours</text>\n"
            "  <text key=\"WinAlert.Cons_Msg\"> Time is up!&#13;\n</text>\n"
            "  <text key=\"Main.Cons_Blank\"> </text>\n"
            "</catalogue>\n");
        Write("de", R"(<catalogue language="de"><text key="Main.Cons_Hours">Stunden</text></catalogue>)");
        // The Italian catalogue lacks its closing tag, so it is not well-formed.
        Write("it", R"(<catalogue language="it"><text key="Main.Cons_Hours">Ore</text>)");
        // The executable path sits in root/bin, so lookups relative to it find the catalogues
        // written above.
        fw::OverrideExecutableFile(root + "/bin/ostrel-timer");
    }
    ~CatalogueBundle()
    {
        // Both overrides are cleared here, so later tests see the real executable and language
        // again.
        fw::ClearExecutableFileOverride();
        fw::ClearUserLanguageOverride();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void Write(const std::string& language, const std::string& text)
    {
        std::ofstream(root + "/Resources/Localizations/" + language + ".xml", std::ios::binary) << text;
    }
    std::string root;
};

TEST(IoLocalizationTest, UserLanguageFallsBackToItsBaseLanguageThenToFrench)
{
    CatalogueBundle bundle;
    struct Case {
        const char* user;
        const char* key;
        const char* expected;
    };
    // de_CH.UTF-8 and de_DE@euro must reach de.xml through their base language. fr_CH, pt_BR and
    // the path-shaped name find no catalogue and give the default.
    const Case cases[] = {
        {"en", "Main.Cons_Hours", "Hours"},
        {"de_CH.UTF-8", "Main.Cons_Hours", "Stunden"},
        {"de_DE@euro", "Main.Cons_Hours", "Stunden"},
        {"fr_CH", "Main.Cons_Hours", "Heures"},
        {"pt_BR", "Main.Cons_Hours", "Heures"},
        {"it", "Main.Cons_Hours", "Heures"}, // a catalogue that is not well-formed counts as none
        {"de", "WinAlert.Cons_Msg", "Le temps est écoulé!"}, // a key the catalogue lacks
        {"en", "WinAlert.Cons_Msg", " Time is up!\r\n"}, // texts exactly as written
        {"en", "Main.Cons_Blank", " "},
        {"../../etc/passwd", "Main.Cons_Hours", "Heures"},
    };
    for (const Case& c : cases) {
        fw::OverrideUserLanguage(c.user);
        // The default is the French text, so every case with no usable catalogue reads as French.
        // The blank key's default is "-", so a kept single space is told apart from a fallback.
        std::string frenchDefault = std::string(c.key) == "Main.Cons_Hours" ? "Heures"
            : std::string(c.key) == "Main.Cons_Blank"                       ? "-"
                                                                            : "Le temps est écoulé!";
        EXPECT_EQ(fw::GetLocalizedString(c.key, frenchDefault), c.expected) << c.user << " " << c.key;
    }
}

TEST(IoLocalizationTest, AnExplicitLanguageWinsOverTheUsers)
{
    CatalogueBundle bundle;
    fw::OverrideUserLanguage("de");
    EXPECT_EQ(fw::GetLocalizedString("Main.Cons_Hours", "Heures", "en"), "Hours");
    // There is no fr.xml, so asking for French explicitly gives the default despite the German
    // user language.
    EXPECT_EQ(fw::GetLocalizedString("Main.Cons_Hours", "Heures", "fr"), "Heures");
}

TEST(IoLocalizationTest, UserLanguagesComeFromTheEnvironment)
{
    CatalogueBundle bundle;
    fw::ClearUserLanguageOverride();
    std::optional<std::string> saved[4];
    const char* names[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // All four variables are saved and unset, so only the LC_ALL set below decides the result.
    for (int i = 0; i < 4; ++i) {
        if (const char* value = std::getenv(names[i]))
            saved[i] = value;
        unsetenv(names[i]);
    }
    setenv("LC_ALL", "de_CH.UTF-8", 1);
    std::vector<std::string> languages = fw::UserLanguages();
    std::string german = fw::GetLocalizedString("Main.Cons_Hours", "Heures");
    setenv("LC_ALL", "C", 1);
    std::string plain = fw::GetLocalizedString("Main.Cons_Hours", "Heures");
    // The environment is restored before any assertion, so a failing ASSERT cannot leave it
    // changed.
    for (int i = 0; i < 4; ++i) {
        if (saved[i])
            setenv(names[i], saved[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.front(), "de_CH.UTF-8");
    EXPECT_NE(std::find(languages.begin(), languages.end(), "de"), languages.end());
    EXPECT_EQ(german, "Stunden");
    EXPECT_EQ(plain, "Heures");
}

TEST(IoLocalizationTest, NoBundleGivesTheDefault)
{
    // No Resources folder sits beside this path, so even English finds no catalogue.
    fw::OverrideExecutableFile("/ostrel-timer");
    fw::OverrideUserLanguage("en");
    EXPECT_EQ(fw::GetLocalizedString("Main.Cons_Hours", "Heures"), "Heures");
    fw::ClearUserLanguageOverride();
    fw::ClearExecutableFileOverride();
}

TEST(IoLocalizationTest, CatalogueParsing)
{
    auto entries = fw::ParseCatalogue("<catalogue><text key=\"a\">one</text><text key=\"a\">two</text>"
                                      "<text>no key</text><text key=\"b\"><![CDATA[<x>]]></text></catalogue>");
    ASSERT_TRUE(entries.has_value());
    // The duplicate key a keeps its first text and the keyless entry is skipped, which leaves two
    // entries. CDATA content is taken literally.
    EXPECT_EQ(entries->size(), 2u);
    EXPECT_EQ(entries->at("a"), "one");
    EXPECT_EQ(entries->at("b"), "<x>");
    // A root other than catalogue, or an unclosed document, gives no map at all rather than an
    // empty one.
    EXPECT_FALSE(fw::ParseCatalogue("<other/>").has_value());
    EXPECT_FALSE(fw::ParseCatalogue("<catalogue>").has_value());
}

} // namespace
