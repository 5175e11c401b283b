#include "timer/Main.h"

#include "framework/ui/System.h"
#include "timer/CommandLineList.h"

void Main::SubCommandLine()
{
    const std::optional<CommandLinePreset> preset = ReadCommandLinePreset(fw::System::CommandLine());
    if (!preset)
        return;
    // A value the list does not give keeps the one restored from the configuration.
    SetHours = preset->SetHours.value_or(SetHours);
    SetMinutes = preset->SetMinutes.value_or(SetMinutes);
    SetSeconds = preset->SetSeconds.value_or(SetSeconds);
    HoursScroll = PresetDrumOffset(SetHours);
    MinutesScroll = PresetDrumOffset(SetMinutes);
    SecondsScroll = PresetDrumOffset(SetSeconds);
    // The offsets lie 12 pixels short of their grid; the glide rolls them into place.
    TimerScroll.SetMode(2);
    SubLabelTime();
    if (preset->Start)
        SubStart();
}
