#pragma once

#include "framework/io/ShowURL.h"

namespace fw {

// Opens addresses with the desktop's default handler for their scheme, through GIO (no shell).
class GioUrlOpener final : public UrlOpener {
public:
    void Open(const std::string& url) override;
};

} // namespace fw
