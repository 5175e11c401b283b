#pragma once

#include <string>

namespace fw {

// Opens web addresses with the desktop's default handler.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Raises RuntimeException when the address cannot be opened.
    virtual void Open(const std::string& url) = 0;
};

// Opens the address in the user's browser through the installed platform's opener; never through a shell. Raises RuntimeException when it cannot.
void ShowURL(const std::string& url);

} // namespace fw
