/*
 * Runs program code inside a try block and passes any escaped exception, after an optional stderr
 * trace, to the installed handler. When the handler returns false, the event loop is asked to
 * quit. Any other std::exception is wrapped as a RuntimeException carrying its message.
 */
#include "framework/core/Invoke.h"

#include "framework/core/EventLoop.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace fw {

namespace {

UnhandledExceptionHandler& Handler()
{
    static UnhandledExceptionHandler handler;
    return handler;
}

void Trace(const char* what)
{
    if (std::getenv("OSTREL_TRACE"))
        std::fprintf(stderr, "ostrel: unhandled exception: %s\n", what);
}

void Hand(const RuntimeException& error)
{
    Trace(error.what());
    // With no handler installed, the loop goes on.
    bool goOn = Handler() ? Handler()(error) : true;
    if (!goOn)
        EventLoop::Instance().Quit();
}

} // namespace

void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler)
{
    Handler() = std::move(handler);
}

bool Invoke(const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (const RuntimeException& error) {
        Hand(error);
    } catch (const std::exception& error) {
        Hand(RuntimeException(error.what()));
    }
    return false;
}

} // namespace fw
