// ostrel-artwork OUTPUT_DIR ICON_DIR
//
// Draws the bundle's 27 pictures into OUTPUT_DIR as "<Name>.png" and the desktop icon into ICON_DIR as an
// icon theme's folders ("hicolor/<size>x<size>/apps/ostrel-timer.png"). Each picture is drawn in the units
// in which the program draws it and stored at twice that size; the icon is drawn anew at each size.

#include "Draw.h"
#include "Elements.h"
#include "Pictures.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace art;

struct Entry {
    const char* name;
    double width; // drawn size, in the program's units
    double height;
    double scale; // stored pixels per unit
    std::function<void(Canvas&)> draw;
};

// Wraps an app tile as a picture: AppTile draws into a 512-unit square, so the context is scaled
// by Width()/512 and Height()/512 to make that square fill whatever size the canvas reports.
std::function<void(Canvas&)> Tile(TileKind kind)
{
    return [kind](Canvas& canvas) {
        // Save and restore keep the 512-unit scale from leaking into anything drawn on the canvas
        // later.
        cairo_save(canvas.Cr());
        cairo_scale(canvas.Cr(), canvas.Width() / 512.0, canvas.Height() / 512.0);
        AppTile(canvas.Cr(), kind);
        cairo_restore(canvas.Cr());
    };
}

// Builds a row of three cells, each cell units wide: Strip's index 0 to 2 is cast to Cell and
// passed with the context to draw. IcPause uses 24-unit cells for its 72-unit width, and the other
// strips 16 for 48.
template <class F> std::function<void(Canvas&)> ButtonStrip(double cell, F draw)
{
    return [cell, draw](Canvas& canvas) {
        Strip(canvas.Cr(), 3, cell, [&](int i) { draw(canvas.Cr(), static_cast<Cell>(i)); });
    };
}

// Drawn in this order by main. DockIcon alone is stored at one pixel per unit because it is
// already 512 units wide, and PicIcon and PicAbout share the plain tile at different sizes.
const Entry kPictures[] = {
    {"IcPause", 72, 24, 2, ButtonStrip(24, PauseButton)},
    {"IcMenu", 32, 13, 2, [](Canvas& c) { Strip(c.Cr(), 2, 16, [&](int i) { MenuGlyph(c.Cr(), i == 1); }); }},
    {"PicButton", 64, 64, 2, [](Canvas& c) { StartButton(c.Cr(), StartLook::Disabled); }},
    {"PicButtonStop", 64, 64, 2, [](Canvas& c) { StartButton(c.Cr(), StartLook::Stop); }},
    {"PicButtonStart", 64, 64, 2, [](Canvas& c) { StartButton(c.Cr(), StartLook::Start); }},
    {"PicIcon", 128, 128, 2, Tile(TileKind::Plain)},
    {"IcSpeaker", 48, 16, 2, [](Canvas& c) { Strip(c.Cr(), 3, 16, [&](int i) { Speaker(c.Cr(), i); }); }},
    {"PicHelp", 540, 430, 2, DrawHelp},
    {"PicLogo", 90, 40, 2, DrawMakerLogo},
    {"DockIcon", 512, 512, 1, Tile(TileKind::Countdown)},
    {"PicScroll", 48, 90, 2, [](Canvas& c) { DrumShade(c.Cr()); }},
    {"IcLock", 48, 16, 2, ButtonStrip(16, [](cairo_t* cr, Cell cell) { LockButton(cr, true, cell); })},
    {"IcUnlock", 48, 16, 2, ButtonStrip(16, [](cairo_t* cr, Cell cell) { LockButton(cr, false, cell); })},
    {"MAS_DE", 156, 40, 2, [](Canvas& c) { DrawStoreBadge(c, "Erhältlich im", "Store"); }},
    {"MAS_EN", 156, 40, 2, [](Canvas& c) { DrawStoreBadge(c, "Available on the", "Store"); }},
    {"MAS_FR", 156, 40, 2, [](Canvas& c) { DrawStoreBadge(c, "Disponible sur le", "Store"); }},
    {"Chronova", 128, 128, 2, Tile(TileKind::Chronova)},
    {"TitlePro", 610, 80, 2, [](Canvas& c) { DrawProTitle(c, false); }},
    {"IcInfo", 48, 16, 2, ButtonStrip(16, InfoButton)},
    {"PicTimer", 24, 24, 2, [](Canvas& c) { Stopwatch(c.Cr(), 24, Hex(0xF2F2F2)); }},
    {"IcTimer", 16, 16, 2, [](Canvas& c) { Stopwatch(c.Cr(), 16, Hex(0xE8E8E8)); }},
    {"PicMWV", 100, 39, 2, [](Canvas& c) { DrawMadeWith(c, false); }},
    {"IcPro", 48, 16, 2, ButtonStrip(16, ProButton)},
    {"PicMWVInv", 100, 39, 2, [](Canvas& c) { DrawMadeWith(c, true); }},
    {"TitleProInv", 610, 80, 2, [](Canvas& c) { DrawProTitle(c, true); }},
    {"InfoPro", 300, 187, 2, DrawProInfo},
    {"PicAbout", 160, 160, 2, Tile(TileKind::Plain)},
};

} // namespace

int main(int argc, char** argv)
{
    // Exactly two folder arguments; anything else prints the usage line and exits with 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: ostrel-artwork OUTPUT_DIR ICON_DIR\n");
        return 2;
    }
    std::string folder = argv[1];
    // Each picture gets a fresh canvas of its own size and scale and is saved as
    // OUTPUT_DIR/<name>.png.
    for (const Entry& entry : kPictures) {
        Canvas canvas(entry.width, entry.height, entry.scale);
        entry.draw(canvas);
        canvas.Save(folder + "/" + entry.name + ".png");
    }
    // The sizes desktops look for in the hicolor theme.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        std::string folder
            = std::string(argv[2]) + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        // The error_code overload does not throw; an existing folder is accepted and the error is
        // not inspected here.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // Scale 1 makes each icon exactly size pixels, so every size is drawn anew rather than
        // shrunk from a larger picture.
        Canvas icon(size, size, 1);
        Tile(TileKind::Plain)(icon);
        icon.Save(folder + "/ostrel-timer.png");
    }
    return 0;
}
