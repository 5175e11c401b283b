/*
 * A function-local static, built on the first call and kept until the process exits.
 */
#include "framework/backend/gtk/audio/DesktopMedia.h"

namespace fw {

DesktopMedia& DesktopMedia::Instance()
{
    static DesktopMedia media;
    return media;
}

} // namespace fw
