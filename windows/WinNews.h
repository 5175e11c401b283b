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

// The news of the paid edition: its title picture and icon, a headline, two lines of text, the feature
// list, an information picture and a store badge in the user's language that opens the store page. It
// opens without blocking, centred anew at every opening, follows the appearance in its background and
// title picture, and brings the timer window back (or a new one) when it closes.
class WinNews : public fw::Window {
public:
    WinNews();
    ~WinNews() override;

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    // The controls, in creation order; each member is the control's accessor.
    fw::Canvas CanvasPro;
    fw::Label Label4;
    fw::Canvas CanvasTitelPro;
    fw::Canvas CanvasMAS;
    fw::Canvas Canvas1;
    fw::Label LabelMsg1;
    fw::Label LabelMsg2;
    fw::Label LabelMsg3;

    void CanvasPro_Paint(fw::Graphics& g);
    void CanvasTitelPro_Paint(fw::Graphics& g);
    void CanvasMAS_MouseEnter();
    void CanvasMAS_MouseExit();
    bool CanvasMAS_MouseDown(int x, int y);
    void CanvasMAS_MouseUp(int x, int y);
    void CanvasMAS_Paint(fw::Graphics& g);
    void Canvas1_Paint(fw::Graphics& g);

    void Event_Open() override;
    void Event_Close() override;
    bool Event_KeyDown(const std::string& key) override;
    void Event_ContentsChanged() override;
    void Event_Paint(fw::Graphics& g) override;

    // Draws the whole picture scaled to the whole drawing area.
    void SubRetina(fw::Graphics& g, const fw::Ref<fw::Picture>& pic);

    // Localized texts, looked up by "WinNews.Cons_<Name>" in the given language ("" is the user's), with
    // the French text as the default. Cons_Lang names the language of the store badge.
    static std::string Cons_Lang(const std::string& language = "");
    static std::string Cons_Title(const std::string& language = "");
    static std::string Cons_Msg1(const std::string& language = "");
    static std::string Cons_Msg2(const std::string& language = "");
    static std::string Cons_Msg3(const std::string& language = "");
};
