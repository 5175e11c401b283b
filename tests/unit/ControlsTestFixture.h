#pragma once

#include "framework/backend/headless/Harness.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/io/Bundle.h"
#include "framework/ui/Application.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace controls_test {

// Keeps what escaped program code, and lets the loop go on as the real application does.
class RecordingApp : public fw::Application {
public:
    bool Event_UnhandledException(const fw::RuntimeException& error) override
    {
        errors.emplace_back(error.what());
        return true;
    }
    std::vector<std::string> errors;
};

// While it exists, the resource catalogue finds its pictures in the bundle the build made.
class BuiltBundle {
public:
    BuiltBundle()
    {
        if (Depth()++ == 0)
            fw::OverrideExecutableFile(std::string(OSTREL_TEST_BUNDLE) + "/bin/ostrel-timer");
    }
    ~BuiltBundle()
    {
        if (--Depth() == 0)
            fw::ClearExecutableFileOverride();
    }
    BuiltBundle(const BuiltBundle&) = delete;
    BuiltBundle& operator=(const BuiltBundle&) = delete;

private:
    static int& Depth()
    {
        static int depth = 0;
        return depth;
    }
};

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A window that owns one control of class C, placed at `bounds` over an opaque black background. `setUp`
// plays the owner's part before the control opens (pictures, hooks).
template <class C> class HostWindow : public fw::Window {
public:
    HostWindow(Bounds bounds, std::function<void(C&)> setUp)
        : m_bounds(bounds)
        , m_setUp(std::move(setUp))
    {
    }

    void Layout() override
    {
        SetWidth(200);
        SetHeight(120);
        SetBackColor(fw::RGB(0, 0, 0));
        SetHasBackColor(true);
    }
    void CreateControls() override
    {
        AddControl(control, "Control");
        control.SetBounds(m_bounds.left, m_bounds.top, m_bounds.width, m_bounds.height);
        if (m_setUp)
            m_setUp(control);
    }

    C control;

private:
    Bounds m_bounds;
    std::function<void(C&)> m_setUp;
};

// One control of class C in an open window on the headless backend, driven through the harness as a user
// would drive it.
template <class C> class Host {
public:
    explicit Host(Bounds bounds, std::function<void(C&)> setUp = nullptr)
    {
        bool started = harness.Start(app, [&] {
            auto owned = std::make_unique<HostWindow<C>>(bounds, std::move(setUp));
            window = owned.get();
            fw::WindowRegistry::Adopt(std::move(owned));
            fw::Internal(*window).OpenWindow();
        });
        EXPECT_TRUE(started);
    }

    C& Control() { return window->control; }
    fw::Target Target() { return fw::Target {window, &window->control}; }
    // The point of the last painted frame, relative to the control.
    fw::Color Pixel(int x, int y) { return harness.Pixel(Target(), x, y).value_or(fw::RGB(1, 2, 3, 255)); }

    BuiltBundle bundle;
    RecordingApp app;
    fw::Harness harness;
    HostWindow<C>* window = nullptr;
};

// Source-over compositing of `top` onto `bottom`, both with transparency in `a`, as cairo does it.
inline fw::Color Over(fw::Color bottom, fw::Color top)
{
    double at = top.Opacity();
    double ab = bottom.Opacity();
    double a = at + ab * (1 - at);
    auto channel = [&](int ct, int cb) {
        if (a <= 0)
            return 0;
        return static_cast<int>(std::lround((ct * at + cb * ab * (1 - at)) / a));
    };
    return fw::RGB(channel(top.r, bottom.r), channel(top.g, bottom.g), channel(top.b, bottom.b),
        static_cast<int>(std::lround(255 - a * 255)));
}

inline ::testing::AssertionResult Near(fw::Color actual, fw::Color expected, int tolerance = 2)
{
    auto off = [&](int x, int y) { return std::abs(x - y) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)
        || off(actual.a, expected.a))
        return ::testing::AssertionFailure()
            << fw::ToHexRGBA(actual) << " is not within " << tolerance << " of " << fw::ToHexRGBA(expected);
    return ::testing::AssertionSuccess();
}

// Whether two pictures of one size hold the same pixels; names the first difference.
inline ::testing::AssertionResult SamePixels(const fw::Picture& actual, const fw::Picture& expected)
{
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            if (!(actual.Pixel(x, y) == expected.Pixel(x, y)))
                return ::testing::AssertionFailure()
                    << "first difference at " << x << "," << y << ": " << fw::ToHexRGBA(actual.Pixel(x, y))
                    << " instead of " << fw::ToHexRGBA(expected.Pixel(x, y));
    return ::testing::AssertionSuccess();
}

} // namespace controls_test
