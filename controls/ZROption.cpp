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

void ZROption::Toggle()
{
    IsON = !IsON;
    if (Action)
        Action();
}

void ZROption::Event_Open()
{
    // From here on the strip is drawn cell by cell; left as the backdrop, the framework would draw it whole.
    myPic = Backdrop();
    SetBackdrop(nullptr);
    if (myPicON.IsNil())
        myPicON = myPic;
}
