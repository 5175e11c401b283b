#pragma once

#include "Synth.h"

#include <string>
#include <vector>

namespace sounds {

struct Design {
    std::string file; // the name in the bundle, blanks included
    synth::Buffer (*make)();
    bool alarm; // the alarm sounds share one loudness; the click is quieter
};

// The 16 alarm sounds in the order of their index, then the click of the lock button.
const std::vector<Design>& All();

} // namespace sounds
