#include "framework/core/Date.h"

#include "framework/core/Clock.h"
#include "framework/core/Text.h"

#include <cmath>

namespace fw {

namespace {

// Whole seconds within the day, for any instant including those before 1970.
int64_t SecondOfDay(double total)
{
    int64_t whole = ToInteger(std::floor(total));
    int64_t r = whole % 86400;
    return r < 0 ? r + 86400 : r;
}

} // namespace

Date::Date()
    : m_total(CurrentClock().WallSeconds())
{
}

int Date::Hour() const
{
    return static_cast<int>(SecondOfDay(m_total) / 3600);
}

int Date::Minute() const
{
    return static_cast<int>(SecondOfDay(m_total) / 60 % 60);
}

int Date::Second() const
{
    return static_cast<int>(SecondOfDay(m_total) % 60);
}

} // namespace fw
