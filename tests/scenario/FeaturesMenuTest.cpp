/*
 * Exercises the timer's menus on the settled program: which File commands are enabled in each
 * countdown state, the text of the seconds item, the check marks of the sound submenu, and what
 * each command does when chosen by its internal name or by the path of texts the user sees.
 * Choices go through the harness, which reports an item's enabled state, text and check mark, and
 * returns false for a path it cannot find. The last test reads the localized menu and label
 * constants in French and English from a test bundle, with the executable path overridden for its
 * duration.
 */
#include "FeaturesFixture.h"

#include "framework/backend/headless/HeadlessMedia.h"
#include "framework/io/Bundle.h"
#include "framework/ui/MenuItem.h"
#include "shell/Links.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using MenuTest = FeaturesScenario;

TEST_F(MenuTest, CountdownCommandsFollowTheCountdown)
{
    enum class State { IdleZero, IdleSet, Running, Paused };
    struct Case {
        State state;
        bool start;
        bool stop;
        bool seconds;
    };
    // Start is enabled only idle with a duration set, Stop only running or paused, and the seconds
    // item only while idle.
    const Case cases[] = {
        {State::IdleZero, false, false, true},
        {State::IdleSet, true, false, true},
        {State::Running, false, true, false},
        {State::Paused, false, true, false},
    };
    for (const Case& c : cases) {
        // IdleZero leaves the drums at zero; every other state sets 3 minutes.
        SetDrums(0, c.state == State::IdleZero ? 0 : 3, 0);
        if (c.state == State::Running || c.state == State::Paused)
            main->SubStart();
        if (c.state == State::Paused)
            main->SubPause();
        const int state = static_cast<int>(c.state);
        EXPECT_EQ(c.start, harness.MenuState("FileStart")->Enabled()) << state;
        EXPECT_EQ(c.stop, harness.MenuState("FileStop")->Enabled()) << state;
        EXPECT_EQ(c.seconds, harness.MenuState("FileShowSeconds")->Enabled()) << state;
        // The sound choice stays open in every state.
        EXPECT_TRUE(harness.MenuState("FileSoundSelect", 4)->Enabled()) << state;
        EXPECT_TRUE(harness.MenuState("SoundNone")->Enabled()) << state;
        // Each case ends stopped, with 300 ms of virtual time passed, so the next case starts
        // idle.
        main->SubStop();
        harness.Advance(300);
    }
}

TEST_F(MenuTest, TheSecondsItemSaysWhatItWillDo)
{
    // The item offers the opposite of the current state: with seconds shown its text is the one
    // that hides them.
    EXPECT_EQ("Masquer les secondes", harness.MenuState("FileShowSeconds")->Text());
    ASSERT_TRUE(harness.ChooseMenu("FileShowSeconds"));
    EXPECT_FALSE(main->ShowSeconds);
    EXPECT_EQ("Afficher les secondes", harness.MenuState("FileShowSeconds")->Text());
    // After 100 ms the width animation has reached the narrow 356 pixels.
    harness.Advance(100);
    EXPECT_EQ(356, main->Width());
    ASSERT_TRUE(harness.ChooseMenu("FileShowSeconds"));
    EXPECT_TRUE(main->ShowSeconds);
    EXPECT_EQ("Masquer les secondes", harness.MenuState("FileShowSeconds")->Text());
}

// The check marks of the sound submenu go by position: the 16 sounds, the separator at 16, none at 17.
TEST_F(MenuTest, TheChosenSoundCarriesTheOnlyCheckMark)
{
    struct Case {
        fw::Integer soundSelect;
        std::vector<int> checked;
    };
    // -1 and 17 both check 'none' at 17, 16 checks the separator position, and 20, past the
    // submenu, checks nothing; 0 to 15 each check their own sound.
    std::vector<Case> cases = {{-1, {17}}, {16, {16}}, {17, {17}}, {20, {}}};
    for (int i = 0; i <= 15; ++i)
        cases.push_back({i, {i}});
    for (const Case& c : cases) {
        main->SoundSelect = c.soundSelect;
        fw::Ref<fw::MenuItem> sounds = harness.MenuState("FileSoundMenu");
        // The submenu has 18 items in every case, whatever SoundSelect holds.
        ASSERT_EQ(18, sounds->Count());
        std::vector<int> checked;
        for (int position = 0; position < sounds->Count(); ++position)
            if (sounds->Item(position)->Checked())
                checked.push_back(position);
        EXPECT_EQ(c.checked, checked) << c.soundSelect;
    }
}

TEST_F(MenuTest, CommandsReachTheWindow)
{
    // A disabled Start does nothing; once a duration is set it starts, and Stop stops.
    EXPECT_TRUE(harness.ChooseMenu("FileStart"));
    EXPECT_FALSE(main->ZRButtonStart.IsStarted);
    SetDrums(0, 1, 0);
    harness.ChooseMenu("FileStart");
    EXPECT_TRUE(main->ZRButtonStart.IsStarted);
    harness.ChooseMenu("FileStop");
    EXPECT_FALSE(main->ZRButtonStart.IsStarted);

    // The index picks the sound at position 3, Bell, and the choice also updates the sound label.
    harness.ChooseMenu("FileSoundSelect", 3);
    EXPECT_EQ(3, main->SoundSelect);
    EXPECT_EQ("Bell", main->LabelSound.Text);
    harness.ChooseMenu("SoundNone");
    EXPECT_EQ(-1, main->SoundSelect);
    EXPECT_EQ("Aucun", main->LabelSound.Text);

    // URLs opened earlier are drained first so only the one from HelpOnWeb is compared.
    fw::HeadlessMedia::Instance().TakeOpenedUrls();
    harness.ChooseMenu("HelpOnWeb");
    EXPECT_EQ(std::vector<std::string> {Links::ProductPage}, fw::HeadlessMedia::Instance().TakeOpenedUrls());
}

// Every command as the user finds it, by the texts of the menus: what choosing it does.
TEST_F(MenuTest, EachItemDoesWhatItsTextSays)
{
    auto& media = fw::HeadlessMedia::Instance();
    // Emptying the record of opened URLs lets the web item's check see only the URL it opens.
    media.TakeOpenedUrls();
    struct Case {
        const char* path;
        std::function<void()> check;
    };
    // The cases share one window and run in order: hiding seconds comes before showing them, Start
    // before Stop, and Quit last since it ends the program.
    const Case cases[] = {
        {"Fichier/Sons d'alarmes/Bell", [&] { EXPECT_EQ(3, main->SoundSelect); }},
        {"Fichier/Sons d'alarmes/Siren", [&] { EXPECT_EQ(15, main->SoundSelect); }},
        {"Fichier/Sons d'alarmes/Aucun", [&] { EXPECT_EQ(-1, main->SoundSelect); }},
        {"Fichier/Masquer les secondes", [&] { EXPECT_FALSE(main->ShowSeconds); }},
        {"Fichier/Afficher les secondes", [&] { EXPECT_TRUE(main->ShowSeconds); }},
        {"Fichier/Start", [&] { EXPECT_TRUE(main->ZRButtonStart.IsStarted); }},
        {"Fichier/Stop", [&] { EXPECT_FALSE(main->ZRButtonStart.IsStarted); }},
        {"Aide/Ostrel Timer sur le Web",
            [&] { EXPECT_EQ(std::vector<std::string> {Links::ProductPage}, media.TakeOpenedUrls()); }},
        {"Aide/Guide de l\u2019utilisateur", [&] { EXPECT_NE(nullptr, harness.FindWindow("WinHelp")); }},
        {"Aide/Ostrel Chronova", [&] { EXPECT_NE(nullptr, harness.FindWindow("WinNews")); }},
        {"Aide/A propos de Ostrel Timer", [&] { EXPECT_NE(nullptr, harness.FindWindow("WinAbout")); }},
        {"Fichier/Quit", [&] { EXPECT_TRUE(harness.Exited()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Start is disabled at a zero duration, so one minute is set before it is chosen.
        if (std::string(c.path) == "Fichier/Start")
            SetDrums(0, 1, 0);
        // The timer window is made active again before each choice, since earlier cases open the
        // help, news and about windows.
        harness.Activate(*main);
        ASSERT_TRUE(harness.ChooseMenuPath(c.path));
        c.check();
    }
    // A sound name absent from the submenu makes ChooseMenuPath return false.
    EXPECT_FALSE(harness.ChooseMenuPath("Fichier/Sons d'alarmes/Kazoo"));
}

TEST(MainTexts, LocalizedConstantsHaveTheirKeyAndFrenchDefault)
{
    struct Case {
        // Each constant takes a language code and returns its text in that language.
        std::string (*constant)(const std::string&);
        const char* french;
        const char* english;
    };
    const Case cases[] = {
        {&Main::Cons_File, "Fichier", "File"},
        {&Main::Cons_AlarmSound, "Sons d'alarmes", "Alarm Sounds"},
        {&Main::Cons_None, "Aucun", "None"},
        {&Main::Cons_ShowSeconds, "Afficher les secondes", "Show Seconds"},
        {&Main::Cons_HideSeconds, "Masquer les secondes", "Hide Seconds"},
        {&Main::Cons_Help, "Aide", "Help"},
        {&Main::Cons_About, "A propos de Ostrel Timer", "About Ostrel Timer"},
        {&Main::Cons_WebSite, "Ostrel Timer sur le Web", "Ostrel Timer on the Web"},
        {&Main::Cons_HelpItem, "Guide de l\u2019utilisateur", "User Guide"},
        {&Main::Cons_Hours, "Heures", "Hours"},
        {&Main::Cons_Minutes, "Minutes", "Minutes"},
        {&Main::Cons_Seconds, "Secondes", "Seconds"},
    };
    // Points the executable path into the test bundle, where the constants look up their localized
    // texts; the override is cleared after the loop.
    fw::OverrideExecutableFile(std::string(OSTREL_TEST_BUNDLE) + "/bin/ostrel-timer");
    for (const Case& c : cases) {
        EXPECT_EQ(c.french, c.constant("fr"));
        EXPECT_EQ(c.english, c.constant("en"));
    }
    fw::ClearExecutableFileOverride();
}

} // namespace
