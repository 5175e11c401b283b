#pragma once

#include "framework/core/Text.h"
#include "framework/gfx/Color.h"
#include "framework/ui/Canvas.h"

#include <functional>
#include <string>

// A one-line white label that behaves like a pop-up menu button: while its window is active and the pointer
// is over the text it shows a menu glyph and a rounded border, and a click on the text raises Action.
// The hover and click zones follow the text width measured by the last paint.
class GraphicLabel : public fw::Canvas {
public:
    // Setting Text does not repaint; the owner invalidates.
    std::string Text;
    // MouseOver, TextWidth and IsActive are written only by the label itself; they are public so that a
    // test or the driver can read them.
    bool MouseOver = false;
    fw::Integer TextWidth = 0;
    bool IsActive = false;
    bool IsPass = false;
    fw::Color BackColor;
    bool IconLeft = false;
    bool MenuOpen = false;

    // Raised only when the owner has attached a handler. Action's X is Left + TextWidth, the right end of
    // the text area.
    std::function<void(fw::Integer X)> Action;
    std::function<void()> Open;
    std::function<void()> Delete;
    std::function<void()> MouseExit;

    void Event_Paint(fw::Graphics& g) override;
    void Event_MouseExit() override;
    void Event_MouseMove(int x, int y) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_Activate() override;
    void Event_Deactivate() override;
    void Event_Open() override;
};
