#pragma once

#include "controls/PressButton.h"
#include "framework/core/Ref.h"

#include <functional>

namespace fw {
class Picture;
} // namespace fw

// A small square picture button that toggles IsON. It draws one cell of a strip of three square cells
// (normal, hover, pressed), each twice its own width, from myPicON while on and from myPic otherwise.
// The owner hands the normal strip over as the Backdrop before the control opens; Open moves it to myPic.
class ZROption : public PressButton {
public:
    // Set by a release inside and by the owner; the owner's writes raise nothing and repaint nothing.
    bool IsON = false;
    fw::Ref<fw::Picture> myPic;
    fw::Ref<fw::Picture> myPicON;

    // Raised only when the owner has attached a handler; Action's handler reads the new IsON itself.
    std::function<void()> Action;

    void Event_Paint(fw::Graphics& g) override;
    void Event_Open() override;

protected:
    void Toggle() override;
};
