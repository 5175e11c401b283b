/*
 * StartProgram leaves the session untouched, writes one line to standard error and returns false,
 * so every caller sees a failed start-up.
 */
#include "tests/driver/Program.h"

#include "tests/driver/Session.h"

#include <iostream>

namespace driver {

bool StartProgram(Session& session)
{
    (void)session;
    std::cerr << "driver: the program's start-up is not part of this build yet\n";
    return false;
}

} // namespace driver
