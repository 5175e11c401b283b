/*
 * Builds the platform-style message receivers behind window and control handles. A window handle
 * answers "contentView" itself and forwards other messages to the window. View receivers answer
 * superview, window, subviews and addSubview queries by reading the window's control list.
 * Receivers hold raw pointers, and DetachHandle clears them when the owner is destroyed. After
 * that, every message raises RuntimeException rather than touching freed memory.
 */
#include "framework/ui/NativeHandles.h"

#include "framework/core/Exceptions.h"
#include "framework/ui/Control.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

#include <memory>

namespace fw {

namespace {

// The receivers that hold raw pointers to a window or control, which DetachHandle can clear.
class Detachable : public NativeReceiver {
public:
    virtual void Detach() = 0;
};

class ViewArrayReceiver;

// A view: the content view of a window, the frame view around it, or a control's view.
class ViewReceiver final : public Detachable {
public:
    enum class Kind { Content, Frame, ControlView };

    // Content and frame views use the window pointer. A control's view passes nullptr for the
    // window and finds its window through the control on each message.
    ViewReceiver(Kind kind, Window* window, Control* control)
        : m_kind(kind)
        , m_window(window)
        , m_control(control)
    {
    }

    NativeObject Receive(const std::string& selector, const std::vector<NativeArg>& args) override;
    std::string Describe() const override
    {
        switch (m_kind) {
        case Kind::Content:
            return "contentView";
        case Kind::Frame:
            return "frameView";
        case Kind::ControlView:
            return m_control ? m_control->Name() : "view";
        }
        return "view";
    }
    // After this, LiveWindow throws on every message.
    void Detach() override
    {
        m_window = nullptr;
        m_control = nullptr;
    }
    Kind ViewKind() const { return m_kind; }
    Control* ControlOf() const { return m_control; }

private:
    // For a control's view the window is looked up afresh each time; a detached control, or one no
    // longer in a window, raises.
    Window& LiveWindow() const
    {
        if (m_kind == Kind::ControlView) {
            if (!m_control || !m_control->HasWindow())
                throw RuntimeException("message sent to the view of a destroyed control");
            return m_control->Window();
        }
        if (!m_window)
            throw RuntimeException("message sent to a view of a destroyed window");
        return *m_window;
    }

    Kind m_kind;
    Window* m_window;
    Control* m_control;
};

class ViewArrayReceiver final : public NativeReceiver {
public:
    // A snapshot of handles taken when the subviews message was answered; later changes to the
    // window do not alter it.
    explicit ViewArrayReceiver(std::vector<NativeObject> items)
        : m_items(std::move(items))
    {
    }
    NativeObject Receive(const std::string& selector, const std::vector<NativeArg>& args) override
    {
        if (selector == "count")
            return NativeObject::Number(static_cast<Integer>(m_items.size()));
        if (selector == "objectAtIndex:") {
            if (args.size() != 1 || args[0].ArgKind() != NativeArg::Kind::Number)
                throw RuntimeException("objectAtIndex: needs an index");
            Integer index = args[0].Number();
            // Example: with 3 items, indices 0 to 2 are answered and 3 or -1 raises
            // OutOfBoundsException.
            if (index < 0 || index >= static_cast<Integer>(m_items.size()))
                throw OutOfBoundsException("objectAtIndex: beyond the end of the array");
            return m_items[static_cast<size_t>(index)];
        }
        throw RuntimeException("unrecognized selector sent to an array: " + selector);
    }
    std::string Describe() const override { return "NSArray"; }

private:
    std::vector<NativeObject> m_items;
};

NativeObject ViewReceiver::Receive(const std::string& selector, const std::vector<NativeArg>& args)
{
    // The owner is resolved before the selector is examined, so any message to a destroyed owner
    // raises, including an unknown one.
    Window& window = LiveWindow();
    if (selector == "superview") {
        switch (m_kind) {
        case Kind::Content:
            // A new frame receiver is made on each call; the frame itself has no superview and
            // answers Nil.
            return NativeObject(std::make_shared<ViewReceiver>(Kind::Frame, &window, nullptr));
        case Kind::Frame:
            return {};
        case Kind::ControlView:
            // A nested control's superview is its parent's handle; a top-level control's superview
            // is the window's content view.
            if (m_control->Parent())
                return m_control->Parent()->Handle();
            return window.Handle().Send("contentView");
        }
    }
    if (selector == "window")
        return window.Handle();
    if (selector == "subviews") {
        std::vector<NativeObject> items;
        // The frame's subviews are the content view plus the title control, when the window has
        // one among its controls.
        if (m_kind == Kind::Frame) {
            items.push_back(window.Handle().Send("contentView"));
            for (Control* c : window.Controls())
                if (c == Internal(window).TitleControl())
                    items.push_back(c->Handle());
        } else {
            // For the content view the parent sought is nullptr, meaning top-level controls; the
            // title control is left out because it belongs to the frame.
            Control* parent = m_kind == Kind::ControlView ? m_control : nullptr;
            for (Control* c : window.Controls())
                if (c->Parent() == parent && c != Internal(window).TitleControl())
                    items.push_back(c->Handle());
        }
        return NativeObject(std::make_shared<ViewArrayReceiver>(std::move(items)));
    }
    if (selector == "addSubview:positioned:relativeTo:") {
        // The checks run in order: argument shape, then that the view belongs to a live control,
        // then that this receiver is the frame.
        if (args.size() != 3 || args[0].ArgKind() != NativeArg::Kind::Object)
            throw RuntimeException("addSubview:positioned:relativeTo: needs a view, an ordering and a view");
        auto* view = dynamic_cast<ViewReceiver*>(args[0].Object().Receiver());
        if (!view || view->ViewKind() != Kind::ControlView || !view->ControlOf())
            throw RuntimeException("addSubview:positioned:relativeTo: needs a control's view");
        if (m_kind != Kind::Frame)
            throw RuntimeException("only the frame view takes added subviews");
        Internal(window).NoteFrameViewSubview(view->ControlOf());
        return {};
    }
    throw RuntimeException("unrecognized selector sent to a view: " + selector);
}

class WindowReceiver final : public Detachable {
public:
    explicit WindowReceiver(Window& window)
        : m_window(&window)
    {
    }
    // Only "contentView" is answered here; every other selector goes to the window's own handler
    // and answers Nil.
    NativeObject Receive(const std::string& selector, const std::vector<NativeArg>& args) override
    {
        if (!m_window)
            throw RuntimeException("message sent to a destroyed window");
        if (selector == "contentView")
            return NativeObject(std::make_shared<ViewReceiver>(ViewReceiver::Kind::Content, m_window, nullptr));
        Internal(*m_window).ReceiveNativeMessage(selector, args);
        return {};
    }
    std::string Describe() const override { return "NSWindow"; }
    void Detach() override { m_window = nullptr; }

private:
    Window* m_window;
};

} // namespace

NativeObject MakeWindowHandle(Window& window)
{
    return NativeObject(std::make_shared<WindowReceiver>(window));
}

NativeObject MakeControlHandle(Control& control)
{
    return NativeObject(std::make_shared<ViewReceiver>(ViewReceiver::Kind::ControlView, nullptr, &control));
}

// Receivers that are not Detachable, and a handle with no receiver, are left as they are.
void DetachHandle(const NativeObject& handle)
{
    if (auto* d = dynamic_cast<Detachable*>(handle.Receiver()))
        d->Detach();
}

} // namespace fw
