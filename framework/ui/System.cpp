/*
 * Holds the command line as one string, which the runtime builds once, and two shared cursors that
 * are made on first use.
 */
#include "framework/ui/System.h"

namespace fw::System {

namespace {
std::string& Line()
{
    // A function-local static exists on first call, whatever order static objects are initialised
    // in.
    static std::string line;
    return line;
}
} // namespace

const std::string& CommandLine()
{
    return Line();
}

void SetCommandLine(const std::string& programPath, const std::vector<std::string>& arguments)
{
    std::string line = programPath;
    // Path "app" with the arguments "-a" and "b" gives "app -a b"; arguments that contain blanks
    // are not quoted.
    for (const auto& argument : arguments)
        line += " " + argument;
    Line() = line;
}

namespace Cursors {

Ref<MouseCursor> StandardPointer()
{
    // Made once, so every caller shares the same cursor object.
    static Ref<MouseCursor> cursor = Ref<MouseCursor>::Make(CursorShape::Arrow);
    return cursor;
}

Ref<MouseCursor> FingerPointer()
{
    static Ref<MouseCursor> cursor = Ref<MouseCursor>::Make(CursorShape::PointingHand);
    return cursor;
}

} // namespace Cursors

} // namespace fw::System
