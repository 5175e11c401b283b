#include "timer/Main.h"

#include "framework/core/Date.h"
#include "framework/core/Text.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/media/DockItem.h"
#include "framework/ui/Application.h"
#include "shell/resources/ResourceCatalog.h"

#include <string>

namespace {

// The application's tile, or Nil when there is no application object to hold one.
fw::Ref<fw::DockItem> Tile()
{
    fw::Application* application = fw::Application::Instance();
    return application ? application->DockItem() : fw::Ref<fw::DockItem>();
}

// Clears the tile and lays a picture over all of it.
void DrawBackground(fw::Graphics& g, const fw::Ref<fw::Picture>& picture)
{
    g.ClearRect(0, 0, g.Width(), g.Height());
    g.DrawPicture(picture, 0, 0, g.Width(), g.Height(), 0, 0, picture->Width(), picture->Height());
}

std::string Two(int n)
{
    return fw::Format(n, "00");
}

} // namespace

void Main::SubDockIcon()
{
    fw::Date d;
    // Only even counts are drawn, so the tile changes every other second; odd ones keep the last drawing.
    fw::Ref<fw::DockItem> tile = Tile();
    if (TimerValue % 2 != 0 || tile.IsNil())
        return;

    fw::Graphics& g = tile->Graphics();
    const fw::Ref<fw::Picture> background = DockIcon();
    DrawBackground(g, background);
    // Sizes and the baseline are given in the pixels of the background picture, so the layout is the same
    // whatever the size of the tile.
    const double k = static_cast<double>(g.Width()) / static_cast<double>(background->Width());
    g.SetTextFont("System");
    g.SetBold(true);

    // The count read as a time of day: hours wrap at 24, which only the command line can reach.
    d.SetTotalSeconds(static_cast<double>(TimerValue));
    std::string text;
    float size;
    if (TimerValue <= 0) {
        text = "00:00";
        size = static_cast<float>(140 * k);
    } else if (d.Hour() > 0) {
        text = Two(d.Hour()) + ":" + Two(d.Minute()) + ":" + Two(d.Second());
        size = static_cast<float>(90 * k);
    } else {
        text = Two(d.Minute()) + ":" + Two(d.Second());
        size = static_cast<float>(140 * k);
    }
    g.SetTextSize(size);
    const auto y = static_cast<double>(fw::ToInteger(180 * k));

    const fw::Integer w = fw::ToInteger(g.StringWidth(text));
    const auto x = static_cast<double>(fw::ToInteger((g.Width() - static_cast<double>(w)) / 2));
    g.SetForeColor(fw::RGB(16, 16, 16, 0));
    g.DrawString(text, x + 4, y + 4, 0, false);
    g.SetForeColor(ZRButtonPause.IsON ? fw::RGB(212, 64, 60, 0) : fw::RGB(252, 252, 252, 0));
    g.DrawString(text, x, y, 0, false);
    tile->UpdateNow();
}

void Main::ShowPlainDockTile()
{
    fw::Ref<fw::DockItem> tile = Tile();
    if (tile.IsNil())
        return;
    DrawBackground(tile->Graphics(), PicIcon());
    tile->UpdateNow();
}
