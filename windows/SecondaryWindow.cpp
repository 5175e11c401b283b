/*
 * Small helpers shared by the secondary windows: centring, background colour and painting, scaled
 * picture drawing, Command-W closing and web-link pointer handling. Each helper works only on what
 * it is passed, together with the application's cursor and the current appearance.
 */
#include "windows/SecondaryWindow.h"

#include "framework/core/Text.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/io/ShowURL.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/Screen.h"
#include "framework/ui/System.h"
#include "framework/ui/Window.h"
#include "shell/App.h"

namespace SecondaryWindow {

void CentreOnMainScreen(fw::Window& window)
{
    window.SetLeft(
        static_cast<int>((fw::Screen(0)->AvailableWidth() - window.Width()) / 2.0 + fw::Screen(0)->AvailableLeft()));
    window.SetTop(
        static_cast<int>((fw::Screen(0)->AvailableHeight() - window.Height()) / 2.0 + fw::Screen(0)->AvailableTop()));
}

fw::Color BackgroundColor()
{
    // The fourth argument of RGB is 0 for both colours.
    return fw::IsDarkMode() ? fw::RGB(32, 32, 32, 0) : fw::RGB(255, 255, 255, 0);
}

void PaintBackground(fw::Graphics& g)
{
    g.SetForeColor(BackgroundColor());
    g.FillRect(0, 0, g.Width(), g.Height());
}

void DrawWhole(fw::Graphics& g, const fw::Ref<fw::Picture>& picture)
{
    g.DrawPicture(picture, 0, 0, g.Width(), g.Height(), 0, 0, picture->Width(), picture->Height());
}

void CloseOnCommandW(fw::Window& window, bool commandDown, const std::string& key)
{
    if (commandDown && fw::Lowercase(key) == "w")
        window.Close();
}

namespace WebLink {

void ShowFinger()
{
    App().SetMouseCursor(fw::System::Cursors::FingerPointer());
}

void ShowArrow()
{
    App().SetMouseCursor(fw::System::Cursors::StandardPointer());
}

bool IsReleasedInside(const fw::RectControl& link, int x, int y)
{
    // Because the comparisons are strict, a release on x or y equal to 0, Width or Height does not
    // count as inside.
    return 0 < x && x < link.Width() && 0 < y && y < link.Height();
}

void Open(const std::string& address)
{
    fw::ShowURL(address);
}

} // namespace WebLink

} // namespace SecondaryWindow
