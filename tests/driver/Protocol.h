#pragma once

#include "framework/core/Ref.h"
#include "framework/core/Text.h"
#include "framework/gfx/Color.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace fw {
class Control;
class Timer;
class Window;
} // namespace fw

// The scenario driver's vocabulary: the values that queries print, and the tables that map command names
// and property names to code. The driver is extended by adding rows to these tables (see the registration
// helpers at the end), never by editing its dispatch.
namespace driver {

class Session;

// A line that cannot be carried out. The driver prints "error: " and the message, and goes on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a query prints: Nil, a Boolean, an integer, a real number or a text.
class Value {
public:
    Value() = default; // Nil
    Value(std::nullptr_t) { }
    Value(bool b)
        : m_value(b)
    {
    }
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) Value(I i)
        : m_value(static_cast<fw::Integer>(i))
    {
    }
    Value(double d)
        : m_value(d)
    {
    }
    Value(float d)
        : m_value(static_cast<double>(d))
    {
    }
    Value(std::string s)
        : m_value(std::move(s))
    {
    }
    Value(const char* s)
        : m_value(std::string(s))
    {
    }
    // Colours print like the pixel query: "#RRGGBBAA" with AA the opacity.
    Value(fw::Color c)
        : m_value(fw::ToHexRGBA(c))
    {
    }
    // An object reference prints "nil" when Nil; otherwise the row gives what to print.
    template <class T> Value(const fw::Ref<T>& ref)
    {
        if (!ref.IsNil())
            m_value = std::string("object");
    }

    // Booleans as true/false, integers in decimal, reals with up to six decimals and no trailing zeros,
    // texts as they are with line breaks written \n, Nil as nil.
    std::string Print() const;

private:
    std::variant<std::monostate, bool, fw::Integer, double, std::string> m_value;
};

// A real number with up to six decimals and no trailing zeros ("1800000000.25", "3", "-0.5").
std::string PrintReal(double value);
// A text on one line: every line break (CR LF, CR or LF) becomes the two characters \n.
std::string OneLine(const std::string& text);

// Strict parsing of command arguments; each raises Error with a message naming the argument.
fw::Integer ParseInteger(const std::string& text, const char* what);
double ParseReal(const std::string& text, const char* what);

using Args = std::vector<std::string>;

// Raises Error with the usage line unless the command got between `least` and `most` arguments.
void WantArgs(const Args& args, size_t least, size_t most, const char* usage);
inline void WantArgs(const Args& args, size_t count, const char* usage)
{
    WantArgs(args, count, count, usage);
}
// Items joined by the separator, or "-" when there are none.
std::string Joined(const std::vector<std::string>& items, const std::string& separator);
// A command's code: acts, or answers with the one line it prints.
using CommandFn = std::function<std::optional<std::string>(Session& session, const Args& args)>;

using WindowGetter = std::function<Value(fw::Window&)>;
using ControlGetter = std::function<Value(fw::Control&)>;
using TimerGetter = std::function<Value(fw::Timer&)>;
using AppGetter = std::function<Value()>;

// The tables, filled by the rows of every driver source before main runs.
struct Tables {
    std::map<std::string, CommandFn> commands;
    // Window properties by class name; the class name "" holds the rows every window has.
    std::map<std::string, std::map<std::string, WindowGetter>> windowProperties;
    // Control properties by control class: a table whose class the control is of and that has the property
    // answers, so a subclass's table must not give a base class's property name another meaning; the rows
    // every control has come last.
    struct ControlTable {
        std::function<bool(fw::Control&)> accepts;
        std::map<std::string, ControlGetter> rows;
    };
    std::vector<ControlTable> controlProperties;
    std::map<std::string, ControlGetter> commonControlProperties;
    std::map<std::string, TimerGetter> timerProperties;
    std::map<std::string, AppGetter> appProperties;
};
Tables& GetTables();

// ---- Registration helpers ----
//
// A source file of the driver adds its rows in a Rows object at namespace scope; the tables are filled
// before main runs, so a new window, control class or command needs a new file (or a new row) and no edit
// anywhere else:
//
//     const driver::Rows rows([] {
//         driver::WindowProperties<WinHelp>("WinHelp").Add("SomeFlag", &WinHelp::SomeFlag);
//         driver::ControlProperties<ZROption>().Add("IsON", &ZROption::IsON);
//         driver::AddCommand("count", [](driver::Session& s, const driver::Args& a) -> std::optional<std::string> {
//             return driver::Value(42).Print();
//         });
//     });
//
// A row is a pointer to a data member, a pointer to a member function without arguments, or a callable
// taking the object; its result becomes a Value. A command raises Error for a line it cannot carry out.

struct Rows {
    explicit Rows(void (*addRows)()) { addRows(); }
};

void AddCommand(const std::string& name, CommandFn fn);

template <class W> class WindowProperties {
public:
    // className "" gives rows every window has (W is then fw::Window).
    explicit WindowProperties(std::string className)
        : m_class(std::move(className))
    {
    }
    template <class Getter> WindowProperties& Add(const std::string& name, Getter getter)
    {
        GetTables().windowProperties[m_class][name]
            = [getter](fw::Window& w) { return Value(std::invoke(getter, dynamic_cast<W&>(w))); };
        return *this;
    }

private:
    std::string m_class;
};

// The rows of one control class (ZRButtonSS, ZROption, GraphicLabel, Canvas ...).
template <class C> class ControlProperties {
public:
    ControlProperties()
    {
        auto& tables = GetTables().controlProperties;
        tables.push_back({[](fw::Control& c) { return dynamic_cast<C*>(&c) != nullptr; }, {}});
        m_index = tables.size() - 1;
    }
    template <class Getter> ControlProperties& Add(const std::string& name, Getter getter)
    {
        GetTables().controlProperties[m_index].rows[name]
            = [getter](fw::Control& c) -> Value { return Value(std::invoke(getter, dynamic_cast<C&>(c))); };
        return *this;
    }

private:
    size_t m_index;
};

// The rows every control of class C has, consulted after the class tables (C is the common base).
template <class C> class CommonControlProperties {
public:
    template <class Getter> CommonControlProperties& Add(const std::string& name, Getter getter)
    {
        GetTables().commonControlProperties[name] = [getter, name](fw::Control& c) -> Value {
            auto* control = dynamic_cast<C*>(&c);
            if (!control)
                throw Error("no property " + name + " on this control");
            return Value(std::invoke(getter, *control));
        };
        return *this;
    }
};

class TimerProperties {
public:
    template <class Getter> TimerProperties& Add(const std::string& name, Getter getter)
    {
        GetTables().timerProperties[name] = [getter](fw::Timer& t) { return Value(std::invoke(getter, t)); };
        return *this;
    }
};

class AppProperties {
public:
    template <class Getter> AppProperties& Add(const std::string& name, Getter getter)
    {
        GetTables().appProperties[name] = [getter]() { return Value(getter()); };
        return *this;
    }
};

} // namespace driver
