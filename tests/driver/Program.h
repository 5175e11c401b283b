#pragma once

namespace driver {

class Session;

// Starts the real program on the session's harness exactly as its entry point does (application object,
// framework start-up, default window) and paints once. False when start-up failed.
bool StartProgram(Session& session);

} // namespace driver
