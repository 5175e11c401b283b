#pragma once

#include "framework/ui/Canvas.h"
#include "framework/ui/Label.h"
#include "framework/ui/Window.h"

#include <string>

namespace fw {
class Graphics;
}

// The about box: the application picture, the program's name, the version line, the copyright notice, the
// maker's host name as a link to the maker's site and the made-with logo as a link to the toolkit's site.
// It is shown modally from the Help menu and follows the appearance in its background, its logo and the
// colours of the host name. Both links answer only while the box is the active window.
class WinAbout : public fw::Window {
public:
    WinAbout();
    ~WinAbout() override;

    // The box is the active window: set by Activate, cleared by Deactivate.
    bool WinActive = false;

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    // The controls, in creation order; each member is the control's accessor.
    fw::Canvas CanvasMWV;
    fw::Label TextWeb;
    fw::Label LabelCopyright;
    fw::Label LabelAllRight;
    fw::Label LabelVersion;
    fw::Label TextSoftware;
    fw::Canvas CanvasIcon;

    void CanvasMWV_Paint(fw::Graphics& g);
    void CanvasMWV_MouseUp(int x, int y);
    bool CanvasMWV_MouseDown(int x, int y);
    void CanvasMWV_MouseExit();
    void CanvasMWV_MouseEnter();
    void TextWeb_MouseEnter();
    bool TextWeb_MouseDown(int x, int y);
    void TextWeb_MouseUp(int x, int y);
    void TextWeb_MouseExit();
    void TextWeb_Open();
    void LabelVersion_Open();
    void CanvasIcon_Paint(fw::Graphics& g);

    void Event_Activate() override;
    void Event_Deactivate() override;
    void Event_Open() override;
    bool Event_KeyDown(const std::string& key) override;
    void Event_Paint(fw::Graphics& g) override;
    // The host name's colour was chosen in the appearance of its last change: it takes the same state's
    // colour in the new appearance, so that it stays readable on the background that now follows.
    void Event_AppearanceChanged() override;

    // Localized texts, looked up by "WinAbout.Cons_<Name>" in the given language ("" is the user's), with
    // the French text as the default.
    static std::string Cons_Copyright(const std::string& language = "");
    static std::string Cons_AllRights(const std::string& language = "");

private:
    // The host name shows its hovered colour.
    bool m_textWebHovered = false;
};
