/*
 * Construction and destruction are the defaults; the bar behaves as its MenuItem base.
 */
#include "framework/ui/MenuBar.h"

namespace fw {

MenuBar::MenuBar() = default;
MenuBar::~MenuBar() = default;

} // namespace fw
