#pragma once

#include "framework/ui/MenuItem.h"

namespace fw {

// A window's menu bar: its entries are the menus (File, Help). On this platform it opens as a popup menu,
// with each menu as a submenu, on a right click in the window or on F10.
class MenuBar : public MenuItem {
public:
    MenuBar();
    ~MenuBar() override;
};

} // namespace fw
