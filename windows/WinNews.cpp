/*
 * Builds the news window from one control table of four canvases and four labels. Each canvas
 * paints a catalogue picture through SubRetina. The title picture and the store badge are chosen
 * at paint time, from the dark-mode state and from Cons_Lang. The badge acts as a link that opens
 * the store page on a release inside it. The background colour is set at Event_Open and again at
 * Event_ContentsChanged, and closing the window shows the timer window.
 */
#include "windows/WinNews.h"

#include "framework/gfx/Graphics.h"
#include "framework/io/Localization.h"
#include "framework/ui/ControlTable.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/Screen.h"
#include "shell/Links.h"
#include "shell/resources/ResourceCatalog.h"
#include "timer/Main.h"
#include "windows/SecondaryWindow.h"

namespace {

using fw::Locks;
using fw::On;
namespace WebLink = SecondaryWindow::WebLink;

// Every label is opaque and left-aligned. LabelMsg2's layout colour bytes FF A3 00 00 read as red, green,
// blue, transparency like every layout colour: an orange.
const fw::TextStyle Bold16 {.font = "System", .size = 16, .bold = true, .transparent = false};
// Bold16 and Bold18 differ only in size; Features and Accent share size 14, with Features
// multiline and Accent adding the colour.
const fw::TextStyle Bold18 {.font = "System", .size = 18, .bold = true, .transparent = false};
const fw::TextStyle Accent {
    .font = "System", .size = 14, .bold = true, .color = fw::RGB(0xFF, 0xA3, 0x00, 0x00), .transparent = false};
const fw::TextStyle Features {.font = "System", .size = 14, .bold = true, .multiline = true, .transparent = false};

} // namespace

WinNews::WinNews() = default;
WinNews::~WinNews() = default;

void WinNews::Layout()
{
    // The window paints its own background, so its opaque labels fill with the appearance's window colour;
    // the BackColor it keeps is not drawn.
    ApplyLayout({.width = 800, .height = 540, .title = "Ostrel Chronova", .placement = 3});
}

void WinNews::CreateControls()
{
    _CreateControls0();
}

void WinNews::_CreateControls0()
{
    // Each row gives the name, member, parent (nullptr for the window), bounds as left, top,
    // width, height, lock, style, initial properties and event bindings. CanvasPro at left 652 and
    // 128 wide ends at 780, leaving the same 20-pixel margin as the labels' left edge in the
    // 800-pixel window.
    const fw::ControlRow<WinNews> rows[] = {
        {"CanvasPro", &CanvasPro, nullptr, {652, 14, 128, 128}, Locks::Left, {}, {},
            {On(&fw::Canvas::Paint, &WinNews::CanvasPro_Paint)}},
        {"Label4", &Label4, nullptr, {20, 100, 610, 30}, Locks::Left, Bold16, {.text = Cons_Title()}},
        {"CanvasTitelPro", &CanvasTitelPro, nullptr, {20, 30, 610, 80}, Locks::Left, {}, {},
            {On(&fw::Canvas::Paint, &WinNews::CanvasTitelPro_Paint)}},
        {"CanvasMAS", &CanvasMAS, nullptr, {322, 480, 156, 40}, Locks::Left, {}, {},
            {On(&fw::Canvas::MouseEnter, &WinNews::CanvasMAS_MouseEnter),
                On(&fw::Canvas::MouseExit, &WinNews::CanvasMAS_MouseExit),
                On(&fw::Canvas::MouseDown, &WinNews::CanvasMAS_MouseDown),
                On(&fw::Canvas::MouseUp, &WinNews::CanvasMAS_MouseUp),
                On(&fw::Canvas::Paint, &WinNews::CanvasMAS_Paint)}},
        {"Canvas1", &Canvas1, nullptr, {480, 239, 300, 187}, Locks::Left, {}, {},
            {On(&fw::Canvas::Paint, &WinNews::Canvas1_Paint)}},
        {"LabelMsg1", &LabelMsg1, nullptr, {20, 154, 760, 30}, Locks::Left, Bold18, {.text = Cons_Msg1()}},
        {"LabelMsg2", &LabelMsg2, nullptr, {20, 179, 760, 26}, Locks::Left, Accent, {.text = Cons_Msg2()}},
        {"LabelMsg3", &LabelMsg3, nullptr, {20, 214, 460, 262}, Locks::Left, Features, {.text = Cons_Msg3()}},
    };
    fw::AddControls(*this, rows);
}

void WinNews::CanvasPro_Paint(fw::Graphics& g)
{
    SubRetina(g, Chronova());
}

void WinNews::CanvasTitelPro_Paint(fw::Graphics& g)
{
    // Chosen at every paint, so the repaint after an appearance change brings the matching
    // picture; TitleProInv is the dark-mode one.
    SubRetina(g, fw::IsDarkMode() ? TitleProInv() : TitlePro());
}

void WinNews::CanvasMAS_MouseEnter()
{
    WebLink::ShowFinger();
}

void WinNews::CanvasMAS_MouseExit()
{
    WebLink::ShowArrow();
}

bool WinNews::CanvasMAS_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    // Returning true takes the press; the store page waits for the release in CanvasMAS_MouseUp.
    return true;
}

void WinNews::CanvasMAS_MouseUp(int x, int y)
{
    if (WebLink::IsReleasedInside(CanvasMAS, x, y)) {
        // The arrow comes back before the page opens, so the finger cursor is not left showing
        // after the link has been followed.
        WebLink::ShowArrow();
        WebLink::Open(Links::StorePage);
    }
}

void WinNews::CanvasMAS_Paint(fw::Graphics& g)
{
    // Asked at every paint; a language without a badge of its own leaves the area empty (and clickable).
    const std::string lang = Cons_Lang();
    // Case matters: a translation giving "fr" instead of "FR" leaves the area empty too.
    if (lang == "FR")
        SubRetina(g, MAS_FR());
    else if (lang == "DE")
        SubRetina(g, MAS_DE());
    else if (lang == "EN")
        SubRetina(g, MAS_EN());
}

void WinNews::Canvas1_Paint(fw::Graphics& g)
{
    SubRetina(g, InfoPro());
}

void WinNews::Event_Open()
{
    // Only dark mode sets a colour here; otherwise the window keeps the BackColor it had until
    // Event_ContentsChanged replaces it.
    if (fw::IsDarkMode())
        SetBackColor(fw::RGB(32, 32, 32));
    SecondaryWindow::CentreOnMainScreen(*this);
    Handle().Send("setAnimationBehavior:", 3);
}

void WinNews::Event_Close()
{
    // Reaching the timer window through its single instance makes a new one when it has been closed; while
    // the program quits none is made, and the reference raises instead.
    fw::ImplicitInstance<Main>().Show();
}

bool WinNews::Event_KeyDown(const std::string& key)
{
    // The command-key state from CommandKey goes with the key to CloseOnCommandW, which may close
    // the window; returning false leaves the key unclaimed.
    SecondaryWindow::CloseOnCommandW(*this, fw::Keyboard::CommandKey(), key);
    return false;
}

void WinNews::Event_ContentsChanged()
{
    // Each time the contents change, BackColor is reset to SecondaryWindow's background colour,
    // replacing the dark colour Event_Open may have set.
    SetBackColor(SecondaryWindow::BackgroundColor());
}

void WinNews::Event_Paint(fw::Graphics& g)
{
    SecondaryWindow::PaintBackground(g);
}

void WinNews::SubRetina(fw::Graphics& g, const fw::Ref<fw::Picture>& pic)
{
    // Every canvas in the window draws through this helper.
    SecondaryWindow::DrawWhole(g, pic);
}

std::string WinNews::Cons_Lang(const std::string& language)
{
    // With "FR" as the default, a missing translation draws the French badge.
    return fw::GetLocalizedString("WinNews.Cons_Lang", "FR", language);
}

std::string WinNews::Cons_Title(const std::string& language)
{
    return fw::GetLocalizedString("WinNews.Cons_Title", "La meilleure version jamais conçue!", language);
}

std::string WinNews::Cons_Msg1(const std::string& language)
{
    return fw::GetLocalizedString(
        "WinNews.Cons_Msg1", "Savez-vous que Ostrel Timer est également disponible en version PRO?", language);
}

std::string WinNews::Cons_Msg2(const std::string& language)
{
    return fw::GetLocalizedString(
        "WinNews.Cons_Msg2", "Comparez les fonctionnalités et augmentez votre productivité!", language);
}

// The list ends with a newline, and two items keep a trailing space before theirs; LabelMsg3 shows
// it with the multiline Features style.
std::string WinNews::Cons_Msg3(const std::string& language)
{
    // Two kinds of apostrophe, as the list has always had them: U+0027 and U+2019.
    return fw::GetLocalizedString("WinNews.Cons_Msg3",
        "✓  Utilisez jusqu'à 10 Timers simultanément\n"
        "✓  Passez en mode \"Timer\" ou en mode \"Alarme\"\n"
        "✓  Choisissez entre un affichage \"normal\",\n"
        "    \"plein écran\" ou \"toujours visible\"\n"
        "✓  Utilisez les fonctions: count over, loop, link to\n"
        "✓  Personnalisez le titre et le message d'alerte\n"
        "✓  Personnalisez l’arrière plan avec plus de 25 couleurs \n"
        "✓  Ajoutez vos propres sons d'alarme\n"
        "✓  Réglez le volume de l’alarme\n"
        "✓  Répétez l’alarme en boucle\n"
        "✓  Ajoutez vos propres image de fond d’écran\n"
        "✓  Affichez le temps restant dans la barre de menu \n"
        "✓  Traduit en FR, DE, EN, IT, ES, RU, CN et JP\n",
        language);
}
