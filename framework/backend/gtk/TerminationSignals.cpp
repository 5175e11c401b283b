/*
 * Keeps, in the given order, each signal not set to be ignored at startup, reading its action
 * without changing it.
 */
#include "framework/backend/gtk/TerminationSignals.h"

#include <csignal>

namespace fw {

bool IgnoredAtStart(int signalNumber)
{
    struct sigaction current { };
    if (sigaction(signalNumber, nullptr, &current) != 0)
        return false;
    // Under SA_SIGINFO the installed handler is not a plain ignore.
    return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

std::vector<int> SignalsToHandle(std::initializer_list<int> signals)
{
    std::vector<int> handled;
    for (int signalNumber : signals)
        if (!IgnoredAtStart(signalNumber))
            handled.push_back(signalNumber);
    return handled;
}

} // namespace fw
