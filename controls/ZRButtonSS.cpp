#include "controls/ZRButtonSS.h"

#include "framework/gfx/Color.h"
#include "framework/gfx/Graphics.h"
#include "shell/resources/ResourceCatalog.h"

namespace {

// The artwork is made at twice the drawn size; the pictures are always drawn at 64x64 whatever the
// control's size, while the shades and the ring follow the drawing area.
constexpr int kArtSize = 128;
constexpr int kDrawnSize = 64;

} // namespace

void ZRButtonSS::Event_Paint(fw::Graphics& g)
{
    if (!Enabled()) {
        g.DrawPicture(PicButton(), 0, 0, kDrawnSize, kDrawnSize, 0, 0, kArtSize, kArtSize);
        return;
    }
    g.DrawPicture(
        IsStarted ? PicButtonStop() : PicButtonStart(), 0, 0, kDrawnSize, kDrawnSize, 0, 0, kArtSize, kArtSize);
    if (MouseDown) {
        g.SetForeColor(fw::RGB(16, 16, 16, 164));
        g.FillOval(0, 0, g.Width(), g.Height());
    }
    if (MouseOver) {
        g.SetForeColor(fw::RGB(16, 16, 16, 232));
        g.FillOval(0, 0, g.Width(), g.Height());
        g.SetForeColor(fw::RGB(252, 252, 252));
        g.SetPenWidth(2);
        g.DrawOval(0, 0, g.Width(), g.Height());
    }
}

bool ZRButtonSS::Event_MouseWheel(int, int, int, int)
{
    return false;
}

void ZRButtonSS::Toggle()
{
    IsStarted = !IsStarted;
    if (IsStarted) {
        if (Start)
            Start();
    } else if (Stop) {
        Stop();
    }
}

void ZRButtonSS::Event_MouseMove(int, int) { }

void ZRButtonSS::Reset()
{
    AddMusic = false;
    AddMusicForbidden = false;
    Invalidate(true);
}

void ZRButtonSS::MusicAdd()
{
    AddMusic = true;
    AddMusicForbidden = false;
    Invalidate(true);
}

void ZRButtonSS::MusicForbidden()
{
    AddMusic = false;
    AddMusicForbidden = true;
    Invalidate(true);
}
