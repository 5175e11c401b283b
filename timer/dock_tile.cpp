#include "timer/Main.h"

void Main::SubDockIcon()
{
    // Still to come: the remaining time drawn over DockIcon on the application's tile when TimerValue is even.
}
