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

// The opener in force: the desktop backend installs one; until then (headless) addresses are only recorded,
// see HeadlessMedia. Nullptr goes back to the default.
void SetUrlOpener(UrlOpener* opener);
UrlOpener& CurrentUrlOpener();

// Opens the address in the user's browser; never through a shell. Raises RuntimeException when it cannot.
void ShowURL(const std::string& url);

} // namespace fw
