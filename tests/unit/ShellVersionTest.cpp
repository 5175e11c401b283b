#include "shell/ZRBundleVersion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Plist(const char* bundleVersion, const char* shortVersion)
{
    std::string text = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n";
    if (bundleVersion)
        text += "\t<key>CFBundleVersion</key>\n\t<string>" + std::string(bundleVersion) + "</string>\n";
    if (shortVersion)
        text += "\t<key>CFBundleShortVersionString</key>\n\t<string>" + std::string(shortVersion) + "</string>\n";
    return text + "</dict>\n</plist>\n";
}

TEST(ZRBundleVersion, WorkedExamples)
{
    struct Case {
        const char* bundleVersion;
        const char* shortVersion;
        const char* expectShort;
        const char* expectNonRelease;
        const char* expectFull;
    };
    const Case cases[] = {
        {"4.2.0.0.12", "9.9", "4.2", "12", "4.2 (12)"},
        {"4.2.1.3.12", "9.9", "4.2.1", "12", "4.2.1 (12)"},
        {"4.2.1.12", "9.9", "4.2.1", "12", "4.2.1 (12)"},
        {"4.2.0.12", nullptr, "4.2", "12", "4.2 (12)"},
        {"123", "4.2", "4.2", "123", "4.2 (123)"},
        {"2.5.7", nullptr, "2.5", "2.5.7", "2.5.7"},
        {"1.2.3.4.", "9.9", "1.2.3", "", "1.2.3 ()"},
        {nullptr, "4.2", "4.2", "", "4.2 ()"},
        {nullptr, nullptr, "", "", ""},
        // A third field that is zero, empty or not a number is left out; blanks inside fields stay.
        {"4.2.x.12", nullptr, "4.2", "12", "4.2 (12)"},
        {" 4 . 2 . 3 .12 ", nullptr, "4 . 2.3", "12", "4 . 2.3 (12)"},
        {"1.2.3.4.5.6", nullptr, "1.2", "1.2.3.4.5.6", "1.2.3.4.5.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::string(c.bundleVersion ? c.bundleVersion : "-") + " / " + (c.shortVersion ? c.shortVersion : "-"));
        // The short-version key first, too: the bundle version's short version wins in either order.
        for (bool shortFirst : {false, true}) {
            std::string text = shortFirst ? Plist(nullptr, c.shortVersion) + Plist(c.bundleVersion, nullptr)
                                          : Plist(c.bundleVersion, c.shortVersion);
            auto v = ZRBundleVersion::FromText(text);
            EXPECT_EQ(v.ShortVersion, c.expectShort);
            EXPECT_EQ(v.NonRelease, c.expectNonRelease);
            EXPECT_EQ(v.FullVersion, c.expectFull);
        }
    }
}

TEST(ZRBundleVersion, ScanRules)
{
    // Text before the first key tag is not a key.
    EXPECT_EQ(ZRBundleVersion::FromText("CFBundleVersion</key><string>4.2.0.12</string>").FullVersion, "");
    // A key whose value is not a string takes the next string before the following key.
    auto v = ZRBundleVersion::FromText(
        "<key>CFBundleVersion</key><integer>3</integer><string>4.2.0.12</string><key>X</key><string>1</string>");
    EXPECT_EQ(v.FullVersion, "4.2 (12)");
    // A binary property list yields nothing.
    EXPECT_EQ(ZRBundleVersion::FromText(std::string("bplist00\x01\x02", 10)).FullVersion, "");
}

TEST(ZRBundleVersion, LargePropertyListIsScannedInOnePass)
{
    // 200,000 keys: a scan that looks each key up from the start of the text would not finish in time.
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "<key>K</key><string>v</string>";
    text += "<key>CFBundleVersion</key><string>4.2.0.12</string>";
    EXPECT_EQ(ZRBundleVersion::FromText(text).FullVersion, "4.2 (12)");
}

} // namespace
