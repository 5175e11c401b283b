#pragma once

namespace fw {

// Whether the session bus the client libraries would use answers a client's first words within `timeoutMillis`.
// `address` is DBUS_SESSION_BUS_ADDRESS (nullptr or empty: unset, and the user's bus socket in `runtimeFolder`,
// XDG_RUNTIME_DIR, is the bus). The bus is found as libdbus finds it: the entries of the address list in order,
// passing over each that cannot be connected to, the first one that takes the connection being the bus. An
// address with nothing to connect to counts as answering, since the libraries fail at once; so does an entry
// that cannot be asked without starting or looking up something (autolaunch:, unixexec:, a tcp host given by
// a name other than localhost), which the libraries settle for themselves. The whole probe keeps to the
// time given.
bool SessionBusAnswers(const char* address, const char* runtimeFolder, int timeoutMillis);

} // namespace fw
