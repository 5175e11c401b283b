// Property rows of the time-is-up band.

#include "tests/driver/Protocol.h"
#include "windows/WinAlert.h"

namespace driver {

namespace {

const Rows rows([] {
    WindowProperties<WinAlert>("WinAlert")
        .Add("TextSize", &WinAlert::TextSize)
        .Add("TimeToClose", &WinAlert::TimeToClose)
        .Add("IsDesactived", &WinAlert::IsDesactived);
});

} // namespace

} // namespace driver
