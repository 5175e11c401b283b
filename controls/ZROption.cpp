#include "controls/ZROption.h"

#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"

void ZROption::Event_Paint(fw::Graphics& g)
{
    if (!Visible())
        return;
    fw::Ref<fw::Picture> strip = IsON && !myPicON.IsNil() ? myPicON : myPic;
    if (strip.IsNil())
        return;
    // The control is square, so its width gives both sides of a cell.
    int w = g.Width();
    int sourceX = MouseDown ? 4 * w : MouseOver ? 2 * w : 0;
    g.DrawPicture(strip, 0, 0, w, w, sourceX, 0, 2 * w, 2 * w);
}

void ZROption::Event_MouseEnter()
{
    MouseOver = true;
    Invalidate(true);
    if (MouseEnter)
        MouseEnter();
}

void ZROption::Event_MouseExit()
{
    MouseOver = false;
    Invalidate(true);
    if (MouseExit)
        MouseExit();
}

bool ZROption::Event_MouseDown(int, int)
{
    MouseDown = true;
    Invalidate(true);
    return true;
}

void ZROption::Event_MouseUp(int x, int y)
{
    if (Inside(x, y)) {
        IsON = !IsON;
        if (Action)
            Action();
    }
    // An exception from the owner's handler skips this, leaving the pressed cell until the next press,
    // drag or release clears it.
    MouseDown = false;
    Invalidate(true);
}

void ZROption::Event_MouseDrag(int x, int y)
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

void ZROption::Event_Open()
{
    // From here on the strip is drawn cell by cell; left as the backdrop, the framework would draw it whole.
    myPic = Backdrop();
    SetBackdrop(nullptr);
    if (myPicON.IsNil())
        myPicON = myPic;
}

bool ZROption::Inside(int x, int y) const
{
    return 0 < x && x < Width() && 0 < y && y < Height();
}
