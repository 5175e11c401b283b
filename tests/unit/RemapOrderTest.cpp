#include "framework/backend/gtk/RemapOrder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// Windows named by one letter each.
const std::string kNames = "ABCDXY";

std::vector<const void*> Windows(const std::string& names)
{
    std::vector<const void*> windows;
    for (char c : names)
        windows.push_back(&kNames[kNames.find(c)]);
    return windows;
}

// "Bc": B is mapped, then goes below C; "B-": B stays on top.
std::string Plan(const std::string& stack, const std::string& remade)
{
    std::string plan;
    for (const fw::Remap& r : fw::RemapOrder(Windows(stack), Windows(remade))) {
        plan += plan.empty() ? "" : " ";
        plan += remade.at(r.window);
        plan += r.below ? static_cast<char>(std::tolower(stack.at(*r.below))) : '-';
    }
    return plan;
}

TEST(RemapOrder, WindowsMadeAgainComeBackWhereTheyWereInTheStack)
{
    struct Case {
        const char* stack; // bottom to top
        const char* remade;
        const char* plan;
    };
    const Case cases[] = {
        // The timer window below the help window goes back below it; on top, mapping puts it there.
        {"AB", "A", "Ab"},
        {"AB", "B", "B-"},
        // Mapped bottom up, whatever order they are given in, each below the nearest one not made again.
        {"ABCD", "DB", "Bc D-"},
        {"ABCD", "CB", "Bd Cd"},
        {"ABCD", "DCBA", "A- B- C- D-"},
        // One the window manager does not list comes first and stays where mapping puts it.
        {"AB", "XA", "X- Ab"},
        {"", "XY", "X- Y-"},
        {"AB", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stack) + " remade " + c.remade);
        EXPECT_EQ(c.plan, Plan(c.stack, c.remade));
    }
}

} // namespace
