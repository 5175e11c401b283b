/*
 * One instance for the whole process, made at the first call, living until exit.
 */
#include "framework/backend/gtk/DesktopMedia.h"

namespace fw {

DesktopMedia& DesktopMedia::Instance()
{
    static DesktopMedia media;
    return media;
}

} // namespace fw
