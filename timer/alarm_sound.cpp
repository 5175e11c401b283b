#include "timer/Main.h"

void Main::SubSoundSelect(fw::Integer index)
{
    // Still to come: the sound playing is stopped and the label shows the sound's name.
    SoundSelect = index;
}

void Main::SubSoundPlay(bool)
{
    // Still to come: what plays is stopped and, when asked, the chosen alarm sound is played once.
}

void Main::CanvasSpeaker_Paint(fw::Canvas&, fw::Graphics&)
{
    // Still to come: the speaker icon's idle, hovered or playing cell.
}

void Main::CanvasSpeaker_MouseEnter(fw::RectControl&)
{
    // Still to come: the speaker's hover state.
    MoveByBackground(false);
}

void Main::CanvasSpeaker_MouseExit(fw::RectControl&)
{
    // Still to come: the speaker's hover state.
    MoveByBackground(true);
}

bool Main::CanvasSpeaker_MouseDown(fw::Canvas&, int, int)
{
    // Still to come: the preview is started or stopped.
    return false;
}

void Main::TimerSpeaker_Action(fw::Timer&)
{
    // Still to come: the poll that notices the end of a preview.
}

void Main::LabelSound_Action(GraphicLabel&, fw::Integer)
{
    // Still to come: the pop-up menu of the sounds.
}
