/*
 * Orders the re-created windows for mapping: those the stack lacks come first, in given order,
 * then the rest from bottom to top.
 */
#include "framework/backend/gtk/RemapOrder.h"

#include <algorithm>

namespace fw {

std::vector<Remap> RemapOrder(const std::vector<const void*>& stack, const std::vector<const void*>& remade)
{
    auto indexIn = [](const std::vector<const void*>& list, const void* window) {
        // Gives the list's size when the window is absent.
        return static_cast<size_t>(std::find(list.begin(), list.end(), window) - list.begin());
    };
    std::vector<Remap> order;
    for (size_t i = 0; i < remade.size(); ++i)
        if (indexIn(stack, remade[i]) == stack.size())
            order.push_back({i, std::nullopt});
    for (size_t at = 0; at < stack.size(); ++at) {
        size_t window = indexIn(remade, stack[at]);
        if (window == remade.size())
            continue;
        Remap remap {window, std::nullopt};
        // With stack A,B,C bottom up and remade A,C: A goes below B (index 1), while C has nothing
        // kept above it and stays on top.
        for (size_t above = at + 1; above < stack.size() && !remap.below; ++above)
            if (indexIn(remade, stack[above]) == remade.size())
                remap.below = above;
        order.push_back(remap);
    }
    return order;
}

} // namespace fw
