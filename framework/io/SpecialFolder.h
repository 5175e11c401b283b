#pragma once

#include "framework/core/Ref.h"
#include "framework/io/FolderItem.h"

#include <string>

namespace fw::SpecialFolder {

// Where programs keep their settings: $XDG_CONFIG_HOME when it holds an absolute path, else
// $HOME/.config; Nil when neither is usable. A missing folder is made (private to the user, with any missing
// folder above $XDG_CONFIG_HOME), as the desktop's conventions ask, so that the first run of a program on a
// new account can keep its settings.
Ref<FolderItem> ApplicationData();

// For harnesses: ApplicationData is the given folder (taken as it is), or Nil, until the override is
// cleared.
void OverrideApplicationData(const std::string& folder);
void OverrideApplicationDataAsNil();
void ClearApplicationDataOverride();

} // namespace fw::SpecialFolder
