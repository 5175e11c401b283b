#include "timer/Main.h"

void Main::SubShowSeconds(bool value)
{
    ShowSeconds = value;
    SubLabelTime();
    TimerShowSeconds.SetMode(2);
}

void Main::TimerShowSeconds_Action(fw::Timer& sender)
{
    // Still to come: the width animation between 404 and 356 pixels, showing or hiding CanvasSeconds.
    sender.SetMode(0);
}
