#pragma once

#include "framework/backend/headless/Harness.h"
#include "framework/backend/headless/HeadlessMedia.h"
#include "framework/core/Text.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"
#include "framework/ui/Input.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "tests/support/ProgramRun.h"
#include "timer/Main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A bundle of the test's own: the built bundle's files, linked, with changes the test makes. Removed at the
// end.
class TempBundle {
public:
    TempBundle()
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "ostrel-bundle-XXXXXX").string();
        m_root = mkdtemp(pattern.data());
        const fs::path built = OSTREL_TEST_BUNDLE;
        fs::copy(built / "Info.plist", m_root / "Info.plist");
        fs::create_directories(m_root / "bin");
        fs::create_directories(m_root / "Resources");
        for (const auto& entry : fs::directory_iterator(built / "Resources")) {
            if (entry.is_directory())
                fs::copy(entry.path(), m_root / "Resources" / entry.path().filename(), fs::copy_options::recursive);
            else
                fs::create_symlink(entry.path(), m_root / "Resources" / entry.path().filename());
        }
    }
    ~TempBundle() { std::filesystem::remove_all(m_root); }
    TempBundle(const TempBundle&) = delete;
    TempBundle& operator=(const TempBundle&) = delete;

    std::string Root() const { return m_root.string(); }
    // A path below Resources.
    std::filesystem::path Resource(const std::string& name) const { return m_root / "Resources" / name; }
    void Write(const std::string& resource, const std::string& text) const
    {
        std::ofstream(Resource(resource)) << text;
    }

private:
    std::filesystem::path m_root;
};

// The real program on the headless backend, started with the options a test chooses, and the quick-help
// window, the about box and the news window opened the way the user opens them.
class WindowsScenario : public ::testing::Test {
protected:
    void Start(ProgramOptions options = {})
    {
        // One run at a time: a run installs the backend for the process and uninstalls it at its end.
        m_run.reset();
        m_run = std::make_unique<ProgramRun>(std::move(options));
        harness = &m_run->Harness();
        ASSERT_TRUE(m_run->Start());
        main = fw::WindowRegistry::Find<Main>();
        ASSERT_NE(nullptr, main);
        harness->Activate(*main);
        harness->Advance(100);
        fw::HeadlessMedia::Instance().TakeOpenedUrls();
    }

    static ProgramOptions Dark()
    {
        ProgramOptions options;
        options.dark = true;
        return options;
    }

    // The Help menu's item for each window. The about box is modal: with no script feeding its loop, the
    // loop returns at once and the box stays open for the test.
    fw::Window* OpenFromMenu(const std::string& window)
    {
        const std::string item = window == "WinHelp" ? "HelpUserGuide"
            : window == "WinAbout"                   ? "HelpAbout"
                                                     : "HelpChronova";
        EXPECT_TRUE(harness->ChooseMenu(item));
        return harness->FindWindow(window);
    }

    fw::Target Find(const std::string& name) const { return harness->Find(name); }

    // The web addresses opened since the last call.
    std::vector<std::string> Urls() { return fw::HeadlessMedia::Instance().TakeOpenedUrls(); }

    // A key to the window, with the Command key as the event reports it and as it is held right now: the
    // about box and the quick-help window test the second, the news window the first.
    void KeyTo(fw::Window& window, const std::string& text, bool commandInEvent, bool commandNow)
    {
        fw::KeyEvent event;
        event.text = text;
        event.modifiers.command = commandInEvent;
        event.modifiers.shift = text != fw::Lowercase(text);
        harness->Backend().SetAsyncModifiers({commandNow, event.modifiers.shift});
        fw::Internal(window).HandleKey(event);
        harness->Backend().SetAsyncModifiers({});
        harness->Backend().AfterInput();
    }

    // How many pixels of a canvas's last frame, in its rows firstRow to lastRow (all by default), differ by
    // more than rounding from the picture drawn whole over the background colour at the canvas's size. A Nil
    // picture stands for a canvas that draws nothing.
    int PixelsUnlike(const std::string& canvas, const fw::Ref<fw::Picture>& picture, fw::Color background,
        int firstRow = 0, int lastRow = -1) const
    {
        fw::Target target = Find(canvas);
        EXPECT_TRUE(target.control) << canvas;
        if (!target.control)
            return -1;
        const int w = target.control->Width();
        const int h = target.control->Height();
        fw::Picture expected(w, h);
        expected.Graphics().SetForeColor(background);
        expected.Graphics().FillRect(0, 0, w, h);
        if (picture)
            expected.Graphics().DrawPicture(picture, 0, 0, w, h, 0, 0, picture->Width(), picture->Height());
        int unlike = 0;
        for (int y = firstRow; y <= (lastRow < 0 ? h - 1 : lastRow); ++y) {
            for (int x = 0; x < w; ++x) {
                auto seen = harness->Pixel(target, x, y);
                fw::Color want = expected.Pixel(x, y);
                if (!seen || std::abs(seen->r - want.r) > 2 || std::abs(seen->g - want.g) > 2
                    || std::abs(seen->b - want.b) > 2)
                    ++unlike;
            }
        }
        return unlike;
    }

    // Whether the target's last frame holds a pixel within 12 of the colour in each component: the core of
    // text drawn in that colour, whatever the antialiasing did to its edges.
    bool ShowsColour(const std::string& target, fw::Color colour) const
    {
        fw::Target t = Find(target);
        EXPECT_TRUE(t.control) << target;
        for (int y = 0; t.control && y < t.control->Height(); ++y) {
            for (int x = 0; x < t.control->Width(); ++x) {
                auto seen = harness->Pixel(t, x, y);
                if (seen && std::abs(seen->r - colour.r) < 12 && std::abs(seen->g - colour.g) < 12
                    && std::abs(seen->b - colour.b) < 12)
                    return true;
            }
        }
        return false;
    }

    // Every control of the window takes what lands on its centre, but those that a later control covers
    // there: hit-testing and painting agree on the table's order.
    void ExpectFoundAtTheirCentres(const std::string& window, const std::vector<std::string>& names) const
    {
        const std::string prefix = window + ".";
        for (const std::string& name : names) {
            fw::RectControl* hit = harness->ControlAtCentreOf(prefix + name);
            ASSERT_NE(nullptr, hit) << name;
            EXPECT_EQ(name, hit->Name());
        }
    }

    std::string PixelAt(const std::string& target, int x, int y) const
    {
        auto c = harness->Pixel(Find(target), x, y);
        return c ? fw::ToHexRGBA(*c) : "none";
    }

    std::unique_ptr<ProgramRun> m_run;
    fw::Harness* harness = nullptr;
    Main* main = nullptr;
};

inline constexpr fw::Color White = fw::RGB(255, 255, 255);
inline constexpr fw::Color DarkGrey = fw::RGB(32, 32, 32);
