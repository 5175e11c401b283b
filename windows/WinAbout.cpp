/*
 * Builds and runs the about box, a fixed 540 × 200 window whose controls come from one row table.
 * Two controls act as web links: the picture canvas and the host label. Their enter and release
 * handlers act only while WinActive is true, which Event_Activate and Event_Deactivate keep up to
 * date. m_textWebHovered records whether the label is hovered, so a change of appearance can give
 * it the matching colour.
 */
#include "windows/WinAbout.h"

#include "framework/gfx/Graphics.h"
#include "framework/io/Localization.h"
#include "framework/ui/ControlTable.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/Screen.h"
#include "shell/App.h"
#include "shell/Links.h"
#include "shell/MainMenu.h"
#include "shell/resources/ResourceCatalog.h"
#include "windows/SecondaryWindow.h"

namespace {

using fw::Locks;
using fw::On;
namespace WebLink = SecondaryWindow::WebLink;

// Every label is transparent, left-aligned and on one line.
const fw::TextStyle Plain {.font = "System"};
const fw::TextStyle Small {.font = "SmallSystem"};
const fw::TextStyle Link {.font = "System", .underline = true, .color = fw::RGB(102, 102, 102)};
const fw::TextStyle Name {.font = "System", .size = 32, .bold = true};

// The host name's colours in the current appearance, at rest and under the pointer.
fw::Color TextWebAtRest()
{
    return fw::IsDarkMode() ? fw::RGB(212, 212, 212) : fw::RGB(102, 102, 102);
}

fw::Color TextWebHovered()
{
    return fw::IsDarkMode() ? fw::RGB(102, 204, 255) : fw::RGB(0, 0, 255);
}

} // namespace

WinAbout::WinAbout() = default;
WinAbout::~WinAbout() = default;

void WinAbout::Layout()
{
    // The minimum and maximum sizes equal the size, so the window cannot be resized.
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
    // Each row names a control, binds it to its member and gives its bounds, locks, style,
    // properties and event handlers. AddControls creates the controls from the rows.
    const fw::ControlRow<WinAbout> rows[] = {
        {"CanvasMWV", &CanvasMWV, nullptr, {210, 80, 100, 39}, Locks::Left, {}, {.helpTag = Links::ToolkitSite},
            {On(&fw::Canvas::Paint, &WinAbout::CanvasMWV_Paint), On(&fw::Canvas::MouseUp, &WinAbout::CanvasMWV_MouseUp),
                On(&fw::Canvas::MouseDown, &WinAbout::CanvasMWV_MouseDown),
                On(&fw::Canvas::MouseExit, &WinAbout::CanvasMWV_MouseExit),
                On(&fw::Canvas::MouseEnter, &WinAbout::CanvasMWV_MouseEnter)}},
        {"TextWeb", &TextWeb, nullptr, {210, 126, 220, 20}, Locks::Left, Link, {.text = Links::MakerHost},
            {On(&fw::Label::MouseUp, &WinAbout::TextWeb_MouseUp),
                On(&fw::Label::MouseDown, &WinAbout::TextWeb_MouseDown),
                On(&fw::Label::MouseExit, &WinAbout::TextWeb_MouseExit),
                On(&fw::Label::MouseEnter, &WinAbout::TextWeb_MouseEnter),
                On(&fw::Label::Open, &WinAbout::TextWeb_Open)}},
        {"LabelCopyright", &LabelCopyright, nullptr, {210, 155, 320, 15}, Locks::Left, Small,
            {.text = Cons_Copyright()}},
        {"LabelAllRight", &LabelAllRight, nullptr, {210, 170, 320, 15}, Locks::Left, Small, {.text = Cons_AllRights()}},
        {"LabelVersion", &LabelVersion, nullptr, {210, 50, 300, 20}, Locks::Left, Plain, {.text = "Version"},
            {On(&fw::Label::Open, &WinAbout::LabelVersion_Open)}},
        {"TextSoftware", &TextSoftware, nullptr, {210, 5, 300, 50}, Locks::Left, Name, {.text = "Ostrel Timer"}},
        {"CanvasIcon", &CanvasIcon, nullptr, {20, 20, 160, 160}, Locks::Left, {}, {},
            {On(&fw::Canvas::Paint, &WinAbout::CanvasIcon_Paint)}},
    };
    fw::AddControls(*this, rows);
}

void WinAbout::CanvasMWV_Paint(fw::Graphics& g)
{
    // The picture is chosen by the appearance at paint time.
    SecondaryWindow::DrawWhole(g, fw::IsDarkMode() ? PicMWVInv() : PicMWV());
}

void WinAbout::CanvasMWV_MouseUp(int x, int y)
{
    // A release only opens the page while the window is active and the release is inside the
    // canvas.
    if (WinActive && WebLink::IsReleasedInside(CanvasMWV, x, y))
        WebLink::Open(Links::ToolkitSite);
}

bool WinAbout::CanvasMWV_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    // Returning true takes the press, so the matching MouseUp comes to this canvas.
    return true;
}

void WinAbout::CanvasMWV_MouseExit()
{
    // Leaving always restores the arrow, even when the window is inactive.
    WebLink::ShowArrow();
}

void WinAbout::CanvasMWV_MouseEnter()
{
    // When the window is inactive the cursor is left unchanged.
    if (WinActive)
        WebLink::ShowFinger();
}

void WinAbout::TextWeb_MouseEnter()
{
    // Hover colour and the hand cursor are applied only in an active window. m_textWebHovered is
    // set so that an appearance change keeps the hover colour.
    if (WinActive) {
        m_textWebHovered = true;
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
    m_textWebHovered = false;
    // The label is reset on every release, whether or not the window is active and whether or not
    // the release is inside.
    TextWeb.SetTextColor(TextWebAtRest());
    TextWeb.SetUnderline(false);
    if (WinActive && WebLink::IsReleasedInside(TextWeb, x, y))
        WebLink::Open("https://" + TextWeb.Text());
}

void WinAbout::TextWeb_MouseExit()
{
    m_textWebHovered = false;
    TextWeb.SetTextColor(TextWebAtRest());
    WebLink::ShowArrow();
}

void WinAbout::TextWeb_Open()
{
    // The label starts in the at-rest colour of the appearance it opens in.
    TextWeb.SetTextColor(TextWebAtRest());
}

void WinAbout::LabelVersion_Open()
{
    // The version text is filled in when the label opens, replacing the placeholder "Version".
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
    // Always false, even when Command-W closes the window.
    return false;
}

void WinAbout::Event_Paint(fw::Graphics& g)
{
    SecondaryWindow::PaintBackground(g);
}

void WinAbout::Event_AppearanceChanged()
{
    // Re-reads both colour choices for the new appearance, keeping the hover state the label is
    // in.
    TextWeb.SetTextColor(m_textWebHovered ? TextWebHovered() : TextWebAtRest());
}

std::string WinAbout::Cons_Copyright(const std::string& language)
{
    return fw::GetLocalizedString("WinAbout.Cons_Copyright", "Copyright © 2024 Ostrel Software", language);
}

std::string WinAbout::Cons_AllRights(const std::string& language)
{
    return fw::GetLocalizedString("WinAbout.Cons_AllRights", "Tous droits réservés.", language);
}
