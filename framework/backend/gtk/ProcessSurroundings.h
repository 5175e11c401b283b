#pragma once

#include <optional>
#include <string>

namespace fw {

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is closed. A launcher or service manager
// may start the program with them closed; the next file opened (the X connection) would then take one of them,
// and a line written to the standard error would go into it.
void OpenClosedStandardDescriptors();

// The session bus address a client library reaches when nothing names one: refused at once, as when no bus
// runs, and never taken for a request to start a bus.
inline constexpr const char* kRefusedSessionBus = "unix:path=/dev/null";

// The user's bus socket, `runtimeFolder`/bus (XDG_RUNTIME_DIR's), which the client libraries take for the session
// bus when none is named: only a socket, and only the user's own; nothing otherwise.
std::optional<std::string> UserBusSocket(const char* runtimeFolder);

// What DBUS_SESSION_BUS_ADDRESS must be set to so that no client library in the process auto-launches a session
// bus, given its value now (nullptr: unset) and XDG_RUNTIME_DIR's; nothing when it is to be left as it is: a
// bus is named, or the user's bus socket is in the runtime folder, where the libraries find it themselves.
std::optional<std::string> SessionBusAddressToSet(const char* current, const char* runtimeFolder);

// Sets DBUS_SESSION_BUS_ADDRESS as SessionBusAddressToSet says, and remembers whether it did. The bundle's script
// inherits it: whatever the script leaves running must not start a bus that outlives the program either.
void RefuseSessionBusAutolaunch();

// Whether RefuseSessionBusAutolaunch set the address: a program started for the user (a browser) is given the
// environment without it, as the process itself was started.
bool SessionBusAutolaunchRefused();

} // namespace fw
