/*
 * Supplies the system clock from std::chrono and, where CLOCK_BOOTTIME exists, from clock_gettime.
 * Each virtual reading is computed afresh from the start instant, the microsecond counter and the
 * summed jumps. The free functions at the end read whichever clock the installed platform
 * supplies.
 */
#include "framework/core/Clock.h"

#include "framework/core/Assert.h"
#include "framework/core/Platform.h"

#include <chrono>
#include <ctime>

namespace fw {

double SystemClock::WallSeconds() const
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::MonotonicMicros() const
{
    using namespace std::chrono;
    // The origin is taken at the first call in the process and shared by every SystemClock, so the
    // first reading is 0.
    static const auto origin = steady_clock::now();
    return duration_cast<microseconds>(steady_clock::now() - origin).count();
}

double SystemClock::BootSeconds() const
{
#ifdef CLOCK_BOOTTIME
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
#else
    // Where no clock counts the time asleep, the steady one at least ignores the wall clock being set.
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
#endif
}

double VirtualClock::WallSeconds() const
{
    // Example: start 1800000000.25, counter 2500000 and one JumpWall(10) give 1800000012.75.
    return m_wallStart + static_cast<double>(m_micros) / 1e6 + m_wallJumps;
}

double VirtualClock::BootSeconds() const
{
    return m_wallStart + static_cast<double>(m_micros) / 1e6 + m_sleeps;
}

void VirtualClock::AdvanceTo(int64_t micros)
{
    // An equal time passes, so advancing to the current counter is allowed.
    FW_ASSERT(micros >= m_micros, "virtual time never runs backwards");
    m_micros = micros;
}

Clock& CurrentClock()
{
    return CurrentPlatform().Time();
}

double Microseconds()
{
    return static_cast<double>(CurrentClock().MonotonicMicros());
}

double BootSeconds()
{
    return CurrentClock().BootSeconds();
}

} // namespace fw
