/*
 * Checks that fw::SignalsToHandle, given SIGTERM, SIGINT and SIGHUP, returns only those whose
 * disposition is not SIG_IGN, in the order asked. Each case sets all three dispositions through a
 * scoped Disposition, which restores the earlier ones when the loop iteration ends, so one case
 * cannot leak into the next or into other tests.
 */
#include "framework/backend/gtk/TerminationSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// A handler that is neither SIG_DFL nor SIG_IGN, for the case where the process already installed
// one.
void Noop(int signalNumber)
{
    (void)signalNumber;
}

// Sets a signal's disposition for the test and puts the previous one back.
class Disposition {
public:
    Disposition(int signalNumber, void (*handler)(int))
        : m_signal(signalNumber)
    {
        struct sigaction wanted { };
        wanted.sa_handler = handler;
        sigemptyset(&wanted.sa_mask);
        // The zeroed struct leaves sa_flags at 0; the old disposition is kept in m_previous for
        // the destructor.
        sigaction(signalNumber, &wanted, &m_previous);
    }
    // Destructors run in reverse order of construction, so SIGTERM, then SIGINT, then SIGHUP are
    // put back.
    ~Disposition() { sigaction(m_signal, &m_previous, nullptr); }
    Disposition(const Disposition&) = delete;
    Disposition& operator=(const Disposition&) = delete;

private:
    int m_signal;
    struct sigaction m_previous { };
};

TEST(DesktopSignals, OnlySignalsNotIgnoredAtStartAreHandled)
{
    struct Case {
        const char* name;
        void (*hup)(int);
        void (*interrupt)(int);
        void (*term)(int);
        std::vector<int> handled;
    };
    const Case cases[] = {
        {"a terminal", SIG_DFL, SIG_DFL, SIG_DFL, {SIGTERM, SIGINT, SIGHUP}},
        {"nohup", SIG_IGN, SIG_DFL, SIG_DFL, {SIGTERM, SIGINT}},
        {"a background job of a script", SIG_DFL, SIG_IGN, SIG_DFL, {SIGTERM, SIGHUP}},
        {"nohup in a script's background job", SIG_IGN, SIG_IGN, SIG_DFL, {SIGTERM}},
        {"everything ignored", SIG_IGN, SIG_IGN, SIG_IGN, {}},
        // A handler the process set itself is no sign that the signal is to be ignored.
        {"a handler already there", Noop, SIG_DFL, Noop, {SIGTERM, SIGINT, SIGHUP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Disposition hup(SIGHUP, c.hup);
        Disposition interrupt(SIGINT, c.interrupt);
        Disposition term(SIGTERM, c.term);
        // An ignored signal is dropped from the result; the others keep their places, SIGTERM
        // first.
        EXPECT_EQ(fw::SignalsToHandle({SIGTERM, SIGINT, SIGHUP}), c.handled);
    }
}

} // namespace
