#pragma once

#include "framework/core/Ref.h"
#include "framework/core/Timer.h"
#include "framework/gfx/Picture.h"
#include "framework/gfx/TextStyle.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Label.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/Window.h"

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace fw {

// A window's controls as one table: a row per control (or timer) with its name, parent, place, locks, text
// style, values and the window's handlers of its events. AddControls makes the controls from the rows, in
// row order, so a window's CreateControls reads like its layout table.

// The window edges a control keeps its distance to when the window's width changes; every control keeps
// its distance to the top edge and none to the bottom edge.
enum class Locks { Left, Right, LeftAndRight };

// A control's place in window coordinates.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The layout values a row may give; a row leaves the others at the framework's defaults. Period and Mode
// are a timer's; Backdrop a canvas's (the picture is asked for when the row is applied); Text a label's;
// HelpTag any control's tooltip.
struct ControlValues {
    int period = 0;
    int mode = 0;
    bool enabled = true;
    bool visible = true;
    Ref<Picture> (*backdrop)() = nullptr;
    std::string text {};
    std::string helpTag {};
};

// What a row makes: a timer of the window or a control.
using RowObject = std::variant<Timer*, RectControl*>;

namespace detail {

// The row's object as the class that declares an event or a value. A mismatch between a row's control and
// the class its binder names is a bug in the table and raises std::bad_cast when the window opens.
template <class C> C& RowObjectAs(const RowObject& object)
{
    if constexpr (std::is_base_of_v<Timer, C>)
        return dynamic_cast<C&>(*std::get<Timer*>(object));
    else
        return dynamic_cast<C&>(*std::get<RectControl*>(object));
}

} // namespace detail

// Hooks one event of a row's object, or sets one of its values, once the object exists and is placed.
template <class W> using RowBinder = std::function<void(W& window, const RowObject& object)>;

// Binds an event (a std::function member of the control's class, the framework's or a custom control's
// own) to the window's handler. A handler takes the event's arguments, or the sender first and then the
// event's arguments; the sender is the row's object as the handler's first parameter type.
template <class W, class C, class R, class... EventArgs, class... HandlerArgs>
RowBinder<W> On(std::function<R(EventArgs...)> C::*event, R (W::*handler)(HandlerArgs...))
{
    static_assert(sizeof...(HandlerArgs) == sizeof...(EventArgs) || sizeof...(HandlerArgs) == sizeof...(EventArgs) + 1,
        "a handler takes the event's arguments, with or without the sender before them");
    return [event, handler](W& window, const RowObject& object) {
        C& source = detail::RowObjectAs<C>(object);
        if constexpr (sizeof...(HandlerArgs) == sizeof...(EventArgs)) {
            source.*event = [&window, handler](EventArgs... args) -> R { return (window.*handler)(args...); };
        } else {
            using Sender = std::remove_reference_t<std::tuple_element_t<0, std::tuple<HandlerArgs...>>>;
            Sender& sender = detail::RowObjectAs<Sender>(object);
            source.*event
                = [&window, &sender, handler](EventArgs... args) -> R { return (window.*handler)(sender, args...); };
        }
    };
}

// Sets a value of the control's class that the framework does not know (a custom control's own). A value
// given as a function without arguments is called when the row is applied, so pictures load in row order.
template <class C, class T, class V> auto Set(T C::*member, V value)
{
    return [member, value](auto& /*window*/, const RowObject& object) {
        C& target = detail::RowObjectAs<C>(object);
        if constexpr (std::is_invocable_v<V>)
            target.*member = value();
        else
            target.*member = value;
    };
}

template <class W> struct ControlRow {
    const char* name;
    RowObject object;
    Control* parent = nullptr;
    Bounds bounds {};
    Locks locks = Locks::Left;
    TextStyle style {};
    ControlValues values {};
    std::vector<RowBinder<W>> binders {};
};

// Adds, places and sets up the object of one row, before its binders run: a timer takes its period and
// mode; a control its place, locks, enabled and visible state; a canvas is transparent and takes the
// backdrop; a label takes the text and the style.
void ApplyRow(Window& window, const char* name, const RowObject& object, Control* parent, const Bounds& bounds,
    Locks locks, const TextStyle& style, const ControlValues& values);

// Makes the window's controls from its table, row by row.
template <class W, size_t N> void AddControls(W& window, const ControlRow<W> (&rows)[N])
{
    for (const ControlRow<W>& row : rows) {
        ApplyRow(window, row.name, row.object, row.parent, row.bounds, row.locks, row.style, row.values);
        for (const RowBinder<W>& bind : row.binders)
            bind(window, row.object);
    }
}

} // namespace fw
