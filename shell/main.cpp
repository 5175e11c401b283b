/*
 * Entry point: refuses to start without the bundle's Resources folder, warms the first pictures,
 * then hands _Main to the desktop runner, whose result becomes the exit status.
 */
#include "framework/backend/gtk/Desktop.h"
#include "framework/io/Bundle.h"
#include "framework/io/FolderItem.h"
#include "shell/Startup.h"
#include "shell/resources/ResourceCatalog.h"

#include <cstdio>

namespace {

// The program cannot run without its bundle: the pictures, sounds and translations live there.
bool BundleIsThere()
{
    auto executable = fw::ExecutableFile();
    // The grandparent is needed for the message below, so a missing level fails quietly before any
    // path is printed.
    if (!executable || !executable->Parent() || !executable->Parent()->Parent())
        return false;
    auto resources = fw::BundleResources();
    if (resources && resources->IsFolder())
        return true;
    std::fprintf(stderr, "ostrel-timer: no application bundle: %s/Resources is missing\n",
        executable->Parent()->Parent()->NativePath().c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (!BundleIsThere())
        return 1;
    PrefetchFirstPictures();
    return fw::RunDesktop(argc, argv, [] { return _Main(); });
}
