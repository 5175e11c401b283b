#pragma once

#include "framework/core/Ref.h"
#include "framework/ui/MenuBar.h"

// The application's one menu bar: the File menu with the countdown commands, the alarm-sound submenu, the
// seconds toggle and Quit, and the Help menu. Built once, at the first reference, and shared by every window
// that shows a menu bar; the timer window gives the items their behaviour by name.
class MainMenu : public fw::MenuBar {
public:
    // The one instance, built on the first call. A construction that fails keeps nothing, so the next call
    // builds anew.
    static fw::Ref<MainMenu> Instance();

    MainMenu();

private:
    void Untitled0();
    void Untitled1();
};
