#include "framework/io/Bundle.h"
#include "framework/io/Localization.h"
#include "shell/MainMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const fw::Ref<fw::MenuItem>& menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < menu->Count(); ++i)
        texts.push_back(menu->Item(i)->Text());
    return texts;
}

TEST(MainMenu, TreeInTableOrder)
{
    fw::OverrideUserLanguage("fr");
    auto bar = MainMenu::Instance();
    ASSERT_EQ(bar->Count(), 2);
    auto file = bar->Child("FileMenu");
    auto help = bar->Child("HelpMenu");
    EXPECT_EQ(file->Text(), "Fichier");
    EXPECT_EQ(help->Text(), "Aide");
    EXPECT_EQ(Texts(file),
        (std::vector<std::string> {"Start", "Stop", "-", "Sons d'alarmes", "Afficher les secondes", "&Quit"}));
    EXPECT_EQ(Texts(help),
        (std::vector<std::string> {"A propos de Ostrel Timer", "Ostrel Timer sur le Web", "Guide de l\u2019utilisateur",
            "-", "Ostrel Chronova"}));

    auto sounds = file->Child("FileSoundMenu");
    ASSERT_EQ(sounds->Count(), 18);
    const char* names[] = {"Alarm", "Banjo", "BellTower", "Bell", "Boing", "Dance 80s", "Dance Floor", "FogHorn",
        "Gliss", "House Dance", "News", "Phone", "Pulsing Long", "Ring", "Rooster", "Siren"};
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        auto item = sounds->Item(i);
        EXPECT_EQ(item->Name(), "FileSoundSelect");
        EXPECT_EQ(item->Index(), i);
        EXPECT_EQ(item->Text(), names[i]);
        EXPECT_EQ(item->KeyboardShortcut(), "");
        EXPECT_TRUE(item == bar->FindItem("FileSoundSelect", i));
    }
    EXPECT_TRUE(sounds->Item(16)->IsSeparator());
    EXPECT_EQ(sounds->Item(17)->Name(), "SoundNone");
    EXPECT_EQ(sounds->Item(17)->Text(), "Aucun");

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
