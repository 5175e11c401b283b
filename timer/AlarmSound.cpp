#include "timer/Main.h"

#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/media/Sound.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/MenuItem.h"
#include "shell/resources/ResourceCatalog.h"

#include <iterator>

namespace {

// The alarm sounds by their index, in the order of the sound menu. The click that the lock button plays
// comes last in the catalogue and is not one of them.
using SoundFunction = fw::Ref<fw::Sound> (*)();
#define OSTREL_SOUND_FUNCTION(name, file) &name,
const SoundFunction kCatalogSounds[] = {OSTREL_SOUND_RESOURCES(OSTREL_SOUND_FUNCTION)};
#undef OSTREL_SOUND_FUNCTION
constexpr fw::Integer kAlarmSounds = 16;
static_assert(std::size(kCatalogSounds) == kAlarmSounds + 1);

// The cells of the speaker strip: idle, under the pointer, playing.
constexpr int kCellIdle = 0;
constexpr int kCellHover = 1;
constexpr int kCellPlaying = 2;

bool IsPlaying(const fw::Ref<fw::Sound>& sound)
{
    return !sound.IsNil() && sound->IsPlaying();
}

// The sound item of the menu bar with that index, or Nil: the configuration file can bring any number.
fw::Ref<fw::MenuItem> SoundItem(Main& w, fw::Integer index)
{
    if (w.MenuBar().IsNil() || index < 0 || index >= kAlarmSounds)
        return nullptr;
    return w.FileSoundSelect(static_cast<int>(index));
}

} // namespace

void Main::SubSoundSelect(fw::Integer index)
{
    if (!SoundClip.IsNil())
        SoundClip->Stop();
    fw::Ref<fw::MenuItem> item = index != -1 ? SoundItem(*this, index) : nullptr;
    LabelSound.Text = item.IsNil() ? Cons_None("") : item->Text();
    SoundSelect = index;
    LabelSound.Invalidate(true);
}

void Main::SubSoundPlay(bool play)
{
    if (!SoundClip.IsNil())
        SoundClip->Stop();
    if (play) {
        SoundClip = SoundSelect >= 0 && SoundSelect < kAlarmSounds ? kCatalogSounds[SoundSelect]() : nullptr;
        if (!SoundClip.IsNil())
            SoundClip->Play();
    }
    CanvasSpeaker.Invalidate(true);
}

void Main::LabelSound_Action(GraphicLabel&, fw::Integer)
{
    auto base = fw::Ref<fw::MenuItem>::Make();
    if (!LabelSound.Enabled())
        return;

    for (fw::Integer i = 0; i < kAlarmSounds; ++i) {
        fw::Ref<fw::MenuItem> item = SoundItem(*this, i);
        if (item.IsNil())
            continue;
        base->Append(fw::Ref<fw::MenuItem>::Make(item->Text(), i));
        if (i == SoundSelect)
            base->Item(base->Count() - 1)->SetChecked(true);
    }
    base->Append(fw::Ref<fw::MenuItem>::Make("-"));
    base->Append(fw::Ref<fw::MenuItem>::Make(Cons_None(""), -1));
    if (SoundSelect == -1)
        base->Item(base->Count() - 1)->SetChecked(true);

    // Just below the label's left edge.
    Main& w = fw::ImplicitInstance<Main>();
    fw::Ref<fw::MenuItem> chosen = base->PopUp(w.Left() + LabelSound.Left(), w.Top() + LabelSound.Top() + 22);
    if (!chosen.IsNil())
        SubSoundSelect(chosen->Tag());
}

void Main::CanvasSpeaker_Paint(fw::Canvas&, fw::Graphics& g)
{
    // The lock button's click also goes through SoundClip, but it is no preview: it never shows as playing.
    int cell = kCellIdle;
    if (IsPlaying(SoundClip) && SoundClip != Click())
        cell = kCellPlaying;
    else if (MouseOnSpeaker)
        cell = kCellHover;
    g.DrawPicture(IcSpeaker(), 0, 0, 16, 16, 32 * cell, 0, 32, 32);
}

void Main::CanvasSpeaker_MouseEnter(fw::RectControl&)
{
    if (SoundSelect != -1)
        MouseOnSpeaker = true;
    CanvasSpeaker.Invalidate(true);
    MoveByBackground(false);
}

void Main::CanvasSpeaker_MouseExit(fw::RectControl&)
{
    MouseOnSpeaker = false;
    CanvasSpeaker.Invalidate(true);
    MoveByBackground(true);
}

bool Main::CanvasSpeaker_MouseDown(fw::Canvas&, int, int)
{
    if (SoundSelect != -1) {
        // A click on the speaker stops whatever the window plays, the lock button's click included, and
        // starts the preview only when nothing played.
        if (IsPlaying(SoundClip)) {
            SubSoundPlay(false);
        } else {
            SubSoundPlay(true);
            TimerSpeaker.SetMode(2);
        }
    }
    CanvasSpeaker.Invalidate(true);
    return false;
}

void Main::TimerSpeaker_Action(fw::Timer& sender)
{
    // The end of a sound is not announced; the poll notices it and puts the icon back.
    if (SoundClip.IsNil()) {
        sender.SetMode(0);
    } else if (!SoundClip->IsPlaying()) {
        CanvasSpeaker.Invalidate(true);
        sender.SetMode(0);
    }
}
