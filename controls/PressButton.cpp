#include "controls/PressButton.h"

void PressButton::Event_MouseEnter()
{
    MouseOver = true;
    Invalidate(true);
    if (MouseEnter)
        MouseEnter();
}

void PressButton::Event_MouseExit()
{
    MouseOver = false;
    Invalidate(true);
    if (MouseExit)
        MouseExit();
}

bool PressButton::Event_MouseDown(int, int)
{
    MouseDown = true;
    Invalidate(true);
    return true;
}

void PressButton::Event_MouseUp(int x, int y)
{
    if (Inside(x, y))
        Toggle();
    // An exception from the owner's handler skips this, leaving the pressed look until the next press,
    // drag or release clears it.
    MouseDown = false;
    Invalidate(true);
}

void PressButton::Event_MouseDrag(int x, int y)
{
    bool inside = Inside(x, y);
    if (MouseOver != inside) {
        MouseOver = inside;
        Invalidate(true);
    }
    if (MouseDown != inside) {
        MouseDown = inside;
        Invalidate(true);
    }
}

bool PressButton::Inside(int x, int y) const
{
    return 0 < x && x < Width() && 0 < y && y < Height();
}
