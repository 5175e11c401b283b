#include "timer/Main.h"

bool Main::Event_KeyDown(const std::string&)
{
    // Still to come: Command-W, Enter and Return, Space, Escape and Clear, and the typed duration.
    return false;
}

void Main::TimerKey_Action(fw::Timer&)
{
    // Still to come: the typed number is forgotten.
}
