#include "FeaturesFixture.h"

#include "framework/backend/headless/HeadlessMedia.h"
#include "framework/gfx/Color.h"
#include "shell/resources/ResourceCatalog.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kSoundNames = {"Alarm", "Banjo", "BellTower", "Bell", "Boing", "Dance 80s",
    "Dance Floor", "FogHorn", "Gliss", "House Dance", "News", "Phone", "Pulsing Long", "Ring", "Rooster", "Siren"};

class AlarmSoundTest : public FeaturesScenario {
protected:
    void SetUp() override
    {
        FeaturesScenario::SetUp();
        // Nothing the earlier tests of this process started goes on playing here.
        main->SubSoundPlay(false);
        for (const auto& sound : {Alarm(), Bell(), Click()})
            if (!sound.IsNil())
                sound->Stop();
    }

    static std::string Playing()
    {
        std::string joined;
        for (const std::string& name : fw::HeadlessMedia::Instance().PlayingSounds())
            joined += (joined.empty() ? "" : " ") + name;
        return joined.empty() ? "-" : joined;
    }

    // The speaker icon as last painted.
    std::vector<fw::Color> Speaker() const
    {
        std::vector<fw::Color> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels.push_back(harness.Pixel(Control("CanvasSpeaker"), x, y).value_or(fw::Color {}));
        return pixels;
    }

    const fw::HeadlessBackend::PopUpRecord& LastPopUp() { return harness.Backend().PopUps().back(); }

    void ClickLabel() { harness.Click(Control("LabelSound"), 5, 9); }
    void ClickSpeaker() { harness.ClickControl("Main.CanvasSpeaker"); }
    // Moves the pointer off the speaker, so that the icon shows its idle or playing cell.
    void PointerAway() { harness.Move(harness.Find("Main"), 250, 110); }
};

TEST_F(AlarmSoundTest, ThePopUpListsTheSoundsBelowTheLabel)
{
    main->SubSoundSelect(9);
    harness.DismissNextPopUp();
    ClickLabel();
    ASSERT_FALSE(harness.Backend().PopUps().empty());
    std::vector<std::string> texts = kSoundNames;
    texts.emplace_back("-");
    texts.emplace_back("Aucun");
    EXPECT_EQ(texts, LastPopUp().texts);
    std::vector<bool> checked(18, false);
    checked[9] = true;
    EXPECT_EQ(checked, LastPopUp().checked);
    EXPECT_EQ(main->Left() + 165, LastPopUp().screenX);
    EXPECT_EQ(main->Top() + 65 + 22, LastPopUp().screenY);
    EXPECT_EQ(9, main->SoundSelect);

    harness.AnswerNextPopUp(7);
    ClickLabel();
    EXPECT_EQ(7, main->SoundSelect);
    EXPECT_EQ("FogHorn", main->LabelSound.Text);
    harness.AnswerNextPopUp(17);
    ClickLabel();
    EXPECT_EQ(-1, main->SoundSelect);
    EXPECT_EQ("Aucun", main->LabelSound.Text);
}

TEST_F(AlarmSoundTest, APreviewPlaysUntilItEndsOrIsClickedAgain)
{
    PointerAway();
    const std::vector<fw::Color> idle = Speaker();
    ClickSpeaker();
    PointerAway();
    EXPECT_EQ("Alarm.mp3", Playing());
    EXPECT_EQ(2, main->TimerSpeaker.Mode());
    const std::vector<fw::Color> playing = Speaker();
    EXPECT_NE(idle, playing);

    // A second click stops it at once; the poll stops at its next tick.
    ClickSpeaker();
    PointerAway();
    EXPECT_EQ("-", Playing());
    EXPECT_EQ(idle, Speaker());
    harness.Advance(250);
    EXPECT_EQ(0, main->TimerSpeaker.Mode());

    // Left alone, the preview ends by itself and the poll notices it within 250 ms.
    ClickSpeaker();
    PointerAway();
    int waited = 0;
    while (Playing() != "-" && waited < 120000) {
        harness.Advance(10);
        waited += 10;
    }
    ASSERT_EQ("-", Playing());
    harness.Advance(250);
    EXPECT_EQ(0, main->TimerSpeaker.Mode());
    EXPECT_EQ(idle, Speaker());
}

TEST_F(AlarmSoundTest, ChoosingASoundStopsThePreview)
{
    struct Case {
        const char* how;
        int index;
        const char* label;
    };
    for (Case c : {Case {"menu", 3, "Bell"}, Case {"pop-up", 3, "Bell"}, Case {"pop-up, same sound", 3, "Bell"}}) {
        ClickSpeaker();
        ASSERT_NE("-", Playing()) << c.how;
        if (std::string(c.how) == "menu") {
            harness.ChooseMenu("FileSoundSelect", c.index);
        } else {
            harness.AnswerNextPopUp(c.index);
            ClickLabel();
        }
        EXPECT_EQ("-", Playing()) << c.how;
        EXPECT_EQ(c.index, main->SoundSelect) << c.how;
        EXPECT_EQ(c.label, main->LabelSound.Text) << c.how;
        // The poll puts the icon back at its next tick.
        EXPECT_EQ(2, main->TimerSpeaker.Mode()) << c.how;
        harness.Advance(250);
        EXPECT_EQ(0, main->TimerSpeaker.Mode()) << c.how;
    }

    // A dismissed pop-up changes nothing and stops nothing.
    ClickSpeaker();
    harness.DismissNextPopUp();
    ClickLabel();
    EXPECT_EQ("Bell.mp3", Playing());
    EXPECT_EQ(3, main->SoundSelect);
}

TEST_F(AlarmSoundTest, TheLockButtonsClickIsNoPreview)
{
    // The speaker's idle cell over the floating window's background, which the click below switches to.
    main->SubIsFloating(true);
    main->Invalidate(true);
    PointerAway();
    const std::vector<fw::Color> idle = Speaker();
    main->SubIsFloating(false);
    harness.ClickControl("Main.ZRButtonLock");
    ASSERT_TRUE(main->IsFloatingWindow);
    PointerAway();
    EXPECT_EQ("Click.mp3", Playing());
    main->CanvasSpeaker.Invalidate(true);
    harness.Advance(1);
    EXPECT_EQ(idle, Speaker());

    // A click on the speaker while the click plays only stops it; the next one starts the preview.
    ClickSpeaker();
    EXPECT_EQ("-", Playing());
    ClickSpeaker();
    EXPECT_EQ("Alarm.mp3", Playing());
}

TEST_F(AlarmSoundTest, WithoutASoundTheSpeakerDoesNothing)
{
    for (fw::Integer index : {-1, 20}) {
        main->SubSoundSelect(index);
        EXPECT_EQ("Aucun", main->LabelSound.Text) << index;
        EXPECT_EQ(index, main->SoundSelect) << index;

        // The hover cell shows only for an index that is not -1.
        harness.Move(Control("CanvasSpeaker"), 8, 8);
        EXPECT_EQ(index != -1, main->MouseOnSpeaker) << index;
        ClickSpeaker();
        EXPECT_EQ("-", Playing()) << index;
        harness.Advance(250);
        EXPECT_EQ(0, main->TimerSpeaker.Mode()) << index;
        PointerAway();

        harness.DismissNextPopUp();
        ClickLabel();
        std::vector<bool> checked(18, false);
        if (index == -1)
            checked[17] = true;
        EXPECT_EQ(checked, LastPopUp().checked) << index;

        // Nothing plays at time-up either.
        main->SubSoundPlay(true);
        EXPECT_TRUE(main->SoundClip.IsNil()) << index;
        EXPECT_EQ("-", Playing()) << index;
    }
}

TEST_F(AlarmSoundTest, AtTimeUpTheAlarmPlaysUntilTheBandCloses)
{
    main->SubSoundSelect(3);
    std::string playingWhileUp;
    std::vector<std::function<void()>> script {
        [&] { harness.Advance(1800); },
        [&] { playingWhileUp = Playing(); },
        [&] { harness.Click(harness.Find("WinAlert"), 100, 100); },
        [&] { harness.Advance(300); },
    };
    harness.ScriptNestedInput(std::move(script));
    SetDrums(0, 0, 2);
    main->SubStart();
    harness.Advance(1000);
    EXPECT_EQ("Bell.mp3", playingWhileUp);
    EXPECT_EQ("-", Playing());
    // The preview poll is not started by the alarm.
    EXPECT_EQ(0, main->TimerSpeaker.Mode());
}

} // namespace
