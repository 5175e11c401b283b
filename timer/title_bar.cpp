#include "timer/Main.h"

void Main::CanvasTitle_Paint(fw::Canvas&, fw::Graphics&)
{
    // Still to come: the dark rounded band with the shadowed title.
}

void Main::CanvasTitle_Open(fw::Canvas&)
{
    // Still to come: the title canvas's view is moved into the window's frame view.
}

void Main::ZRButtonLock_Action(ZROption&)
{
    // Still to come: the floating mode is switched, the click is played and the window repainted.
}

void Main::SubIsFloating(bool value)
{
    // Still to come: the native style mask and level, and the lock button's state.
    IsFloatingWindow = value;
}
