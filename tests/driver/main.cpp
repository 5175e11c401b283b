// The scenario driver: runs the real timer program on the headless backend and carries out the commands
// read from standard input, one per line. The protocol is kept exactly as documented for the tools that
// rely on it; it grows only by new commands.

#include "tests/driver/Session.h"

#include <iostream>

int main(int argc, char** argv)
{
    ProgramOptions options;
    try {
        options = driver::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const driver::Error& error) {
        std::cerr << "driver: " << error.what() << '\n';
        return 2;
    }
    driver::Session session(std::move(options), std::cin, std::cout);
    session.Start();
    session.Run();
    return 0;
}
