#include "timer/Main.h"

void Main::SubCommandLine()
{
    // Still to come: the bracketed list of the command line presets the drums and may start the countdown.
}
