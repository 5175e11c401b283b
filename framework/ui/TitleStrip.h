#pragma once

namespace fw {

class Control;
class Graphics;
class Window;

// A window's chrome: how the desktop frames it, and the title strip the framework draws above the content
// when the program has placed a control in the frame view (the strip's canvas). The strip is a dark band
// with a close and a minimise button, each shown when both the style mask and the window's layout allow it.
class TitleStrip {
public:
    enum class Button { None, Close, Minimize };

    explicit TitleStrip(Window& window);

    // The strip's height above the content, 0 when the window has none.
    int Height() const;
    // The control placed in the frame view, or nullptr.
    fw::Control* Control() const { return m_control; }
    void SetControl(fw::Control* control);
    void Forget(const fw::Control* control);

    // Tells the platform window how to frame the window and which of its buttons work.
    void UpdateDecoration();
    // The strip's band and buttons, into the whole frame (strip rows first).
    void PaintBand(Graphics& root, int width) const;
    void PaintButtons(Graphics& root) const;
    // The button at a window point (strip points have a negative y).
    Button ButtonAt(int x, int y) const;

private:
    bool Closable() const;
    bool Minimizable() const;

    Window& m_window;
    fw::Control* m_control = nullptr;
};

} // namespace fw
