/*
 * Builds the timer's main window: a dark window of fixed size with a menu bar, a table of timers,
 * drum canvases, a readout canvas and icon buttons, each bound to a Main handler, plus a title
 * canvas placed in the window's frame. Event_Open sets native window traits, reads the saved
 * configuration, applies the show-seconds setting, collapses the readout against the start button
 * and clears the system title, while Event_Close writes the configuration back. The shared flag
 * MovableBackground records whether dragging the background moves the window: hovering an
 * interactive control turns it off, and leaving the control turns it on again. The menu accessors
 * look items up by name in the current menu bar.
 */
#include "timer/Main.h"

#include "framework/gfx/Color.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/ui/ControlTable.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/MenuItem.h"
#include "shell/MainMenu.h"
#include "shell/resources/ResourceCatalog.h"
#include "windows/WinHelp.h"
#include "windows/WinNews.h"

Main::Main() = default;
Main::~Main() = default;

// Minimum, maximum and actual size are all 404 by 120, so the user cannot resize the window and
// only code changes its width.
void Main::Layout()
{
    SetMenuBar(MainMenu::Instance());
    // The title is cleared when the window opens: the title canvas draws it instead.
    ApplyLayout({.width = 404,
        .height = 120,
        .minWidth = 404,
        .minHeight = 120,
        .maxWidth = 404,
        .maxHeight = 120,
        .frame = 9,
        .title = "Ostrel Timer",
        .minimizeButton = true,
        .composite = true,
        .placement = 1,
        .hasBackColor = true,
        .backColor = fw::RGB(32, 32, 32)});
}

// Only delegates: every control comes from the single table built in _CreateControls0.
void Main::CreateControls()
{
    _CreateControls0();
}

void Main::_CreateControls0()
{
    using fw::On;
    using fw::Set;
    using L = fw::Locks;
    // The custom controls raise their own events; GraphicLabel lets the canvas's MouseEnter through.
    const fw::ControlRow<Main> rows[] = {
        {"TimerAdjust", &TimerAdjust, nullptr, {}, {}, {}, {.period = 100, .mode = 1},
            {On(&fw::Timer::Action, &Main::TimerAdjust_Action)}},
        {"TimerScroll", &TimerScroll, nullptr, {}, {}, {}, {.period = 10, .mode = 0},
            {On(&fw::Timer::Action, &Main::TimerScroll_Action)}},
        {"ZRButtonStart", &ZRButtonStart, nullptr, {320, 28, 64, 64}, L::Right, {}, {.enabled = false},
            {On(&ZRButtonSS::Open, &Main::ZRButtonStart_Open), On(&ZRButtonSS::Start, &Main::ZRButtonStart_Start),
                On(&ZRButtonSS::Stop, &Main::ZRButtonStart_Stop),
                On(&ZRButtonSS::MouseExit, &Main::ZRButtonStart_MouseExit),
                On(&ZRButtonSS::MouseEnter, &Main::ZRButtonStart_MouseEnter)}},
        {"TimerShow", &TimerShow, nullptr, {}, {}, {}, {.period = 5, .mode = 0},
            {On(&fw::Timer::Action, &Main::TimerShow_Action)}},
        {"TimerTime", &TimerTime, nullptr, {}, {}, {}, {.period = 1000, .mode = 0},
            {On(&fw::Timer::Action, &Main::TimerTime_Action)}},
        {"TimerSpeaker", &TimerSpeaker, nullptr, {}, {}, {}, {.period = 250, .mode = 0},
            {On(&fw::Timer::Action, &Main::TimerSpeaker_Action)}},
        {"TimerKey", &TimerKey, nullptr, {}, {}, {}, {.period = 4000, .mode = 1},
            {On(&fw::Timer::Action, &Main::TimerKey_Action)}},
        {"CanvasFond", &CanvasFond, nullptr, {0, 0, 300, 120}, L::LeftAndRight},
        {"CanvasMinutes", &CanvasMinutes, &CanvasFond, {58, 15, 48, 90}, L::Left, {}, {},
            {On(&fw::Canvas::Paint, &Main::CanvasMinutes_Paint),
                On(&fw::Canvas::MouseWheel, &Main::CanvasMinutes_MouseWheel),
                On(&fw::Canvas::MouseDown, &Main::CanvasMinutes_MouseDown),
                On(&fw::Canvas::MouseExit, &Main::CanvasMinutes_MouseExit),
                On(&fw::Canvas::MouseEnter, &Main::CanvasMinutes_MouseEnter),
                On(&fw::Canvas::MouseDrag, &Main::CanvasMinutes_MouseDrag)}},
        {"CanvasHours", &CanvasHours, &CanvasFond, {10, 15, 48, 90}, L::Left, {}, {},
            {On(&fw::Canvas::Paint, &Main::CanvasHours_Paint),
                On(&fw::Canvas::MouseWheel, &Main::CanvasHours_MouseWheel),
                On(&fw::Canvas::MouseDown, &Main::CanvasHours_MouseDown),
                On(&fw::Canvas::MouseExit, &Main::CanvasHours_MouseExit),
                On(&fw::Canvas::MouseEnter, &Main::CanvasHours_MouseEnter),
                On(&fw::Canvas::MouseDrag, &Main::CanvasHours_MouseDrag)}},
        {"CanvasWatch", &CanvasWatch, &CanvasFond, {165, 25, 135, 24}, L::Right, {}, {},
            {On(&fw::Canvas::Paint, &Main::CanvasWatch_Paint)}},
        {"CanvasSeconds", &CanvasSeconds, &CanvasFond, {106, 15, 48, 90}, L::Left, {}, {},
            {On(&fw::Canvas::Paint, &Main::CanvasSeconds_Paint),
                On(&fw::Canvas::MouseWheel, &Main::CanvasSeconds_MouseWheel),
                On(&fw::Canvas::MouseDown, &Main::CanvasSeconds_MouseDown),
                On(&fw::Canvas::MouseExit, &Main::CanvasSeconds_MouseExit),
                On(&fw::Canvas::MouseEnter, &Main::CanvasSeconds_MouseEnter),
                On(&fw::Canvas::MouseDrag, &Main::CanvasSeconds_MouseDrag)}},
        {"CanvasSpeaker", &CanvasSpeaker, &CanvasFond, {165, 87, 16, 16}, L::Right, {}, {},
            {On(&fw::Canvas::Paint, &Main::CanvasSpeaker_Paint),
                On(&fw::Canvas::MouseDown, &Main::CanvasSpeaker_MouseDown),
                On(&fw::Canvas::MouseExit, &Main::CanvasSpeaker_MouseExit),
                On(&fw::Canvas::MouseEnter, &Main::CanvasSpeaker_MouseEnter)}},
        {"LabelSound", &LabelSound, &CanvasFond, {165, 65, 132, 18}, L::Right, {}, {},
            {Set(&GraphicLabel::Text, "Sound"), Set(&GraphicLabel::BackColor, fw::RGB(232, 232, 232)),
                On(&GraphicLabel::Action, &Main::LabelSound_Action),
                On(&GraphicLabel::MouseExit, &Main::LabelSound_MouseExit),
                On(&fw::Canvas::MouseEnter, &Main::LabelSound_MouseEnter)}},
        {"CanvasShow", &CanvasShow, nullptr, {302, 0, 2, 120}, L::Left, {}, {},
            {On(&fw::Canvas::Paint, &Main::CanvasShow_Paint)}},
        {"ZRButtonHelp", &ZRButtonHelp, nullptr, {380, 98, 16, 16}, L::Right, {}, {.backdrop = &IcInfo},
            {On(&ZROption::Action, &Main::ZRButtonHelp_Action), On(&ZROption::MouseExit, &Main::ZRButtonHelp_MouseExit),
                On(&ZROption::MouseEnter, &Main::ZRButtonHelp_MouseEnter)}},
        {"CanvasTitle", &CanvasTitle, nullptr, {0, -22, 404, 22}, L::LeftAndRight, {}, {},
            {On(&fw::Canvas::Open, &Main::CanvasTitle_Open), On(&fw::Canvas::Paint, &Main::CanvasTitle_Paint)}},
        {"ZRButtonLock", &ZRButtonLock, &CanvasTitle, {380, -18, 16, 16}, L::Right, {}, {.backdrop = &IcUnlock},
            {Set(&ZROption::myPicON, &IcLock), On(&ZROption::Action, &Main::ZRButtonLock_Action),
                On(&ZROption::MouseExit, &Main::ZRButtonLock_MouseExit),
                On(&ZROption::MouseEnter, &Main::ZRButtonLock_MouseEnter)}},
        {"ZRButtonPro", &ZRButtonPro, &CanvasTitle, {358, -18, 16, 16}, L::Right, {}, {.backdrop = &IcPro},
            {On(&ZROption::Action, &Main::ZRButtonPro_Action), On(&ZROption::MouseExit, &Main::ZRButtonPro_MouseExit),
                On(&ZROption::MouseEnter, &Main::ZRButtonPro_MouseEnter)}},
        {"ZRButtonPause", &ZRButtonPause, nullptr, {286, 92, 24, 24}, L::Left, {},
            {.visible = false, .backdrop = &IcPause},
            {On(&ZROption::Action, &Main::ZRButtonPause_Action),
                On(&ZROption::MouseExit, &Main::ZRButtonPause_MouseExit),
                On(&ZROption::MouseEnter, &Main::ZRButtonPause_MouseEnter)}},
        {"TimerShowSeconds", &TimerShowSeconds, nullptr, {}, {}, {}, {.period = 20, .mode = 0},
            {On(&fw::Timer::Action, &Main::TimerShowSeconds_Action)}},
    };
    // Each row gives a name, the member it fills, an optional parent, bounds, locks, initial
    // properties and event bindings. Each parent row (CanvasFond, CanvasTitle) comes before its
    // children. CanvasTitle sits at y -22, above the content area, and holds ZRButtonLock and
    // ZRButtonPro at y -18. The start button begins disabled and the pause button hidden.
    fw::AddControls(*this, rows);
}

void Main::Event_Open()
{
    // These are Cocoa selectors sent through the window's native handle, and the animation
    // behaviour value is passed as it stands.
    Handle().Send("setAnimationBehavior:", 3);
    // Cocoa composites a window's transparent pixels only once the window is non-opaque, so this
    // comes before the back color, which differs from the layout's by its fourth component.
    Handle().Send("setOpaque:", false);
    SetBackColor(fw::RGB(32, 32, 32, 128));
    SubHighLight();
    // The configuration is read before SubShowSeconds, so the saved ShowSeconds, not the default,
    // chooses the width that the animation reaches.
    SubConfigRead();
    SubShowSeconds(ShowSeconds);
    // The readout starts at the start button's left edge with zero width. TimerShow_Action slides
    // it leftward from there, and Event_Paint draws the highlight only while this width is 0.
    CanvasShow.SetLeft(ZRButtonStart.Left());
    CanvasShow.SetWidth(0);
    SubCommandLine();
    SetTitle("");
    // MoveByBackground sends only on a change, so this call reaches the window only if
    // MovableBackground was not already true.
    MoveByBackground(true);
}

// The settings saved here are the ones SubConfigRead loads in Event_Open.
void Main::Event_Close()
{
    SubConfigWrite();
}

void Main::Event_Paint(fw::Graphics& g)
{
    // Only a normal-level window gets its whole area filled with opaque dark gray, while a
    // floating one keeps the back color set in Event_Open.
    if (!IsFloatingWindow) {
        g.SetForeColor(fw::RGB(32, 32, 32));
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    // The highlight is drawn only while the timer is idle and the readout collapsed. Its right
    // edge lands on the start button's centre (320 + 32 = 352 with the laid-out position), and its
    // top sits 4 above the watch canvas.
    if (!ZRButtonStart.IsStarted && CanvasShow.Width() == 0)
        g.DrawPicture(myHighLight, ZRButtonStart.Left() + 32 - myHighLight->Width(), CanvasWatch.Top() - 4);
}

// Builds the highlight picture once. The picture is plain white, so its look comes from the mask:
// light gray, with two darker rows at the top and two at the bottom, and a white oval 72 across
// whose centre sits on the right edge, 39 from the top.
void Main::SubHighLight()
{
    auto p = fw::Ref<fw::Picture>::Make(198, 32, 32);
    auto m = fw::Ref<fw::Picture>::Make(198, 32, 32);
    fw::Graphics& pg = p->Graphics();
    pg.SetForeColor(fw::RGB(255, 255, 255));
    pg.FillRect(0, 0, p->Width(), p->Height());
    fw::Graphics& mg = m->Graphics();
    mg.SetForeColor(fw::RGB(212, 212, 212));
    mg.FillRect(0, 0, p->Width(), p->Height());
    mg.SetForeColor(fw::RGB(192, 192, 192));
    for (int y : {0, 1, p->Height() - 2, p->Height() - 1})
        mg.DrawLine(0, y, p->Width(), y);
    mg.SetForeColor(fw::RGB(255, 255, 255));
    mg.FillOval(p->Width() - 36, 3, 72, 72);
    p->SetMask(m);
    myHighLight = p;
}

// MovableBackground caches the native flag, so repeated enter and exit events send no redundant
// message. The cache stays correct only as long as every change to the window's movable flag goes
// through this method.
void Main::MoveByBackground(bool value)
{
    if (value == MovableBackground)
        return;
    Handle().Send("setMovableByWindowBackground:", value);
    MovableBackground = value;
}

// While the pointer is over one of these controls a press acts on the control, not on the window.
void Main::ZRButtonStart_MouseEnter(fw::RectControl&)
{
    MoveByBackground(false);
}

void Main::ZRButtonStart_MouseExit(fw::RectControl&)
{
    MoveByBackground(true);
}

void Main::CanvasMinutes_MouseEnter(fw::RectControl&)
{
    MoveByBackground(false);
}

void Main::CanvasMinutes_MouseExit(fw::RectControl&)
{
    MoveByBackground(true);
}

void Main::CanvasHours_MouseEnter(fw::RectControl&)
{
    MoveByBackground(false);
}

void Main::CanvasHours_MouseExit(fw::RectControl&)
{
    MoveByBackground(true);
}

void Main::CanvasSeconds_MouseEnter(fw::RectControl&)
{
    MoveByBackground(false);
}

void Main::CanvasSeconds_MouseExit(fw::RectControl&)
{
    MoveByBackground(true);
}

void Main::LabelSound_MouseEnter(fw::RectControl&)
{
    MoveByBackground(false);
}

void Main::LabelSound_MouseExit(fw::RectControl&)
{
    MoveByBackground(true);
}

void Main::ZRButtonHelp_MouseEnter(fw::RectControl&)
{
    MoveByBackground(false);
}

void Main::ZRButtonHelp_MouseExit(fw::RectControl&)
{
    MoveByBackground(true);
}

void Main::ZRButtonLock_MouseEnter(fw::RectControl&)
{
    MoveByBackground(false);
}

void Main::ZRButtonLock_MouseExit(fw::RectControl&)
{
    MoveByBackground(true);
}

void Main::ZRButtonPro_MouseEnter(fw::RectControl&)
{
    MoveByBackground(false);
}

void Main::ZRButtonPro_MouseExit(fw::RectControl&)
{
    MoveByBackground(true);
}

void Main::ZRButtonPause_MouseEnter(fw::RectControl&)
{
    MoveByBackground(false);
}

void Main::ZRButtonPause_MouseExit(fw::RectControl&)
{
    MoveByBackground(true);
}

void Main::ZRButtonHelp_Action(ZROption&)
{
    // The help window keeps HelpOpen in step, also when the Help menu opened it.
    if (HelpOpen)
        fw::ImplicitInstance<WinHelp>().Close();
    else
        fw::ImplicitInstance<WinHelp>().Show();
}

void Main::ZRButtonPro_Action(ZROption&)
{
    fw::ImplicitInstance<WinNews>().Show();
    Invalidate();
}

// Each accessor looks its item up by name in the window's current menu bar on every call, and
// nothing is cached. FileSoundSelect picks, by index, one of the items that share that name.
fw::Ref<fw::MenuItem> Main::FileMenu()
{
    return MenuBar()->FindItem("FileMenu");
}

fw::Ref<fw::MenuItem> Main::FileStart()
{
    return MenuBar()->FindItem("FileStart");
}

fw::Ref<fw::MenuItem> Main::FileStop()
{
    return MenuBar()->FindItem("FileStop");
}

fw::Ref<fw::MenuItem> Main::UntitledSeparator()
{
    return MenuBar()->FindItem("UntitledSeparator");
}

fw::Ref<fw::MenuItem> Main::FileSoundMenu()
{
    return MenuBar()->FindItem("FileSoundMenu");
}

fw::Ref<fw::MenuItem> Main::FileSoundSelect(int index)
{
    return MenuBar()->FindItem("FileSoundSelect", index);
}

fw::Ref<fw::MenuItem> Main::UntitledSeparator0()
{
    return MenuBar()->FindItem("UntitledSeparator0");
}

fw::Ref<fw::MenuItem> Main::SoundNone()
{
    return MenuBar()->FindItem("SoundNone");
}

fw::Ref<fw::MenuItem> Main::FileShowSeconds()
{
    return MenuBar()->FindItem("FileShowSeconds");
}

fw::Ref<fw::MenuItem> Main::FileQuit()
{
    return MenuBar()->FindItem("FileQuit");
}

fw::Ref<fw::MenuItem> Main::HelpMenu()
{
    return MenuBar()->FindItem("HelpMenu");
}

fw::Ref<fw::MenuItem> Main::HelpAbout()
{
    return MenuBar()->FindItem("HelpAbout");
}

fw::Ref<fw::MenuItem> Main::HelpOnWeb()
{
    return MenuBar()->FindItem("HelpOnWeb");
}

fw::Ref<fw::MenuItem> Main::HelpUserGuide()
{
    return MenuBar()->FindItem("HelpUserGuide");
}

fw::Ref<fw::MenuItem> Main::UntitledSeparator1()
{
    return MenuBar()->FindItem("UntitledSeparator1");
}

fw::Ref<fw::MenuItem> Main::HelpChronova()
{
    return MenuBar()->FindItem("HelpChronova");
}
