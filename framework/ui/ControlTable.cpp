#include "framework/ui/ControlTable.h"

namespace fw {

void ApplyRow(Window& window, const char* name, const RowObject& object, Control* parent, const Bounds& bounds,
    Locks locks, const TextStyle& style, const ControlValues& values)
{
    if (Timer* const* timer = std::get_if<Timer*>(&object)) {
        window.AddTimer(**timer, name);
        (*timer)->SetPeriod(values.period);
        (*timer)->SetMode(values.mode);
        return;
    }
    RectControl& control = *std::get<RectControl*>(object);
    window.AddControl(control, name, parent);
    control.SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    control.SetLockLeft(locks != Locks::Right);
    control.SetLockTop(true);
    control.SetLockRight(locks != Locks::Left);
    control.SetLockBottom(false);
    control.SetEnabled(values.enabled);
    control.SetVisible(values.visible);
    control.SetHelpTag(values.helpTag);
    if (auto* canvas = dynamic_cast<Canvas*>(&control)) {
        canvas->SetTransparent(true);
        // A canvas subclass may take its Backdrop over as its own picture when it opens, so the picture
        // goes in before anything can open it.
        if (values.backdrop)
            canvas->SetBackdrop(values.backdrop());
    } else if (auto* label = dynamic_cast<Label*>(&control)) {
        label->SetText(values.text);
        label->SetStyle(style);
    }
}

} // namespace fw
