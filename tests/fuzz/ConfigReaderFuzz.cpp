// Any bytes as the configuration file: the reader either applies what the document gives or ends with one
// of the framework's exceptions, never with a crash, a hang or undefined behaviour.
#include "framework/core/Exceptions.h"
#include "framework/io/XmlDocument.h"
#include "timer/ConfigFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The settings a configuration file can change, under the names the timer window gives them.
struct Settings {
    fw::Integer WinLeftMemo = 0;
    fw::Integer WinTopMemo = 0;
    fw::Integer HoursScroll = 0;
    fw::Integer MinutesScroll = 0;
    fw::Integer SecondsScroll = 0;
    fw::Integer SoundSelect = 0;
    fw::Integer ShowNews = 0;
    bool ShowSeconds = true;
    bool IsFloatingWindow = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fw::XmlDocument document;
    document.SetPreserveWhitespace(false);
    Settings settings;
    try {
        document.LoadXml(std::string(reinterpret_cast<const char*>(data), size));
        WalkConfigPairs(*document.DocumentElement(),
            [&settings](const std::string& name, const std::string& text) { ApplyConfigPair(settings, name, text); });
    } catch (const fw::RuntimeException&) {
        // A document the reader refuses ends the read: an answer, not a fault.
    }
    return 0;
}
