#pragma once

#include "framework/backend/headless/Harness.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "tests/support/ProgramRun.h"
#include "timer/Main.h"

#include <gtest/gtest.h>

#include <string>

// The real program on the headless backend, in virtual time, settled: the width animation of the open has
// run and the timer window is the active one.
class FeaturesScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(run.Start());
        main = fw::WindowRegistry::Find<Main>();
        ASSERT_NE(nullptr, main);
        harness.Activate(*main);
        harness.Advance(100);
    }

    fw::Target Control(const std::string& name) const { return harness.Find("Main." + name); }

    // Puts the drums on whole values.
    static void SetDrumsOf(Main& w, fw::Integer hours, fw::Integer minutes, fw::Integer seconds)
    {
        w.HoursScroll = hours * 24;
        w.MinutesScroll = minutes * 24;
        w.SecondsScroll = seconds * 24;
        w.SubLabelTime();
    }
    void SetDrums(fw::Integer hours, fw::Integer minutes, fw::Integer seconds)
    {
        SetDrumsOf(*main, hours, minutes, seconds);
    }

    ProgramRun run;
    fw::Harness& harness = run.Harness();
    Main* main = nullptr;
};
