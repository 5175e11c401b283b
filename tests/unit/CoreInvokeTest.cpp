/*
 * Checks that a nil Ref throws NilObjectException on access. It also checks that Invoke hands any
 * exception escaping its body, framework or standard, to the installed handler and returns false,
 * and returns true when the body finishes.
 */
#include "framework/core/Invoke.h"
#include "framework/core/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Thing {
    int value = 7;
};

TEST(Ref, NilAccessRaises)
{
    fw::Ref<Thing> nil;
    EXPECT_TRUE(nil.IsNil());
    EXPECT_THROW((void)nil->value, fw::NilObjectException);
    EXPECT_THROW((void)*nil, fw::NilObjectException);
    auto made = fw::Ref<Thing>::Make();
    EXPECT_EQ(made->value, 7);
    EXPECT_TRUE(made == fw::Ref<Thing>(made));
}

TEST(Invoke, HandsEscapingExceptionsToTheHandlerAndGoesOn)
{
    std::vector<std::string> seen;
    fw::SetUnhandledExceptionHandler([&](const fw::RuntimeException& e) {
        seen.emplace_back(e.what());
        return true;
    });
    EXPECT_FALSE(fw::Invoke([] { throw fw::NilObjectException(); }));
    EXPECT_FALSE(fw::Invoke([] { throw std::out_of_range("plain"); }));
    EXPECT_TRUE(fw::Invoke([] {}));
    EXPECT_EQ(seen, (std::vector<std::string> {"NilObjectException", "plain"}));
    // Removes the handler, whose lambda refers to the local seen, before seen goes out of scope.
    fw::SetUnhandledExceptionHandler(nullptr);
}

} // namespace
