#include "framework/gfx/Picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kBundle = OSTREL_TEST_BUNDLE;
const fs::path kResources = kBundle / "Resources";

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every picture at the size the program expects: twice the size at which it is drawn, in the cell layout
// its control cuts it into.
struct PictureCase {
    const char* name;
    int width;
    int height;
};

const PictureCase kPictures[] = {
    {"IcPause", 144, 48}, // three 48x48 cells for the 24x24 pause button
    {"IcMenu", 64, 26}, // two 32x26 cells drawn at 16x13
    {"PicButton", 128, 128},
    {"PicButtonStop", 128, 128},
    {"PicButtonStart", 128, 128},
    {"PicIcon", 256, 256},
    {"IcSpeaker", 96, 32}, // three 32x32 cells drawn at 16x16
    {"PicHelp", 1080, 860},
    {"PicLogo", 180, 80},
    {"DockIcon", 512, 512}, // the tile's text sizes are given in this picture's pixels
    {"PicScroll", 96, 180}, // its top and bottom 68 rows are the drum's 34-pixel bands
    {"IcLock", 96, 32},
    {"IcUnlock", 96, 32},
    {"MAS_DE", 312, 80},
    {"MAS_EN", 312, 80},
    {"MAS_FR", 312, 80},
    {"Chronova", 256, 256},
    {"TitlePro", 1220, 160},
    {"IcInfo", 96, 32},
    {"PicTimer", 48, 48},
    {"IcTimer", 32, 32},
    {"PicMWV", 200, 78},
    {"IcPro", 96, 32},
    {"PicMWVInv", 200, 78},
    {"TitleProInv", 1220, 160},
    {"InfoPro", 600, 374},
    {"PicAbout", 320, 320},
};

void PrintTo(const PictureCase& picture, std::ostream* out)
{
    *out << picture.name;
}

class BundlePictureTest : public testing::TestWithParam<PictureCase> { };

TEST_P(BundlePictureTest, LoadsAtItsDocumentedSize)
{
    const PictureCase& expected = GetParam();
    fw::Ref<fw::Picture> picture = fw::Picture::Open((kResources / (std::string(expected.name) + ".png")).string());
    ASSERT_FALSE(picture.IsNil()) << expected.name << ".png is missing or not a PNG";
    EXPECT_EQ(picture->Width(), expected.width) << expected.name;
    EXPECT_EQ(picture->Height(), expected.height) << expected.name;
}

INSTANTIATE_TEST_SUITE_P(AllPictures, BundlePictureTest, testing::ValuesIn(kPictures),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(BundlePictureSetTest, HoldsExactlyTheCataloguedPictures)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(kResources))
        if (entry.path().extension() == ".png")
            ++count;
    EXPECT_EQ(count, static_cast<int>(std::size(kPictures)));
}

TEST(BundleFilesTest, ScriptIsAnExecutableShellScript)
{
    fs::path script = kResources / "Activate.scpt";
    ASSERT_TRUE(fs::exists(script));
    EXPECT_EQ(access(script.c_str(), X_OK), 0);
    EXPECT_EQ(ReadFile(script).rfind("#!/bin/sh\n", 0), 0u);
}

TEST(BundleFilesTest, ExecutableLiesInTheBundle)
{
    EXPECT_TRUE(fs::exists(kBundle / "bin" / "ostrel-timer"));
}

// The version record reads the property list as text: the first <string> after each <key>.
std::string PlistString(const std::string& plist, const std::string& key)
{
    size_t at = plist.find("<key>" + key + "</key>");
    if (at == std::string::npos)
        return "(missing)";
    size_t open = plist.find("<string>", at);
    size_t nextKey = plist.find("<key>", at + 1);
    if (open == std::string::npos || (nextKey != std::string::npos && open > nextKey))
        return "(no string)";
    open += 8;
    return plist.substr(open, plist.find("</string>", open) - open);
}

TEST(BundleFilesTest, InfoPlistCarriesTheVersion)
{
    std::string plist = ReadFile(kBundle / "Info.plist");
    EXPECT_EQ(PlistString(plist, "CFBundleShortVersionString"), "4.2");
    EXPECT_EQ(PlistString(plist, "CFBundleVersion"), "12");
    EXPECT_EQ(PlistString(plist, "CFBundleName"), "Ostrel Timer");
    // Each key appears once, so no later occurrence overrides these values.
    EXPECT_EQ(plist.find("<key>CFBundleVersion</key>"), plist.rfind("<key>CFBundleVersion</key>"));
    EXPECT_EQ(
        plist.find("<key>CFBundleShortVersionString</key>"), plist.rfind("<key>CFBundleShortVersionString</key>"));
}

} // namespace
