#include "timer/Main.h"

void Main::SubConfigRead()
{
    SoundSelect = 0;
    ShowNews = 0;
    ShowSeconds = true;
    // Still to come: the configuration file is read here, and the saved window position checked.
    SubIsFloating(IsFloatingWindow);
    SubSoundSelect(SoundSelect);
}

void Main::SubConfigWrite()
{
    // Still to come: the configuration file is written.
}

Main::Variant Main::Check(const Variant&)
{
    // Still to come: a Boolean becomes "true" or "false", a text becomes a Boolean.
    return {};
}
