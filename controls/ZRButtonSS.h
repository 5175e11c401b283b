#pragma once

#include "controls/PressButton.h"
#include "framework/core/Text.h"

#include <functional>

// The round start/stop button. It draws one of three pictures (disabled, stopped, started), shades itself
// while pressed and while the pointer is over it, and toggles IsStarted when a press is released inside it.
// It handles the pointer and paint events itself; its owner hears of them only through the events below.
class ZRButtonSS : public PressButton {
public:
    // Set by a release inside and by the owner; the owner's writes raise nothing and repaint nothing.
    bool IsStarted = false;
    fw::Integer TextSize = 0;

    // Raised only when the owner has attached a handler.
    std::function<void()> Start;
    std::function<void()> Stop;

    void Event_Paint(fw::Graphics& g) override;
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;
    void Event_MouseMove(int x, int y) override;

    void Reset();
    void MusicAdd();
    void MusicForbidden();

protected:
    void Toggle() override;

private:
    bool AddMusic = false;
    bool AddMusicForbidden = false;
};
