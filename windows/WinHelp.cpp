/*
 * Builds the quick-help window from one control table and fills its pictures and background
 * through SecondaryWindow helpers. The timer window's HelpOpen flag is set at Event_Open and
 * cleared at Event_Close, so it follows whether the help is open. The logo acts as a link: its
 * cursor changes on hover, and the product page opens only when the press is released inside it.
 * Keys go to CloseOnCommandW, and every text comes from a Cons_ lookup with a French default.
 */
#include "windows/WinHelp.h"

#include "framework/core/Exceptions.h"
#include "framework/gfx/Graphics.h"
#include "framework/io/Localization.h"
#include "framework/ui/ControlTable.h"
#include "framework/ui/Keyboard.h"
#include "shell/Links.h"
#include "shell/MainMenu.h"
#include "shell/resources/ResourceCatalog.h"
#include "timer/Main.h"
#include "windows/SecondaryWindow.h"

namespace {

using fw::Locks;
using fw::On;

// Every label is opaque and black but Label9, whose layout colour bytes 00 00 FC 00 read as red, green,
// blue, transparency like every layout colour.
const fw::TextStyle Small {.font = "SmallSystem", .transparent = false};
// Each style serves the rows below that name it; Small and SmallLines differ only in multiline,
// and SmallRight only in right alignment.
const fw::TextStyle SmallLines {.font = "SmallSystem", .multiline = true, .transparent = false};
const fw::TextStyle SmallRight {.font = "SmallSystem", .align = fw::TextAlign::Right, .transparent = false};
const fw::TextStyle Bold {.font = "System", .bold = true, .transparent = false};
const fw::TextStyle Heading {
    .font = "System", .size = 28, .bold = true, .italic = true, .align = fw::TextAlign::Center, .transparent = false};
const fw::TextStyle Info {.font = "SmallSystem",
    .bold = true,
    .color = fw::RGB(0x00, 0x00, 0xFC, 0x00),
    .align = fw::TextAlign::Center,
    .multiline = true,
    .transparent = false};
const fw::TextStyle Tips {.font = "SmallSystem", .italic = true, .multiline = true, .transparent = false};

} // namespace

WinHelp::WinHelp() = default;
WinHelp::~WinHelp() = default;

void WinHelp::Layout()
{
    // The title comes from Cons_Help in the user's language; the menu bar is the one MainMenu
    // instance.
    SetTitle(Cons_Help());
    SetMenuBar(MainMenu::Instance());
    // The window paints its own background, so its opaque labels fill with the appearance's window colour.
    ApplyLayout({.width = 540, .height = 650, .frame = 9, .placement = 3});
}

void WinHelp::CreateControls()
{
    _CreateControls0();
}

void WinHelp::_CreateControls0()
{
    // Each row gives the name, the member, its parent (nullptr for the window itself), the bounds
    // as left, top, width, height, the lock, the text style, the initial properties and the event
    // bindings. The widths bear this out: Label1 at left 20 and 500 wide ends at 520 in the
    // 540-pixel window. CanvasFond comes first, ahead of the six labels that name it as parent.
    const fw::ControlRow<WinHelp> rows[] = {
        {"CanvasFond", &CanvasFond, nullptr, {0, 80, 540, 430}, Locks::Left, {}, {},
            {On(&fw::Canvas::Paint, &WinHelp::CanvasFond_Paint)}},
        {"Label6", &Label6, &CanvasFond, {120, 414, 397, 40}, Locks::Left, SmallLines, {.text = Cons_Scroll()}},
        {"Label5", &Label5, &CanvasFond, {250, 381, 270, 36}, Locks::Left, SmallLines, {.text = Cons_PlaySound()}},
        {"Label4", &Label4, &CanvasFond, {250, 352, 270, 20}, Locks::Left, Small, {.text = Cons_SetSound()}},
        {"Label3", &Label3, &CanvasFond, {352, 294, 157, 30}, Locks::Left, SmallLines, {.text = Cons_SetTime()}},
        {"Label10", &Label10, &CanvasFond, {281, 325, 219, 20}, Locks::Left, SmallRight, {.text = Cons_SetFloating()}},
        {"Label7", &Label7, &CanvasFond, {190, 460, 328, 18}, Locks::Left, Bold, {.text = Cons_Tip()}},
        {"Label1", &Label1, nullptr, {20, 0, 500, 46}, Locks::Left, Heading, {.text = Cons_Welcome()}},
        {"Label2", &Label2, nullptr, {40, 50, 460, 40}, Locks::Left, SmallLines, {.text = Cons_WelcomeMsg()}},
        {"CanvasLogo", &CanvasLogo, nullptr, {49, 531, 90, 40}, Locks::Left, {}, {},
            {On(&fw::Canvas::Paint, &WinHelp::CanvasLogo_Paint),
                On(&fw::Canvas::MouseEnter, &WinHelp::CanvasLogo_MouseEnter),
                On(&fw::Canvas::MouseExit, &WinHelp::CanvasLogo_MouseExit),
                On(&fw::Canvas::MouseDown, &WinHelp::CanvasLogo_MouseDown),
                On(&fw::Canvas::MouseUp, &WinHelp::CanvasLogo_MouseUp)}},
        {"Label9", &Label9, nullptr, {20, 600, 500, 45}, Locks::Left, Info, {.text = Cons_Info()}},
        {"Label8", &Label8, nullptr, {190, 485, 328, 110}, Locks::Left, Tips, {.text = Cons_TipMsg()}},
    };
    fw::AddControls(*this, rows);
}

void WinHelp::CanvasFond_Paint(fw::Graphics& g)
{
    // PicHelp() is called at every paint, and the picture is scaled to the canvas's full size.
    SubRetina(g, PicHelp());
}

void WinHelp::CanvasLogo_Paint(fw::Graphics& g)
{
    SubRetina(g, PicLogo());
}

void WinHelp::CanvasLogo_MouseEnter()
{
    // The finger and arrow cursors mark the logo as a link while the pointer is over it.
    SecondaryWindow::WebLink::ShowFinger();
}

void WinHelp::CanvasLogo_MouseExit()
{
    SecondaryWindow::WebLink::ShowArrow();
}

bool WinHelp::CanvasLogo_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    // Returning true takes the press; nothing opens yet, as the link waits for MouseUp.
    return true;
}

void WinHelp::CanvasLogo_MouseUp(int x, int y)
{
    // IsReleasedInside checks the release point x, y against CanvasLogo; the product page opens
    // only when it passes.
    if (SecondaryWindow::WebLink::IsReleasedInside(CanvasLogo, x, y))
        SecondaryWindow::WebLink::Open(Links::ProductPage);
}

void WinHelp::Event_Open()
{
    try {
        // Both calls go to the native window handle; an exception from the first skips the second,
        // so the animation setting is then not sent either.
        Handle().Send("setMovableByWindowBackground:", true);
        Handle().Send("setAnimationBehavior:", 3);
    } catch (const fw::RuntimeException&) {
        // The window works as well when it cannot be dragged by its background or animated.
    }
    SecondaryWindow::CentreOnMainScreen(*this);
    fw::ImplicitInstance<Main>().HelpOpen = true;
}

void WinHelp::Event_Close()
{
    // Reaching the timer window through its single instance makes a new one when it has been closed; while
    // the program quits none is made, and the reference raises instead.
    fw::ImplicitInstance<Main>().HelpOpen = false;
}

bool WinHelp::Event_KeyDown(const std::string& key)
{
    // The command-key state from AsyncCommandKey goes with the key to CloseOnCommandW, which may
    // close the window; returning false leaves the key unclaimed.
    SecondaryWindow::CloseOnCommandW(*this, fw::Keyboard::AsyncCommandKey(), key);
    return false;
}

void WinHelp::Event_Paint(fw::Graphics& g)
{
    // The whole background is painted by the same SecondaryWindow helper that WinNews uses.
    SecondaryWindow::PaintBackground(g);
}

void WinHelp::SubRetina(fw::Graphics& g, const fw::Ref<fw::Picture>& pic)
{
    // Both canvases draw through this one helper, so any change to how pictures are scaled belongs
    // in DrawWhole.
    SecondaryWindow::DrawWhole(g, pic);
}

std::string WinHelp::Cons_Help(const std::string& language)
{
    // The key, the French default and the language go unchanged to GetLocalizedString; a key
    // renamed here no longer matches a translation stored under the old key.
    return fw::GetLocalizedString("WinHelp.Cons_Help", "Aide", language);
}

std::string WinHelp::Cons_Welcome(const std::string& language)
{
    return fw::GetLocalizedString("WinHelp.Cons_Welcome", "Aide rapide pour Ostrel Timer", language);
}

std::string WinHelp::Cons_WelcomeMsg(const std::string& language)
{
    return fw::GetLocalizedString("WinHelp.Cons_WelcomeMsg",
        "Ostrel Timer est un minuteur très simple d'emploi. Il suffit de régler la durée désirée à l'aide du "
        "scroll de la souris et d'appuyer sur «Start».",
        language);
}

std::string WinHelp::Cons_SetTime(const std::string& language)
{
    return fw::GetLocalizedString("WinHelp.Cons_SetTime", "Affichage du temps préréglé", language);
}

std::string WinHelp::Cons_SetSound(const std::string& language)
{
    return fw::GetLocalizedString("WinHelp.Cons_SetSound", "Choix de l'alarme sonore", language);
}

std::string WinHelp::Cons_PlaySound(const std::string& language)
{
    return fw::GetLocalizedString(
        "WinHelp.Cons_PlaySound", "Cliquez sur cette icône pour écouter l'alarme sélectionnée", language);
}

std::string WinHelp::Cons_Scroll(const std::string& language)
{
    return fw::GetLocalizedString("WinHelp.Cons_Scroll",
        "Déplacez la souris sur les heures, les minutes et les secondes et utilisez le scroll pour en modifier "
        "la valeur",
        language);
}

std::string WinHelp::Cons_Tip(const std::string& language)
{
    return fw::GetLocalizedString("WinHelp.Cons_Tip", "Astuces clavier:", language);
}

std::string WinHelp::Cons_TipMsg(const std::string& language)
{
    // The text breaks at each \n, and Label8 shows it with the multiline Tips style.
    return fw::GetLocalizedString("WinHelp.Cons_TipMsg",
        "- Utilisez la touche Majuscule pour accélérer le défilement\n"
        "- Entrez la durée directement au clavier p.ex:\n"
        "   45 pour 45 secondes ou 13000 pour 1h30\n"
        "   Appuyez sur . pour multiplier par 60 la valeur saisie\n"
        "- ESC pour mettre le réglage à 0\n"
        "- ENTER pour démarrer / arrêter le compteur\n"
        "- ESPACE pour mettre le compteur sur pause",
        language);
}

std::string WinHelp::Cons_Info(const std::string& language)
{
    return fw::GetLocalizedString("WinHelp.Cons_Info",
        "Notez que le Timer fonctionne uniquement lorsque l'ordinateur est allumé.\r"
        "Si l'ordinateur est éteint ou en veille, aucune alerte ne sera affichée.",
        language);
}

std::string WinHelp::Cons_SetFloating(const std::string& language)
{
    // Shown by Label10, the only label with the right-aligned style.
    return fw::GetLocalizedString("WinHelp.Cons_SetFloating", "Fenêtre toujours visible", language);
}
