#pragma once

#include "framework/core/Ref.h"
#include "framework/io/FolderItem.h"

#include <string>
#include <vector>

namespace fw {

class Picture;

// The program is installed as a bundle: the executable lives in <bundle>/bin/, so the grandparent of the
// executable file is the bundle's root, which holds Info.plist and the Resources folder.

// The running executable, with symbolic links resolved (so that a link in PATH still finds the bundle);
// Nil when the system does not say.
Ref<FolderItem> ExecutableFile();
// For harnesses: the program sees this file as its executable (e.g. <bundle>/bin/ostrel-timer of another
// bundle) until the override is cleared.
void OverrideExecutableFile(const std::string& path);
void ClearExecutableFileOverride();

// The bundle's Resources folder: the executable file's grandparent's child "Resources". Raises
// NilObjectException when the executable file, its parent or its grandparent is Nil; the result itself is
// Nil when the grandparent is not an existing folder.
Ref<FolderItem> BundleResources();

// A picture of the bundle, opened by file name from its Resources folder; Nil when it is missing or not a
// readable PNG (never raises).
Ref<Picture> OpenPictureFromApp(const std::string& fileName);
// The application's own picture, what the desktop shows for it until the program draws its tile: the
// picture of the Resources folder that "Info.plist" names under CFBundleIconFile (".png" added to a name
// without an extension). Nil when the bundle names none or it cannot be read (never raises).
Ref<Picture> ApplicationIcon();
// A picture of the bundle's Resources folder to decode ahead, and the size it is drawn at when known (see
// PictureToPrefetch).
struct AppPictureToPrefetch {
    std::string fileName;
    int drawnWidth = 0;
    int drawnHeight = 0;
};

// Starts decoding these pictures on a thread of their own, for OpenPictureFromApp to take when they are
// asked for. Names that are not there are left out.
void PrefetchAppPictures(const std::vector<AppPictureToPrefetch>& pictures);

} // namespace fw
