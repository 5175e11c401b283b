#include "framework/io/ShowURL.h"

#include "framework/backend/headless/HeadlessMedia.h"

namespace fw {

namespace {
UrlOpener* g_opener = nullptr;
}

void SetUrlOpener(UrlOpener* opener)
{
    g_opener = opener;
}

UrlOpener& CurrentUrlOpener()
{
    return g_opener ? *g_opener : HeadlessMedia::Instance();
}

void ShowURL(const std::string& url)
{
    CurrentUrlOpener().Open(url);
}

} // namespace fw
