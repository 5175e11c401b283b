#pragma once

#include <string>

namespace fw {

// Whether the session bus at `address` (the form of DBUS_SESSION_BUS_ADDRESS) answers a client's first words
// within `timeoutMillis`. Only local sockets (unix:path=, unix:abstract=) are asked; any other address,
// and one that cannot be parsed, counts as answering: the bus's own clients find out for themselves.
bool SessionBusAnswers(const std::string& address, int timeoutMillis);

} // namespace fw
