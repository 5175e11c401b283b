/*
 * Sums fractional deltas into whole steps and keeps the signed remainder: 0.4 then 0.7 give 0,
 * then 1 with 0.1 left.
 */
#include "framework/backend/gtk/ScrollAccumulator.h"

#include <cmath>

namespace fw {

int ScrollAccumulator::Add(double delta)
{
    if ((delta < 0 && m_rest > 0) || (delta > 0 && m_rest < 0))
        m_rest = 0;
    double total = m_rest + delta;
    double whole = std::trunc(total);
    m_rest = total - whole;
    return static_cast<int>(whole);
}

} // namespace fw
