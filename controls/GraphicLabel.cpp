/*
 * Paints the label's text and, while the pointer is over it in an active window or while its menu
 * is open, a menu glyph and rounded border. Paint measures TextWidth, and the hover and click
 * handlers test the pointer against it, so those zones follow the last paint. The activation
 * events keep IsActive, which gates the border and the clicks.
 */
#include "controls/GraphicLabel.h"

#include "framework/gfx/Graphics.h"
#include "shell/resources/ResourceCatalog.h"

#include <cmath>

void GraphicLabel::Event_Paint(fw::Graphics& g)
{
    g.SetTextFont("System");
    g.SetTextSize(0);
    g.SetBold(false);
    g.SetForeColor(fw::RGB(255, 255, 255));
    // Empty text gives TextWidth 0, which turns off hover and both click zones.
    if (Text.empty())
        TextWidth = 0;
    else
        TextWidth = fw::ToInteger(std::floor(std::min<double>(g.StringWidth(Text) + 32, g.Width())));
    g.DrawString(Text, IconLeft ? 24 : 2, 13, static_cast<double>(TextWidth), true);

    if ((MouseOver && IsActive) || MenuOpen) {
        // With TextWidth 132 and the icon on the right, the glyph starts at 114.
        int glyphX = IconLeft ? 2 : static_cast<int>(TextWidth) - 18;
        g.DrawPicture(IcMenu(), glyphX, 2, 16, 13, MenuOpen ? 32 : 0, 0, 32, 26);
        g.SetForeColor(fw::RGB(96, 96, 96));
        g.DrawRoundRect(0, 0, static_cast<int>(TextWidth), g.Height() - 1, 6, 6);
    }
}

void GraphicLabel::Event_MouseExit()
{
    MouseOver = false;
    Invalidate(false);
    if (MouseExit)
        MouseExit();
}

void GraphicLabel::Event_MouseMove(int x, int)
{
    // The zone reaches two pixels past the text area and ignores the height.
    bool over = Enabled() && TextWidth > 0 && x < TextWidth + 2;
    if (over != MouseOver) {
        MouseOver = over;
        Invalidate(false);
    }
}

bool GraphicLabel::Event_MouseDown(int x, int y)
{
    // Enabled is not tested here: the owner tests it in its Action handler.
    bool withinHeight = 0 < y && y < Height();
    if (IsActive && withinHeight && 0 < x && x < TextWidth) {
        if (Action)
            Action(Left() + TextWidth);
        Invalidate(true);
        return true;
    }
    // Clicks past the text go to Delete: with TextWidth 132, x from 138 to 152.
    if (IsActive && withinHeight && TextWidth + 5 < x && x < TextWidth + 21) {
        if (Delete)
            Delete();
        Invalidate(true);
        return true;
    }
    return false;
}

void GraphicLabel::Event_Activate()
{
    IsActive = true;
}

void GraphicLabel::Event_Deactivate()
{
    IsActive = false;
}

void GraphicLabel::Event_Open()
{
    // The window is taken to be active when the label opens.
    IsActive = true;
    if (Open)
        Open();
}
