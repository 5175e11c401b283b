#include "timer/Main.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Graphics.h"
#include "framework/media/Sound.h"
#include "framework/ui/NativeObject.h"
#include "shell/resources/ResourceCatalog.h"

namespace {

// The title is the product's name, not a translated text; the system's own title is cleared at open so
// that only this one shows.
const char* const kTitle = "Ostrel Timer";

// Native values: titled, closable and textured, with or without the minimise button; floating or normal
// level.
constexpr int kStyleFloating = 259;
constexpr int kStyleNormal = 263;
constexpr int kLevelFloating = 3;
constexpr int kLevelNormal = 0;

} // namespace

void Main::CanvasTitle_Paint(fw::Canvas&, fw::Graphics& g)
{
    const double w = g.Width();
    const double h = g.Height();

    // The band reaches 5 points below the canvas, so only its top corners are rounded.
    g.SetForeColor(fw::RGB(32, 32, 32));
    g.FillRoundRect(0, 0, w, h + 5, 8, 8);

    g.SetTextFont("System");
    g.SetTextSize(0);
    g.SetBold(true);
    const double tw = static_cast<double>(fw::ToInteger(g.StringWidth(kTitle)));
    const double th = static_cast<double>(fw::ToInteger(g.StringHeight("Wg", 200) - 5));

    // The title keeps 80 points clear of the left edge, where the close and minimise buttons are.
    const double x = fw::Max((w - tw) / 2, 80.0);
    const double wrap = fw::Max(w - 100, 20.0);
    const double y = (h + th) / 2;

    g.SetForeColor(fw::RGB(64, 64, 64));
    g.DrawString(kTitle, x, y + 1, wrap, true);
    g.SetForeColor(fw::RGB(252, 252, 252));
    g.DrawString(kTitle, x, y, wrap, true);
}

void Main::CanvasTitle_Open(fw::Canvas& sender)
{
    // The canvas becomes a view of the window's frame, so that it lies where the system draws its title.
    fw::NativeObject contentView = Handle().Send("contentView");
    fw::NativeObject frameView = contentView.Send("superview");
    fw::NativeObject first = frameView.Send("subviews").Send("objectAtIndex:", 0);
    frameView.Send("addSubview:positioned:relativeTo:", sender.Handle(), 0, first);
}

void Main::ZRButtonLock_Action(ZROption&)
{
    SubIsFloating(!IsFloatingWindow);
    // The click takes the place of whatever the window played, an alarm preview included.
    if (!SoundClip.IsNil())
        SoundClip->Stop();
    SoundClip = Click();
    if (!SoundClip.IsNil())
        SoundClip->Play();
    // The background fill and the drums depend on the mode.
    Invalidate(true);
}

void Main::SubIsFloating(bool value)
{
    IsFloatingWindow = value;
    // A desktop that cannot keep the window above the others or drop its minimise button leaves the
    // window as it was; the mode itself still changes.
    try {
        Handle().Send("setStyleMask:", value ? kStyleFloating : kStyleNormal);
        Handle().Send("setLevel:", value ? kLevelFloating : kLevelNormal);
    } catch (const fw::RuntimeException&) {
    }
    ZRButtonLock.IsON = value;
}
