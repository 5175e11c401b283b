#include "framework/core/Clock.h"

#include "framework/core/Assert.h"
#include "framework/core/Platform.h"

#include <chrono>

namespace fw {

double SystemClock::WallSeconds() const
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::MonotonicMicros() const
{
    using namespace std::chrono;
    static const auto origin = steady_clock::now();
    return duration_cast<microseconds>(steady_clock::now() - origin).count();
}

double VirtualClock::WallSeconds() const
{
    return m_wallStart + static_cast<double>(m_micros) / 1e6 + m_wallJumps;
}

void VirtualClock::AdvanceTo(int64_t micros)
{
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

} // namespace fw
