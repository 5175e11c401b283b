#include "windows/WinAbout.h"

#include "framework/gfx/Graphics.h"
#include "framework/io/Localization.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/Screen.h"
#include "shell/App.h"
#include "shell/Links.h"
#include "shell/MainMenu.h"
#include "shell/resources/ResourceCatalog.h"
#include "windows/SecondaryWindow.h"

namespace {

using SecondaryWindow::Bounds;
using SecondaryWindow::LabelStyle;
namespace WebLink = SecondaryWindow::WebLink;

// A label's text: a fixed design text, or the constant that gives it; and its layout values.
struct Text {
    const char* design = nullptr;
    std::string (*constant)(const std::string& language) = nullptr;
    LabelStyle style {};
};

// The window's handlers of one control's events, hooked in the order of the fields.
struct Handlers {
    void (WinAbout::*Paint)(fw::Graphics&) = nullptr;
    void (WinAbout::*MouseUp)(int, int) = nullptr;
    bool (WinAbout::*MouseDown)(int, int) = nullptr;
    void (WinAbout::*MouseExit)() = nullptr;
    void (WinAbout::*MouseEnter)() = nullptr;
    void (WinAbout::*Open)() = nullptr;
};

// One row of the control table.
struct Row {
    const char* name;
    fw::RectControl& control;
    Bounds bounds;
    Text text;
    Handlers handlers;
    // The tooltip; empty for none.
    const char* helpTag = "";
};

// Every label is transparent, left-aligned and on one line.
constexpr LabelStyle Plain {.font = "System"};
constexpr LabelStyle Small {.font = "SmallSystem"};
constexpr LabelStyle Link {.font = "System", .underline = true, .color = fw::RGB(102, 102, 102)};
constexpr LabelStyle Name {.font = "System", .size = 32, .bold = true};

// The host name's colours in the current appearance, at rest and under the pointer.
fw::Color TextWebAtRest()
{
    return fw::IsDarkMode() ? fw::RGB(212, 212, 212) : fw::RGB(102, 102, 102);
}

fw::Color TextWebHovered()
{
    return fw::IsDarkMode() ? fw::RGB(102, 204, 255) : fw::RGB(0, 0, 255);
}

void Hook(WinAbout& w, fw::RectControl& c, const Handlers& h)
{
    if (auto* canvas = dynamic_cast<fw::Canvas*>(&c); canvas && h.Paint)
        canvas->Paint = [&w, paint = h.Paint](fw::Graphics& g) { (w.*paint)(g); };
    if (h.MouseUp)
        c.MouseUp = [&w, up = h.MouseUp](int x, int y) { (w.*up)(x, y); };
    if (h.MouseDown)
        c.MouseDown = [&w, down = h.MouseDown](int x, int y) { return (w.*down)(x, y); };
    if (h.MouseExit)
        c.MouseExit = [&w, exit = h.MouseExit] { (w.*exit)(); };
    if (h.MouseEnter)
        c.MouseEnter = [&w, enter = h.MouseEnter] { (w.*enter)(); };
    if (h.Open)
        c.Open = [&w, open = h.Open] { (w.*open)(); };
}

} // namespace

WinAbout::WinAbout() = default;
WinAbout::~WinAbout() = default;

void WinAbout::Layout()
{
    SetMenuBar(MainMenu::Instance());
    // The window paints its own background.
    ApplyLayout({.width = 540,
        .height = 200,
        .minWidth = 540,
        .minHeight = 200,
        .maxWidth = 540,
        .maxHeight = 200,
        .title = "",
        .placement = 3});
}

void WinAbout::CreateControls()
{
    _CreateControls0();
}

void WinAbout::_CreateControls0()
{
    const Row rows[] = {
        {"CanvasMWV", CanvasMWV, {210, 80, 100, 39}, {},
            {.Paint = &WinAbout::CanvasMWV_Paint,
                .MouseUp = &WinAbout::CanvasMWV_MouseUp,
                .MouseDown = &WinAbout::CanvasMWV_MouseDown,
                .MouseExit = &WinAbout::CanvasMWV_MouseExit,
                .MouseEnter = &WinAbout::CanvasMWV_MouseEnter},
            Links::ToolkitSite},
        {"TextWeb", TextWeb, {210, 126, 220, 20}, {Links::MakerHost, nullptr, Link},
            {.MouseUp = &WinAbout::TextWeb_MouseUp,
                .MouseDown = &WinAbout::TextWeb_MouseDown,
                .MouseExit = &WinAbout::TextWeb_MouseExit,
                .MouseEnter = &WinAbout::TextWeb_MouseEnter,
                .Open = &WinAbout::TextWeb_Open}},
        {"LabelCopyright", LabelCopyright, {210, 155, 320, 15}, {nullptr, &WinAbout::Cons_Copyright, Small}, {}},
        {"LabelAllRight", LabelAllRight, {210, 170, 320, 15}, {nullptr, &WinAbout::Cons_AllRights, Small}, {}},
        {"LabelVersion", LabelVersion, {210, 50, 300, 20}, {"Version", nullptr, Plain},
            {.Open = &WinAbout::LabelVersion_Open}},
        {"TextSoftware", TextSoftware, {210, 5, 300, 50}, {"Ostrel Timer", nullptr, Name}, {}},
        {"CanvasIcon", CanvasIcon, {20, 20, 160, 160}, {}, {.Paint = &WinAbout::CanvasIcon_Paint}},
    };

    for (const Row& row : rows) {
        AddControl(row.control, row.name);
        if (auto* label = dynamic_cast<fw::Label*>(&row.control)) {
            label->SetText(row.text.constant ? row.text.constant("") : row.text.design);
            SecondaryWindow::ApplyStyle(*label, row.text.style);
        } else if (auto* canvas = dynamic_cast<fw::Canvas*>(&row.control)) {
            canvas->SetTransparent(true);
        }
        SecondaryWindow::Place(row.control, row.bounds);
        row.control.SetHelpTag(row.helpTag);
        Hook(*this, row.control, row.handlers);
    }
}

void WinAbout::CanvasMWV_Paint(fw::Graphics& g)
{
    SecondaryWindow::DrawWhole(g, fw::IsDarkMode() ? PicMWVInv() : PicMWV());
}

void WinAbout::CanvasMWV_MouseUp(int x, int y)
{
    if (WinActive && WebLink::IsReleasedInside(CanvasMWV, x, y))
        WebLink::Open(Links::ToolkitSite);
}

bool WinAbout::CanvasMWV_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    return true;
}

void WinAbout::CanvasMWV_MouseExit()
{
    WebLink::ShowArrow();
}

void WinAbout::CanvasMWV_MouseEnter()
{
    if (WinActive)
        WebLink::ShowFinger();
}

void WinAbout::TextWeb_MouseEnter()
{
    if (WinActive) {
        TextWeb.SetTextColor(TextWebHovered());
        WebLink::ShowFinger();
    }
}

bool WinAbout::TextWeb_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    return true;
}

void WinAbout::TextWeb_MouseUp(int x, int y)
{
    // The underline goes with the first release and never comes back while this box lives.
    TextWeb.SetTextColor(TextWebAtRest());
    TextWeb.SetUnderline(false);
    if (WinActive && WebLink::IsReleasedInside(TextWeb, x, y))
        WebLink::Open("https://" + TextWeb.Text());
}

void WinAbout::TextWeb_MouseExit()
{
    TextWeb.SetTextColor(TextWebAtRest());
    WebLink::ShowArrow();
}

void WinAbout::TextWeb_Open()
{
    TextWeb.SetTextColor(TextWebAtRest());
}

void WinAbout::LabelVersion_Open()
{
    LabelVersion.SetText("Version " + App().ZRVersion->FullVersion);
}

void WinAbout::CanvasIcon_Paint(fw::Graphics& g)
{
    SecondaryWindow::DrawWhole(g, PicAbout());
}

void WinAbout::Event_Activate()
{
    WinActive = true;
}

void WinAbout::Event_Deactivate()
{
    WinActive = false;
}

void WinAbout::Event_Open()
{
    SecondaryWindow::CentreOnMainScreen(*this);
    Handle().Send("setAnimationBehavior:", 3);
}

bool WinAbout::Event_KeyDown(const std::string& key)
{
    SecondaryWindow::CloseOnCommandW(*this, fw::Keyboard::AsyncCommandKey(), key);
    return false;
}

void WinAbout::Event_Paint(fw::Graphics& g)
{
    SecondaryWindow::PaintBackground(g);
}

std::string WinAbout::Cons_Copyright(const std::string& language)
{
    return fw::GetLocalizedString("WinAbout.Cons_Copyright", "Copyright © 2024 Ostrel Software", language);
}

std::string WinAbout::Cons_AllRights(const std::string& language)
{
    return fw::GetLocalizedString("WinAbout.Cons_AllRights", "Tous droits réservés.", language);
}
