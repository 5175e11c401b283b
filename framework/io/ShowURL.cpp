/*
 * Passes the address to the installed platform's link opener.
 */
#include "framework/io/ShowURL.h"

#include "framework/core/Platform.h"

namespace fw {

void ShowURL(const std::string& url)
{
    CurrentPlatform().Links().Open(url);
}

} // namespace fw
