#include "windows/WinHelp.h"

#include "framework/core/Exceptions.h"
#include "framework/gfx/Graphics.h"
#include "framework/io/Localization.h"
#include "framework/ui/Keyboard.h"
#include "shell/Links.h"
#include "shell/MainMenu.h"
#include "shell/resources/ResourceCatalog.h"
#include "timer/Main.h"
#include "windows/SecondaryWindow.h"

namespace {

using SecondaryWindow::Bounds;
using SecondaryWindow::LabelStyle;

// A label's text constant and its layout values.
struct Text {
    std::string (*constant)(const std::string& language) = nullptr;
    LabelStyle style {};
};

// The window's handlers of a canvas's events, hooked in the order of the fields.
struct Handlers {
    void (WinHelp::*Paint)(fw::Graphics&) = nullptr;
    void (WinHelp::*MouseEnter)() = nullptr;
    void (WinHelp::*MouseExit)() = nullptr;
    bool (WinHelp::*MouseDown)(int, int) = nullptr;
    void (WinHelp::*MouseUp)(int, int) = nullptr;
};

// One row of the control table: a label takes its text and style, a canvas names its handlers.
struct Row {
    const char* name;
    fw::RectControl& control;
    fw::Control* parent;
    Bounds bounds;
    Text text;
    Handlers handlers;
};

// The label styles of the table. Every label is opaque and black but Label9, whose layout colour bytes
// 00 00 FC 00 read as red, green, blue, transparency like every layout colour.
constexpr LabelStyle Small {.font = "SmallSystem", .transparent = false};
constexpr LabelStyle SmallLines {.font = "SmallSystem", .multiline = true, .transparent = false};
constexpr LabelStyle SmallRight {.font = "SmallSystem", .align = 2, .transparent = false};
constexpr LabelStyle Bold {.font = "System", .bold = true, .transparent = false};
constexpr LabelStyle Heading
    = {.font = "System", .size = 28, .bold = true, .italic = true, .align = 1, .transparent = false};
constexpr LabelStyle Info = {.font = "SmallSystem",
    .bold = true,
    .align = 1,
    .multiline = true,
    .color = fw::RGB(0x00, 0x00, 0xFC, 0x00),
    .transparent = false};
constexpr LabelStyle Tips {.font = "SmallSystem", .italic = true, .multiline = true, .transparent = false};

void Hook(WinHelp& w, fw::Canvas& c, const Handlers& h)
{
    if (h.Paint)
        c.Paint = [&w, paint = h.Paint](fw::Graphics& g) { (w.*paint)(g); };
    if (h.MouseEnter)
        c.MouseEnter = [&w, enter = h.MouseEnter] { (w.*enter)(); };
    if (h.MouseExit)
        c.MouseExit = [&w, exit = h.MouseExit] { (w.*exit)(); };
    if (h.MouseDown)
        c.MouseDown = [&w, down = h.MouseDown](int x, int y) { return (w.*down)(x, y); };
    if (h.MouseUp)
        c.MouseUp = [&w, up = h.MouseUp](int x, int y) { (w.*up)(x, y); };
}

} // namespace

WinHelp::WinHelp() = default;
WinHelp::~WinHelp() = default;

void WinHelp::Layout()
{
    SetTitle(Cons_Help());
    SetMenuBar(MainMenu::Instance());
    // The window paints its own background; the white given here only fills the opaque labels.
    ApplyLayout({.width = 540, .height = 650, .frame = 9, .placement = 3});
}

void WinHelp::CreateControls()
{
    _CreateControls0();
}

void WinHelp::_CreateControls0()
{
    const Row rows[] = {
        {"CanvasFond", CanvasFond, nullptr, {0, 80, 540, 430}, {}, {.Paint = &WinHelp::CanvasFond_Paint}},
        {"Label6", Label6, &CanvasFond, {120, 414, 397, 40}, {&WinHelp::Cons_Scroll, SmallLines}, {}},
        {"Label5", Label5, &CanvasFond, {250, 381, 270, 36}, {&WinHelp::Cons_PlaySound, SmallLines}, {}},
        {"Label4", Label4, &CanvasFond, {250, 352, 270, 20}, {&WinHelp::Cons_SetSound, Small}, {}},
        {"Label3", Label3, &CanvasFond, {352, 294, 157, 30}, {&WinHelp::Cons_SetTime, SmallLines}, {}},
        {"Label10", Label10, &CanvasFond, {281, 325, 219, 20}, {&WinHelp::Cons_SetFloating, SmallRight}, {}},
        {"Label7", Label7, &CanvasFond, {190, 460, 328, 18}, {&WinHelp::Cons_Tip, Bold}, {}},
        {"Label1", Label1, nullptr, {20, 0, 500, 46}, {&WinHelp::Cons_Welcome, Heading}, {}},
        {"Label2", Label2, nullptr, {40, 50, 460, 40}, {&WinHelp::Cons_WelcomeMsg, SmallLines}, {}},
        {"CanvasLogo", CanvasLogo, nullptr, {49, 531, 90, 40}, {},
            {.Paint = &WinHelp::CanvasLogo_Paint,
                .MouseEnter = &WinHelp::CanvasLogo_MouseEnter,
                .MouseExit = &WinHelp::CanvasLogo_MouseExit,
                .MouseDown = &WinHelp::CanvasLogo_MouseDown,
                .MouseUp = &WinHelp::CanvasLogo_MouseUp}},
        {"Label9", Label9, nullptr, {20, 600, 500, 45}, {&WinHelp::Cons_Info, Info}, {}},
        {"Label8", Label8, nullptr, {190, 485, 328, 110}, {&WinHelp::Cons_TipMsg, Tips}, {}},
    };

    for (const Row& row : rows) {
        AddControl(row.control, row.name, row.parent);
        if (auto* label = dynamic_cast<fw::Label*>(&row.control)) {
            label->SetText(row.text.constant(""));
            SecondaryWindow::Place(*label, row.bounds);
            SecondaryWindow::ApplyStyle(*label, row.text.style);
        } else if (auto* canvas = dynamic_cast<fw::Canvas*>(&row.control)) {
            SecondaryWindow::Place(*canvas, row.bounds);
            canvas->SetTransparent(true);
            Hook(*this, *canvas, row.handlers);
        }
    }
}

void WinHelp::CanvasFond_Paint(fw::Graphics& g)
{
    SubRetina(g, PicHelp());
}

void WinHelp::CanvasLogo_Paint(fw::Graphics& g)
{
    SubRetina(g, PicLogo());
}

void WinHelp::CanvasLogo_MouseEnter()
{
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
    return true;
}

void WinHelp::CanvasLogo_MouseUp(int x, int y)
{
    if (SecondaryWindow::WebLink::IsReleasedInside(CanvasLogo, x, y))
        SecondaryWindow::WebLink::Open(Links::ProductPage);
}

void WinHelp::Event_Open()
{
    try {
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
    // Reaching the timer window through its single instance makes a new one when it has been closed.
    fw::ImplicitInstance<Main>().HelpOpen = false;
}

bool WinHelp::Event_KeyDown(const std::string& key)
{
    SecondaryWindow::CloseOnCommandW(*this, fw::Keyboard::AsyncCommandKey(), key);
    return false;
}

void WinHelp::Event_Paint(fw::Graphics& g)
{
    SecondaryWindow::PaintBackground(g);
}

void WinHelp::SubRetina(fw::Graphics& g, const fw::Ref<fw::Picture>& pic)
{
    SecondaryWindow::DrawWhole(g, pic);
}

std::string WinHelp::Cons_Help(const std::string& language)
{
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
    return fw::GetLocalizedString("WinHelp.Cons_SetFloating", "Fenêtre toujours visible", language);
}
