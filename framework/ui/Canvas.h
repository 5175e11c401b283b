#pragma once

#include "framework/core/Ref.h"
#include "framework/ui/RectControl.h"

#include <functional>

namespace fw {

class Graphics;
class Picture;

// A control that program code paints. A window sets the Paint hook; a Canvas subclass that draws itself
// overrides Event_Paint. Before either, the framework draws the Backdrop picture (if any) at the origin,
// unscaled; a canvas that is not Transparent is first filled with its window's background colour.
class Canvas : public RectControl {
public:
    Canvas();
    ~Canvas() override;

    Ref<Picture> Backdrop() const { return m_backdrop; }
    void SetBackdrop(Ref<Picture> picture);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { m_transparent = transparent; }

    std::function<void(Graphics& g)> Paint;
    virtual void Event_Paint(Graphics& g);

    void PaintControl(Graphics& g) override;

private:
    Ref<Picture> m_backdrop;
    bool m_transparent = true;
};

} // namespace fw
