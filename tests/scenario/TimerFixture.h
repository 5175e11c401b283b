#pragma once

#include "framework/backend/headless/Harness.h"
#include "framework/core/Clock.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "tests/support/ProgramRun.h"
#include "timer/Main.h"

#include <gtest/gtest.h>

#include <string>

// The real program on the headless backend in virtual time, with a fresh configuration folder, and its
// timer window.
class TimerScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(run.Start());
        main = fw::WindowRegistry::Find<Main>();
        ASSERT_NE(nullptr, main);
    }

    fw::Target Control(const std::string& name) const { return harness.Find("Main." + name); }

    // Puts the drums on whole values, as they are once a change has glided into place.
    void SetDrums(fw::Integer hours, fw::Integer minutes, fw::Integer seconds)
    {
        main->HoursScroll = hours * 24;
        main->MinutesScroll = minutes * 24;
        main->SecondsScroll = seconds * 24;
        main->SubLabelTime();
    }

    // The countdown's clock now, on the scale of Main.IsTime and Main.StopTime.
    double CountdownNow() const { return fw::BootSeconds(); }

    ProgramRun run;
    fw::Harness& harness = run.Harness();
    Main* main = nullptr;
};
