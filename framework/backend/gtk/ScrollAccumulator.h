#pragma once

namespace fw {

// Adds up scroll deltas that come in fractions (touchpad pixels below one, high-resolution wheel steps)
// until they make a whole step. A turn the other way drops what was left over, so that a remainder of the
// last movement never eats into the first step back.
class ScrollAccumulator {
public:
    // The whole steps the delta completes, truncated towards zero; the rest is kept for the next call.
    int Add(double delta);
    void Reset() { m_rest = 0; }

private:
    double m_rest = 0;
};

} // namespace fw
