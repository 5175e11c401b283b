#pragma once

#include "framework/core/Ref.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Label.h"
#include "framework/ui/Window.h"

#include <string>

namespace fw {
class Graphics;
class Picture;
} // namespace fw

// The quick help: a fixed window with a heading, an introduction, the help picture with five short labels
// laid over it, the keyboard tips, a note on when the timer works, and the maker's logo, which opens the
// product page. It opens without blocking, centred anew at every opening, draggable by its background;
// while it is open the timer window's HelpOpen is True, so the help button can close it again. Closing it
// after the timer window was closed brings up a new timer window.
class WinHelp : public fw::Window {
public:
    WinHelp();
    ~WinHelp() override;

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    // The controls, in creation order; each member is the control's accessor. The six labels after
    // CanvasFond are its children.
    fw::Canvas CanvasFond;
    fw::Label Label6;
    fw::Label Label5;
    fw::Label Label4;
    fw::Label Label3;
    fw::Label Label10;
    fw::Label Label7;
    fw::Label Label1;
    fw::Label Label2;
    fw::Canvas CanvasLogo;
    fw::Label Label9;
    fw::Label Label8;

    void CanvasFond_Paint(fw::Graphics& g);
    void CanvasLogo_Paint(fw::Graphics& g);
    void CanvasLogo_MouseEnter();
    void CanvasLogo_MouseExit();
    bool CanvasLogo_MouseDown(int x, int y);
    void CanvasLogo_MouseUp(int x, int y);

    void Event_Open() override;
    void Event_Close() override;
    bool Event_KeyDown(const std::string& key) override;
    void Event_Paint(fw::Graphics& g) override;

    // Draws the whole picture scaled to the whole drawing area.
    void SubRetina(fw::Graphics& g, const fw::Ref<fw::Picture>& pic);

    // Localized texts, looked up by "WinHelp.Cons_<Name>" in the given language ("" is the user's), with
    // the French text as the default.
    static std::string Cons_Help(const std::string& language = "");
    static std::string Cons_Welcome(const std::string& language = "");
    static std::string Cons_WelcomeMsg(const std::string& language = "");
    static std::string Cons_SetTime(const std::string& language = "");
    static std::string Cons_SetSound(const std::string& language = "");
    static std::string Cons_PlaySound(const std::string& language = "");
    static std::string Cons_Scroll(const std::string& language = "");
    static std::string Cons_Tip(const std::string& language = "");
    static std::string Cons_TipMsg(const std::string& language = "");
    static std::string Cons_Info(const std::string& language = "");
    static std::string Cons_SetFloating(const std::string& language = "");
};
