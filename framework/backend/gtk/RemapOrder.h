#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace fw {

// One window made again (its index in `remade`) and the window it goes below once mapped (its index in
// `stack`; none: it stays on top).
struct Remap {
    size_t window = 0;
    std::optional<size_t> below;
};

// How windows made again keep their place in the screen's stack. `stack` lists the screen's windows from the
// bottom up; `remade`, those made again. A window is mapped on top of the stack; mapped in the order given
// here, and each then put below the nearest window above it that was not made again, they come back in the
// order they had. Windows the stack does not list come first, as given.
std::vector<Remap> RemapOrder(const std::vector<const void*>& stack, const std::vector<const void*>& remade);

} // namespace fw
