/*
 * Builds and runs the timer's main window. Layout fixes the frame at 404 by 120 and installs the
 * menu bar. _CreateControls0 walks one table whose rows give each timer or control its name,
 * parent, bounds, edge locks, values and handlers: timer rows are registered and hooked at once,
 * while control rows get option pictures, then frame and values, then the handlers that fit their
 * class. Event_Open finishes setup in a fixed order around the configuration read. Pointer enter
 * and exit handlers turn window dragging off and on, and the menu accessors look items up by name
 * on each call.
 */
#include "timer/Main.h"

#include "framework/gfx/Color.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/MenuItem.h"
#include "shell/MainMenu.h"
#include "shell/resources/ResourceCatalog.h"
#include "windows/WinHelp.h"
#include "windows/WinNews.h"

#include <variant>

namespace {

// The window edges a control keeps its distance to when the window's width changes.
enum class Locks { Left, Right, LeftAndRight };

// A control's frame as passed to SetBounds. Timer rows leave it at all zeros and it is never read
// for them; the title row gives a negative top of -22.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The layout values a row may give; a row leaves the others at the framework's defaults.
struct Values {
    // Period and mode are read only for timer rows, and each is set on the timer right after it is
    // registered.
    int period = 0;
    int mode = 0;
    bool enabled = true;
    bool visible = true;
    // Picture factories, each called once while the table is walked and only for option buttons.
    // Backdrop is called without a null check, so every row whose control is a ZROption must name
    // one; picOn may stay null.
    fw::Ref<fw::Picture> (*backdrop)() = nullptr;
    fw::Ref<fw::Picture> (*picOn)() = nullptr;
    // Read only for a GraphicLabel, where a null text becomes an empty string.
    const char* text = nullptr;
    // Read only for a GraphicLabel; other controls keep their own background.
    fw::Color backColor {};
};

// The window's handlers of one control's events, hooked in the order of the fields.
struct Handlers {
    // A null pointer means the event is left unhooked. Action is read only for timer rows, Start,
    // Stop and OptionAction only for the two button classes, LabelAction only for labels, and
    // Paint, MouseWheel, MouseDown and MouseDrag only for plain canvases.
    void (Main::*Action)(fw::Timer&) = nullptr;
    void (Main::*Open)(fw::Canvas&) = nullptr;
    void (Main::*Start)(ZRButtonSS&) = nullptr;
    void (Main::*Stop)(ZRButtonSS&) = nullptr;
    void (Main::*OptionAction)(ZROption&) = nullptr;
    void (Main::*LabelAction)(GraphicLabel&, fw::Integer) = nullptr;
    void (Main::*Paint)(fw::Canvas&, fw::Graphics&) = nullptr;
    bool (Main::*MouseWheel)(fw::Canvas&, int, int, int, int) = nullptr;
    bool (Main::*MouseDown)(fw::Canvas&, int, int) = nullptr;
    // Enter and exit take the RectControl base, so one handler signature serves every control kind
    // through Bind.
    void (Main::*MouseExit)(fw::RectControl&) = nullptr;
    void (Main::*MouseEnter)(fw::RectControl&) = nullptr;
    void (Main::*MouseDrag)(fw::Canvas&, int, int) = nullptr;
};

// One row of the control table. A timer row names only the timer and its values.
struct ControlRow {
    // The name under which AddTimer or AddControl registers the object.
    const char* name;
    // The alternative held decides the path through the build loop: a timer pointer skips every
    // control step.
    std::variant<fw::Timer*, fw::RectControl*> control;
    // Null for a control placed directly in the window; otherwise CanvasFond or CanvasTitle.
    fw::Control* parent;
    Bounds bounds;
    // Ignored for timer rows, which stop before ApplyControlValues.
    Locks locks;
    Values values;
    Handlers handlers;
};

// Returns an empty function when the handler is null, so assigning the result clears that event
// rather than keeping an earlier hook. The window and the sender are captured by reference, so the
// hook is valid only while both exist.
std::function<void()> Bind(Main& w, void (Main::*handler)(fw::RectControl&), fw::RectControl& sender)
{
    if (!handler)
        return nullptr;
    return [&w, handler, &sender] { (w.*handler)(sender); };
}

// Leaves the timer's Action untouched when the row gives no handler.
void HookTimer(Main& w, fw::Timer& timer, const Handlers& h)
{
    // Each lambda captures its member pointer by value, so the row table, which is local to the
    // build method, can go out of scope after hooking.
    if (h.Action)
        timer.Action = [&w, &timer, action = h.Action] { (w.*action)(timer); };
}

// Hooks a canvas's own events; the custom controls pass their pointer events to the owner through events
// of their own, hooked by HookDeclaredEvents.
void HookCanvasEvents(Main& w, fw::Canvas& c, const Handlers& h)
{
    if (h.Open)
        c.Open = [&w, &c, open = h.Open] { (w.*open)(c); };
    if (h.Paint)
        c.Paint = [&w, &c, paint = h.Paint](fw::Graphics& g) { (w.*paint)(c, g); };
    if (h.MouseWheel)
        c.MouseWheel
            = [&w, &c, wheel = h.MouseWheel](int x, int y, int dx, int dy) { return (w.*wheel)(c, x, y, dx, dy); };
    if (h.MouseDown)
        c.MouseDown = [&w, &c, down = h.MouseDown](int x, int y) { return (w.*down)(c, x, y); };
    // Unlike the button classes, a canvas keeps its existing enter and exit hooks when the row
    // leaves these fields null.
    if (h.MouseExit)
        c.MouseExit = Bind(w, h.MouseExit, c);
    if (h.MouseEnter)
        c.MouseEnter = Bind(w, h.MouseEnter, c);
    if (h.MouseDrag)
        c.MouseDrag = [&w, &c, drag = h.MouseDrag](int x, int y) { (w.*drag)(c, x, y); };
}

void HookDeclaredEvents(Main& w, fw::RectControl& control, const Handlers& h)
{
    // Each control takes exactly one branch, and the custom classes are tested before fw::Canvas,
    // so a button, option or label never reaches HookCanvasEvents and its Paint, MouseDown or
    // MouseDrag fields are ignored.
    if (auto* button = dynamic_cast<ZRButtonSS*>(&control)) {
        if (h.Open)
            button->Open = [&w, button, open = h.Open] { (w.*open)(*button); };
        if (h.Start)
            button->Start = [&w, button, start = h.Start] { (w.*start)(*button); };
        if (h.Stop)
            button->Stop = [&w, button, stop = h.Stop] { (w.*stop)(*button); };
        // Assigned without a check, so a null enter or exit field leaves the event empty.
        button->MouseExit = Bind(w, h.MouseExit, *button);
        button->MouseEnter = Bind(w, h.MouseEnter, *button);
    } else if (auto* option = dynamic_cast<ZROption*>(&control)) {
        if (h.OptionAction)
            option->Action = [&w, option, action = h.OptionAction] { (w.*action)(*option); };
        option->MouseEnter = Bind(w, h.MouseEnter, *option);
        option->MouseExit = Bind(w, h.MouseExit, *option);
    } else if (auto* label = dynamic_cast<GraphicLabel*>(&control)) {
        // The label raises Action and MouseExit itself; MouseEnter is the canvas event it lets through.
        if (h.LabelAction)
            label->Action = [&w, label, action = h.LabelAction](fw::Integer x) { (w.*action)(*label, x); };
        // The qualified name assigns the MouseEnter that belongs to the fw::RectControl base.
        label->fw::RectControl::MouseEnter = Bind(w, h.MouseEnter, *label);
        label->MouseExit = Bind(w, h.MouseExit, *label);
    } else if (auto* canvas = dynamic_cast<fw::Canvas*>(&control)) {
        HookCanvasEvents(w, *canvas, h);
    }
}

// Sets frame, edge locks, state and per-class values. The top edge is always locked and the bottom
// never is. Locks::Right unlocks the left edge and Locks::Left unlocks the right, so ZRButtonStart
// keeps its distance to the right edge; Locks::LeftAndRight locks both, so CanvasFond and
// CanvasTitle stretch with the window's width.
void ApplyControlValues(fw::RectControl& control, const ControlRow& row)
{
    control.SetBounds(row.bounds.left, row.bounds.top, row.bounds.width, row.bounds.height);
    control.SetLockLeft(row.locks != Locks::Right);
    control.SetLockTop(true);
    control.SetLockRight(row.locks != Locks::Left);
    control.SetLockBottom(false);
    control.SetEnabled(row.values.enabled);
    control.SetVisible(row.values.visible);
    // Every control of a canvas class is made transparent, including those hooked as buttons,
    // options or labels.
    if (auto* canvas = dynamic_cast<fw::Canvas*>(&control))
        canvas->SetTransparent(true);
    if (auto* label = dynamic_cast<GraphicLabel*>(&control)) {
        label->Text = row.values.text ? row.values.text : "";
        label->BackColor = row.values.backColor;
    }
}

} // namespace

Main::Main() = default;
Main::~Main() = default;

// Minimum and maximum equal the size, so the window cannot be resized by the user; the frame,
// placement and composite values are passed through to ApplyLayout as they stand.
void Main::Layout()
{
    // Installed before any menu accessor runs, since each accessor searches MenuBar().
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

// All controls are made in one pass through _CreateControls0.
void Main::CreateControls()
{
    _CreateControls0();
}

void Main::_CreateControls0()
{
    using L = Locks;
    // Each parent row comes before the rows that name it: CanvasFond before the three digit
    // canvases, CanvasWatch, CanvasSpeaker and LabelSound, and CanvasTitle before ZRButtonLock and
    // ZRButtonPro. ZRButtonStart starts disabled and ZRButtonPause hidden.
    const ControlRow rows[] = {
        {"TimerAdjust", &TimerAdjust, nullptr, {}, {}, {.period = 100, .mode = 1},
            {.Action = &Main::TimerAdjust_Action}},
        {"TimerScroll", &TimerScroll, nullptr, {}, {}, {.period = 10, .mode = 0},
            {.Action = &Main::TimerScroll_Action}},
        {"ZRButtonStart", &ZRButtonStart, nullptr, {320, 28, 64, 64}, L::Right, {.enabled = false},
            {.Open = &Main::ZRButtonStart_Open,
                .Start = &Main::ZRButtonStart_Start,
                .Stop = &Main::ZRButtonStart_Stop,
                .MouseExit = &Main::ZRButtonStart_MouseExit,
                .MouseEnter = &Main::ZRButtonStart_MouseEnter}},
        {"TimerShow", &TimerShow, nullptr, {}, {}, {.period = 5, .mode = 0}, {.Action = &Main::TimerShow_Action}},
        {"TimerTime", &TimerTime, nullptr, {}, {}, {.period = 1000, .mode = 0}, {.Action = &Main::TimerTime_Action}},
        {"TimerSpeaker", &TimerSpeaker, nullptr, {}, {}, {.period = 250, .mode = 0},
            {.Action = &Main::TimerSpeaker_Action}},
        {"TimerKey", &TimerKey, nullptr, {}, {}, {.period = 4000, .mode = 1}, {.Action = &Main::TimerKey_Action}},
        {"CanvasFond", &CanvasFond, nullptr, {0, 0, 300, 120}, L::LeftAndRight, {}, {}},
        {"CanvasMinutes", &CanvasMinutes, &CanvasFond, {58, 15, 48, 90}, L::Left, {},
            {.Paint = &Main::CanvasMinutes_Paint,
                .MouseWheel = &Main::CanvasMinutes_MouseWheel,
                .MouseDown = &Main::CanvasMinutes_MouseDown,
                .MouseExit = &Main::CanvasMinutes_MouseExit,
                .MouseEnter = &Main::CanvasMinutes_MouseEnter,
                .MouseDrag = &Main::CanvasMinutes_MouseDrag}},
        {"CanvasHours", &CanvasHours, &CanvasFond, {10, 15, 48, 90}, L::Left, {},
            {.Paint = &Main::CanvasHours_Paint,
                .MouseWheel = &Main::CanvasHours_MouseWheel,
                .MouseDown = &Main::CanvasHours_MouseDown,
                .MouseExit = &Main::CanvasHours_MouseExit,
                .MouseEnter = &Main::CanvasHours_MouseEnter,
                .MouseDrag = &Main::CanvasHours_MouseDrag}},
        {"CanvasWatch", &CanvasWatch, &CanvasFond, {165, 25, 135, 24}, L::Right, {},
            {.Paint = &Main::CanvasWatch_Paint}},
        {"CanvasSeconds", &CanvasSeconds, &CanvasFond, {106, 15, 48, 90}, L::Left, {},
            {.Paint = &Main::CanvasSeconds_Paint,
                .MouseWheel = &Main::CanvasSeconds_MouseWheel,
                .MouseDown = &Main::CanvasSeconds_MouseDown,
                .MouseExit = &Main::CanvasSeconds_MouseExit,
                .MouseEnter = &Main::CanvasSeconds_MouseEnter,
                .MouseDrag = &Main::CanvasSeconds_MouseDrag}},
        {"CanvasSpeaker", &CanvasSpeaker, &CanvasFond, {165, 87, 16, 16}, L::Right, {},
            {.Paint = &Main::CanvasSpeaker_Paint,
                .MouseDown = &Main::CanvasSpeaker_MouseDown,
                .MouseExit = &Main::CanvasSpeaker_MouseExit,
                .MouseEnter = &Main::CanvasSpeaker_MouseEnter}},
        {"LabelSound", &LabelSound, &CanvasFond, {165, 65, 132, 18}, L::Right,
            {.text = "Sound", .backColor = fw::RGB(232, 232, 232)},
            {.LabelAction = &Main::LabelSound_Action,
                .MouseExit = &Main::LabelSound_MouseExit,
                .MouseEnter = &Main::LabelSound_MouseEnter}},
        {"CanvasShow", &CanvasShow, nullptr, {302, 0, 2, 120}, L::Left, {}, {.Paint = &Main::CanvasShow_Paint}},
        {"ZRButtonHelp", &ZRButtonHelp, nullptr, {380, 98, 16, 16}, L::Right, {.backdrop = &IcInfo},
            {.OptionAction = &Main::ZRButtonHelp_Action,
                .MouseExit = &Main::ZRButtonHelp_MouseExit,
                .MouseEnter = &Main::ZRButtonHelp_MouseEnter}},
        {"CanvasTitle", &CanvasTitle, nullptr, {0, -22, 404, 22}, L::LeftAndRight, {},
            {.Open = &Main::CanvasTitle_Open, .Paint = &Main::CanvasTitle_Paint}},
        {"ZRButtonLock", &ZRButtonLock, &CanvasTitle, {380, -18, 16, 16}, L::Right,
            {.backdrop = &IcUnlock, .picOn = &IcLock},
            {.OptionAction = &Main::ZRButtonLock_Action,
                .MouseExit = &Main::ZRButtonLock_MouseExit,
                .MouseEnter = &Main::ZRButtonLock_MouseEnter}},
        {"ZRButtonPro", &ZRButtonPro, &CanvasTitle, {358, -18, 16, 16}, L::Right, {.backdrop = &IcPro},
            {.OptionAction = &Main::ZRButtonPro_Action,
                .MouseExit = &Main::ZRButtonPro_MouseExit,
                .MouseEnter = &Main::ZRButtonPro_MouseEnter}},
        {"ZRButtonPause", &ZRButtonPause, nullptr, {286, 92, 24, 24}, L::Left, {.visible = false, .backdrop = &IcPause},
            {.OptionAction = &Main::ZRButtonPause_Action,
                .MouseExit = &Main::ZRButtonPause_MouseExit,
                .MouseEnter = &Main::ZRButtonPause_MouseEnter}},
        {"TimerShowSeconds", &TimerShowSeconds, nullptr, {}, {}, {.period = 20, .mode = 0},
            {.Action = &Main::TimerShowSeconds_Action}},
    };

    for (const ControlRow& row : rows) {
        // Timer rows get registration, period, mode and Action, then continue, so bounds, locks
        // and the control steps never apply to them.
        if (auto* timer = std::get_if<fw::Timer*>(&row.control)) {
            AddTimer(**timer, row.name);
            (*timer)->SetPeriod(row.values.period);
            (*timer)->SetMode(row.values.mode);
            HookTimer(*this, **timer, row.handlers);
            continue;
        }
        // Safe to take after the timer test, since the variant has only these two alternatives.
        fw::RectControl& control = *std::get<fw::RectControl*>(row.control);
        AddControl(control, row.name, row.parent);
        // An option button takes its Backdrop as its own picture when it opens, so the pictures go in
        // before anything else can open it.
        if (auto* option = dynamic_cast<ZROption*>(&control)) {
            // Only ZRButtonLock gives an "on" picture.
            if (row.values.picOn)
                option->myPicON = row.values.picOn();
            option->SetBackdrop(row.values.backdrop());
        }
        // Values and locks go in after the control is registered with its parent, and handlers are
        // hooked last.
        ApplyControlValues(control, row);
        HookDeclaredEvents(*this, control, row.handlers);
    }
}

// The order of steps matters: the highlight picture exists before any paint can draw it, the
// configuration is read before the seconds display uses ShowSeconds, and the command line runs
// after both so its values land last.
void Main::Event_Open()
{
    Handle().Send("setAnimationBehavior:", 3);
    // Turning off opacity lets the alpha of 128 in the next back colour make the window
    // see-through.
    Handle().Send("setOpaque:", false);
    SetBackColor(fw::RGB(32, 32, 32, 128));
    SubHighLight();
    SubConfigRead();
    SubShowSeconds(ShowSeconds);
    // CanvasShow starts at the start button's left with zero width, which is the state in which
    // Event_Paint draws the highlight.
    CanvasShow.SetLeft(ZRButtonStart.Left());
    CanvasShow.SetWidth(0);
    SubCommandLine();
    SetTitle("");
    // Turns on dragging by the background; the enter and exit handlers turn it off while the
    // pointer is over a control.
    MoveByBackground(true);
}

// The configuration file is rewritten each time the window closes.
void Main::Event_Close()
{
    SubConfigWrite();
}

// Only a window that is not floating gets the opaque dark fill over its whole area. The highlight
// is drawn while the countdown is not started and CanvasShow has zero width. With the start button
// at 320, the picture's right edge lands at 320 + 32 = 352, the button's middle, so its 198 pixels
// span 154 to 352, with its top at 25 - 4 = 21.
void Main::Event_Paint(fw::Graphics& g)
{
    if (!IsFloatingWindow) {
        g.SetForeColor(fw::RGB(32, 32, 32));
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    if (!ZRButtonStart.IsStarted && CanvasShow.Width() == 0)
        g.DrawPicture(myHighLight, ZRButtonStart.Left() + 32 - myHighLight->Width(), CanvasWatch.Top() - 4);
}

// Builds the 198 by 32 highlight picture and its mask. The picture is plain white; the mask is
// light grey with darker lines on rows 0, 1, 30 and 31, and a white circle of diameter 72 whose
// left edge is at 198 - 36 = 162 and top at 3, so only the left part of the circle falls inside,
// near the right end.
void Main::SubHighLight()
{
    auto p = fw::Ref<fw::Picture>::Make(198, 32, 32);
    auto m = fw::Ref<fw::Picture>::Make(198, 32, 32);
    fw::Graphics& pg = p->Graphics();
    pg.SetForeColor(fw::RGB(255, 255, 255));
    pg.FillRect(0, 0, p->Width(), p->Height());
    fw::Graphics& mg = m->Graphics();
    mg.SetForeColor(fw::RGB(212, 212, 212));
    // The mask is filled using the picture's size, since both were made 198 by 32.
    mg.FillRect(0, 0, p->Width(), p->Height());
    mg.SetForeColor(fw::RGB(192, 192, 192));
    for (int y : {0, 1, p->Height() - 2, p->Height() - 1})
        mg.DrawLine(0, y, p->Width(), y);
    mg.SetForeColor(fw::RGB(255, 255, 255));
    mg.FillOval(p->Width() - 36, 3, 72, 72);
    p->SetMask(m);
    myHighLight = p;
}

// Sends the native message only when the value changes, so MovableBackground must always match the
// window's actual setting.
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

// The main window is repainted after the news window is shown.
void Main::ZRButtonPro_Action(ZROption&)
{
    fw::ImplicitInstance<WinNews>().Show();
    Invalidate();
}

// Each accessor searches the menu bar by item name on every call and keeps no reference.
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

// The index selects one item of the FileSoundSelect set.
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
