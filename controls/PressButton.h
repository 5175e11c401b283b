#pragma once

#include "framework/ui/Canvas.h"

#include <functional>

// What the two self-drawn toggle buttons share: they take every press, follow the pointer while it is held
// (the pressed look only while it is inside), and toggle when the press is released strictly inside their
// bounds. The owner's handler runs before the pressed state is cleared, so a handler that raises leaves the
// button looking pressed until the next press, drag or release.
class PressButton : public fw::Canvas {
public:
    // Set by the pointer and by the owner; the owner's writes raise nothing and repaint nothing.
    bool MouseOver = false;
    bool MouseDown = false;

    // Raised only when the owner has attached a handler.
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;

    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;

protected:
    // A press released inside: flip the button's own state and raise its event.
    virtual void Toggle() = 0;
    bool Inside(int x, int y) const;
};
