#pragma once

#include <initializer_list>
#include <vector>

namespace fw {

// Whether the signal was set to be ignored by whoever started the program: `nohup` ignores SIGHUP, a shell
// ignores SIGINT and SIGQUIT for a background job of a script.
bool IgnoredAtStart(int signalNumber);

// Of the signals that end the program as its Quit item does, those it handles: the ones not ignored when it
// started. Whoever ignored a signal for it asked for the program to outlive it (a terminal that closes under
// a `nohup` countdown), and a handler would undo that.
std::vector<int> SignalsToHandle(std::initializer_list<int> signals);

} // namespace fw
