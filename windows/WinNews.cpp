#include "windows/WinNews.h"

#include "framework/gfx/Graphics.h"
#include "framework/io/Localization.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/Screen.h"
#include "shell/Links.h"
#include "shell/resources/ResourceCatalog.h"
#include "timer/Main.h"
#include "windows/SecondaryWindow.h"

namespace {

using SecondaryWindow::Bounds;
using SecondaryWindow::LabelStyle;
namespace WebLink = SecondaryWindow::WebLink;

// A label's text constant and its layout values.
struct Text {
    std::string (*constant)(const std::string& language) = nullptr;
    LabelStyle style {};
};

// The window's handlers of a canvas's events, hooked in the order of the fields.
struct Handlers {
    void (WinNews::*MouseEnter)() = nullptr;
    void (WinNews::*MouseExit)() = nullptr;
    bool (WinNews::*MouseDown)(int, int) = nullptr;
    void (WinNews::*MouseUp)(int, int) = nullptr;
    void (WinNews::*Paint)(fw::Graphics&) = nullptr;
};

// One row of the control table.
struct Row {
    const char* name;
    fw::RectControl& control;
    Bounds bounds;
    Text text;
    Handlers handlers;
};

// Every label is opaque and left-aligned. LabelMsg2's layout colour bytes FF A3 00 00 read as red, green,
// blue, transparency like every layout colour: an orange.
constexpr LabelStyle Bold16 {.font = "System", .size = 16, .bold = true, .transparent = false};
constexpr LabelStyle Bold18 {.font = "System", .size = 18, .bold = true, .transparent = false};
constexpr LabelStyle Accent
    = {.font = "System", .size = 14, .bold = true, .color = fw::RGB(0xFF, 0xA3, 0x00, 0x00), .transparent = false};
constexpr LabelStyle Features = {.font = "System", .size = 14, .bold = true, .multiline = true, .transparent = false};

void Hook(WinNews& w, fw::Canvas& c, const Handlers& h)
{
    if (h.MouseEnter)
        c.MouseEnter = [&w, enter = h.MouseEnter] { (w.*enter)(); };
    if (h.MouseExit)
        c.MouseExit = [&w, exit = h.MouseExit] { (w.*exit)(); };
    if (h.MouseDown)
        c.MouseDown = [&w, down = h.MouseDown](int x, int y) { return (w.*down)(x, y); };
    if (h.MouseUp)
        c.MouseUp = [&w, up = h.MouseUp](int x, int y) { (w.*up)(x, y); };
    if (h.Paint)
        c.Paint = [&w, paint = h.Paint](fw::Graphics& g) { (w.*paint)(g); };
}

} // namespace

WinNews::WinNews() = default;
WinNews::~WinNews() = default;

void WinNews::Layout()
{
    // The window paints its own background; BackColor is what the opaque labels are filled with.
    ApplyLayout({.width = 800, .height = 540, .title = "Ostrel Chronova", .placement = 3});
}

void WinNews::CreateControls()
{
    _CreateControls0();
}

void WinNews::_CreateControls0()
{
    const Row rows[] = {
        {"CanvasPro", CanvasPro, {652, 14, 128, 128}, {}, {.Paint = &WinNews::CanvasPro_Paint}},
        {"Label4", Label4, {20, 100, 610, 30}, {&WinNews::Cons_Title, Bold16}, {}},
        {"CanvasTitelPro", CanvasTitelPro, {20, 30, 610, 80}, {}, {.Paint = &WinNews::CanvasTitelPro_Paint}},
        {"CanvasMAS", CanvasMAS, {322, 480, 156, 40}, {},
            {.MouseEnter = &WinNews::CanvasMAS_MouseEnter,
                .MouseExit = &WinNews::CanvasMAS_MouseExit,
                .MouseDown = &WinNews::CanvasMAS_MouseDown,
                .MouseUp = &WinNews::CanvasMAS_MouseUp,
                .Paint = &WinNews::CanvasMAS_Paint}},
        {"Canvas1", Canvas1, {480, 239, 300, 187}, {}, {.Paint = &WinNews::Canvas1_Paint}},
        {"LabelMsg1", LabelMsg1, {20, 154, 760, 30}, {&WinNews::Cons_Msg1, Bold18}, {}},
        {"LabelMsg2", LabelMsg2, {20, 179, 760, 26}, {&WinNews::Cons_Msg2, Accent}, {}},
        {"LabelMsg3", LabelMsg3, {20, 214, 460, 262}, {&WinNews::Cons_Msg3, Features}, {}},
    };

    for (const Row& row : rows) {
        AddControl(row.control, row.name);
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

void WinNews::CanvasPro_Paint(fw::Graphics& g)
{
    SubRetina(g, Chronova());
}

void WinNews::CanvasTitelPro_Paint(fw::Graphics& g)
{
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
    return true;
}

void WinNews::CanvasMAS_MouseUp(int x, int y)
{
    if (WebLink::IsReleasedInside(CanvasMAS, x, y)) {
        WebLink::ShowArrow();
        WebLink::Open(Links::StorePage);
    }
}

void WinNews::CanvasMAS_Paint(fw::Graphics& g)
{
    // Asked at every paint; a language without a badge of its own leaves the area empty (and clickable).
    const std::string lang = Cons_Lang();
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
    if (fw::IsDarkMode())
        SetBackColor(fw::RGB(32, 32, 32));
    SecondaryWindow::CentreOnMainScreen(*this);
    Handle().Send("setAnimationBehavior:", 3);
}

void WinNews::Event_Close()
{
    // Reaching the timer window through its single instance makes a new one when it has been closed.
    fw::ImplicitInstance<Main>().Show();
}

bool WinNews::Event_KeyDown(const std::string& key)
{
    SecondaryWindow::CloseOnCommandW(*this, fw::Keyboard::CommandKey(), key);
    return false;
}

void WinNews::Event_ContentsChanged()
{
    SetBackColor(SecondaryWindow::BackgroundColor());
}

void WinNews::Event_Paint(fw::Graphics& g)
{
    SecondaryWindow::PaintBackground(g);
}

void WinNews::SubRetina(fw::Graphics& g, const fw::Ref<fw::Picture>& pic)
{
    SecondaryWindow::DrawWhole(g, pic);
}

std::string WinNews::Cons_Lang(const std::string& language)
{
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
