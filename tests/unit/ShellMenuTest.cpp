#include "framework/io/Bundle.h"
#include "framework/io/Localization.h"
#include "shell/MainMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the texts do is the menu scenarios' to check; here, what the window code relies on: where the
// indexed sound items sit, and the kinds and shortcuts of the items.
TEST(MainMenu, SoundItemsByIndexAndItemKinds)
{
    fw::OverrideUserLanguage("fr");
    auto bar = MainMenu::Instance();
    auto sounds = bar->Child("FileMenu")->Child("FileSoundMenu");
    ASSERT_EQ(sounds->Count(), 18);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i, sounds->Item(i)->Index());
        EXPECT_TRUE(sounds->Item(i) == bar->FindItem("FileSoundSelect", i));
    }
    EXPECT_TRUE(sounds->Item(16)->IsSeparator());
    EXPECT_TRUE(sounds->Item(17) == bar->FindItem("SoundNone"));

    EXPECT_EQ(bar->FindItem("FileShowSeconds")->KeyboardShortcut(), "Cmd+S");
    EXPECT_EQ(bar->FindItem("FileQuit")->KeyboardShortcut(), "Cmd+Q");
    EXPECT_EQ(bar->FindItem("HelpUserGuide")->KeyboardShortcut(), "Cmd+?");
    EXPECT_NE(dynamic_cast<fw::QuitMenuItem*>(bar->FindItem("FileQuit").Get()), nullptr);
    EXPECT_NE(dynamic_cast<fw::AppleMenuItem*>(bar->FindItem("HelpAbout").Get()), nullptr);
    for (const char* name : {"FileStart", "FileStop", "SoundNone", "HelpOnWeb", "HelpChronova"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(bar->FindItem(name)->AutoEnable());
        EXPECT_TRUE(bar->FindItem(name)->Visible());
    }
    // One instance, shared by every window that shows a menu bar.
    EXPECT_TRUE(bar == MainMenu::Instance());
    fw::ClearUserLanguageOverride();
}

TEST(MainMenu, LocalizedTextsFollowTheLanguageAndFixedOnesDoNot)
{
    // The translations live in the bundle the build made.
    fw::OverrideExecutableFile(std::string(OSTREL_TEST_BUNDLE) + "/bin/ostrel-timer");
    fw::OverrideUserLanguage("de");
    MainMenu german;
    fw::ClearUserLanguageOverride();
    fw::ClearExecutableFileOverride();
    EXPECT_NE(german.Child("FileMenu")->Text(), "Fichier");
    EXPECT_NE(german.FindItem("HelpAbout")->Text(), "A propos de Ostrel Timer");
    EXPECT_EQ(german.FindItem("FileStart")->Text(), "Start");
    EXPECT_EQ(german.FindItem("FileQuit")->Text(), "&Quit");
    EXPECT_EQ(german.FindItem("HelpChronova")->Text(), "Ostrel Chronova");
    EXPECT_EQ(german.FindItem("FileSoundSelect", 5)->Text(), "Dance 80s");
}

} // namespace
