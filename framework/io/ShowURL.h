#pragma once

#include <string>

namespace fw {

// How the platform opens web addresses (its Links): the desktop with its default handler, headless by recording them.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Raises RuntimeException when the address cannot be opened.
    virtual void Open(const std::string& url) = 0;
};

// Opens the address in the user's browser through the installed platform's opener; never through a shell. Raises
// RuntimeException when it cannot.
void ShowURL(const std::string& url);

} // namespace fw
