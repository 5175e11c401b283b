#pragma once

#include "framework/core/Ref.h"

namespace fw {

// One screen, as the window system reports it when asked.
class ScreenInfo {
public:
    ScreenInfo(int left, int top, int width, int height, int availableLeft, int availableTop, int availableWidth,
        int availableHeight);

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The area left for windows: without panels, menu bar and dock.
    int AvailableLeft() const { return m_availableLeft; }
    int AvailableTop() const { return m_availableTop; }
    int AvailableWidth() const { return m_availableWidth; }
    int AvailableHeight() const { return m_availableHeight; }

private:
    int m_left, m_top, m_width, m_height;
    int m_availableLeft, m_availableTop, m_availableWidth, m_availableHeight;
};

int ScreenCount();
// Screen 0 is the main screen; an index outside 0 to ScreenCount() - 1 gives Nil.
Ref<ScreenInfo> Screen(int index);

// Whether the desktop shows the dark appearance now.
bool IsDarkMode();
// The backend reports a change of appearance: the application's AppearanceChanged, then each open window's,
// and a repaint of every window (whose painting asks IsDarkMode afresh).
void NotifyAppearanceChanged();

} // namespace fw
