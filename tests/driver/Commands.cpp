// The commands and queries of the protocol that rest on the window framework and the headless harness.

#include "framework/core/Timer.h"
#include "framework/ui/MenuItem.h"
#include "framework/ui/Window.h"
#include "tests/driver/Session.h"

namespace driver {

namespace {

int Coordinate(const std::string& text)
{
    // The range is checked before the narrowing to int, so no value that passes can be truncated
    // by the cast.
    const fw::Integer value = ParseInteger(text, "coordinate");
    constexpr fw::Integer limit = fw::Target::kMaxCoordinate;
    if (value < -limit || value > limit)
        throw Error("coordinate " + text + " out of range -" + std::to_string(limit) + ".." + std::to_string(limit));
    return static_cast<int>(value);
}

// TARGET X Y, the first three arguments of the pointer commands.
struct Point {
    // Resolved by Session::FindTarget from the first argument.
    fw::Target target;
    int x;
    int y;
};

Point PointArgs(Session& session, const Args& args)
{
    // A braced initialiser evaluates left to right, so an unknown target is reported before a bad
    // coordinate.
    return Point {session.FindTarget(args[0]), Coordinate(args[1]), Coordinate(args[2])};
}

using PointerAction = void (fw::Harness::*)(const fw::Target&, int, int);

CommandFn PointerCommand(PointerAction action, const char* usage)
{
    // The member pointer and usage text are captured by value, so one lambda serves move, press,
    // drag, release, click and rclick alike.
    return [action, usage](Session& session, const Args& args) -> std::optional<std::string> {
        // Exactly TARGET X Y; extra trailing words are refused.
        WantArgs(args, 3, 3, usage);
        Point p = PointArgs(session, args);
        (session.Harness().*action)(p.target, p.x, p.y);
        return std::nullopt;
    };
}

CommandFn WindowCommand(void (fw::Harness::*action)(fw::Window&), const char* usage)
{
    return [action, usage](Session& session, const Args& args) -> std::optional<std::string> {
        // The single argument is a window name, resolved through Session::OpenWindow before the
        // harness call.
        WantArgs(args, 1, 1, usage);
        (session.Harness().*action)(session.OpenWindow(args[0]));
        return std::nullopt;
    };
}

// Optional trailing flags ("precise", "shift", "ctrl"), each at most once, in any order.
std::vector<std::string> Flags(const Args& args, size_t from, std::initializer_list<const char*> allowed)
{
    std::vector<std::string> seen;
    // Every argument from index `from` onward must be one of `allowed`, or the whole command
    // fails; the words are returned in the order they were given.
    for (size_t i = from; i < args.size(); ++i) {
        bool known = false;
        for (const char* flag : allowed)
            known = known || args[i] == flag;
        if (!known)
            throw Error("unknown flag " + args[i]);
        seen.push_back(args[i]);
    }
    return seen;
}

bool Has(const std::vector<std::string>& flags, const char* flag)
{
    for (const std::string& f : flags)
        if (f == flag)
            return true;
    return false;
}

// A second argument is parsed as the menu item's index. Without one, -1 is passed to the harness.
int MenuIndex(const Args& args)
{
    return args.size() > 1 ? static_cast<int>(ParseInteger(args[1], "menu index")) : -1;
}

Value WindowProperty(fw::Window& window, const std::string& className, const std::string& property)
{
    const auto& tables = GetTables().windowProperties;
    // The class's own table is searched first and the "" table second, so a class row hides a
    // common row of the same name. For "Main.Width", Main has no Width row, so the Window row
    // answers.
    for (const std::string& key : {className, std::string()}) {
        auto table = tables.find(key);
        if (table == tables.end())
            continue;
        auto row = table->second.find(property);
        if (row != table->second.end())
            return row->second(window);
    }
    throw Error("no property " + property + " of " + className);
}

Value ControlProperty(fw::Control& control, const std::string& property)
{
    const Tables& tables = GetTables();
    // Tables are tried in registration order, and only those whose class the control belongs to;
    // the first one holding the property answers. The common rows are tried only after all of
    // them.
    for (const auto& table : tables.controlProperties) {
        if (!table.accepts(control))
            continue;
        auto row = table.rows.find(property);
        if (row != table.rows.end())
            return row->second(control);
    }
    auto row = tables.commonControlProperties.find(property);
    if (row != tables.commonControlProperties.end())
        return row->second(control);
    throw Error("no property " + property + " of control " + control.Name());
}

Value TimerProperty(fw::Timer& timer, const std::string& name, const std::string& property)
{
    const auto& rows = GetTables().timerProperties;
    auto row = rows.find(property);
    if (row == rows.end())
        throw Error("no property " + property + " of timer " + name);
    return row->second(timer);
}

std::optional<std::string> Get(Session& session, const Args& args)
{
    WantArgs(args, 1, 1, "get WINDOW.PROPERTY | WINDOW.CONTROL.PROPERTY | App.PROPERTY");
    const std::string& path = args[0];
    // Only the first dot splits owner from the rest, and "Main", ".Width" and "Main." are refused
    // as bad paths.
    const size_t first = path.find('.');
    if (first == std::string::npos || first == 0 || first + 1 == path.size())
        throw Error("bad property path " + path);
    const std::string owner = path.substr(0, first);
    const std::string rest = path.substr(first + 1);

    // "App" is matched before any window lookup, so it never goes through OpenWindow.
    if (owner == "App") {
        const auto& rows = GetTables().appProperties;
        auto row = rows.find(rest);
        if (row == rows.end())
            throw Error("no property " + rest + " of App");
        return row->second().Print();
    }

    fw::Window& window = session.OpenWindow(owner);
    // "Main.Width" has no second dot and goes to the window. "Main.Start.Text" names control
    // "Start" and property "Text"; any further dots stay inside the property name.
    const size_t second = rest.find('.');
    if (second == std::string::npos)
        return WindowProperty(window, owner, rest).Print();

    const std::string controlName = rest.substr(0, second);
    const std::string property = rest.substr(second + 1);
    // Controls are searched before timers, so when a control and a timer share a name, the control
    // answers.
    if (fw::Control* control = window.Control(controlName))
        return ControlProperty(*control, property).Print();
    if (fw::Timer* timer = window.FindTimer(controlName))
        return TimerProperty(*timer, controlName, property).Print();
    throw Error("no control " + controlName + " in " + owner);
}

// Runs during static initialisation, before main, so every command below is in the table before
// the first line is read.
const Rows rows([] {
    AddCommand("wait", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 1, 1, "wait MS");
        fw::Integer ms = ParseInteger(args[0], "milliseconds");
        // Zero is allowed and advances the harness clock by nothing.
        if (ms < 0)
            throw Error("wait wants a duration of 0 or more");
        session.Harness().Advance(ms);
        return std::nullopt;
    });
    AddCommand("jump-wall", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 1, 1, "jump-wall S");
        // The seconds must be a finite real; ParseReal refuses inf and nan.
        session.Harness().JumpWall(ParseReal(args[0], "seconds"));
        return std::nullopt;
    });
    AddCommand("step-wall", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 1, 1, "step-wall S");
        session.Harness().StepWall(ParseReal(args[0], "seconds"));
        return std::nullopt;
    });

    AddCommand("move", PointerCommand(&fw::Harness::Move, "move TARGET X Y"));
    AddCommand("press", PointerCommand(&fw::Harness::Press, "press TARGET X Y"));
    AddCommand("drag", PointerCommand(&fw::Harness::Drag, "drag TARGET X Y"));
    AddCommand("release", PointerCommand(&fw::Harness::Release, "release TARGET X Y"));
    AddCommand("click", PointerCommand(&fw::Harness::Click, "click TARGET X Y"));
    AddCommand("rclick", PointerCommand(&fw::Harness::RightClick, "rclick TARGET X Y"));
    AddCommand("wheel", [](Session& session, const Args& args) -> std::optional<std::string> {
        const char* usage = "wheel TARGET X Y DY [precise] [shift]";
        // Four fixed arguments plus up to two flags, so at most six words in all.
        WantArgs(args, 4, 6, usage);
        Point p = PointArgs(session, args);
        // The delta is narrowed to int without a range check of its own.
        int deltaY = static_cast<int>(ParseInteger(args[3], "wheel delta"));
        std::vector<std::string> flags = Flags(args, 4, {"precise", "shift"});
        fw::WheelOptions options;
        options.precise = Has(flags, "precise");
        options.shift = Has(flags, "shift");
        session.Harness().Wheel(p.target, p.x, p.y, deltaY, options);
        return std::nullopt;
    });

    AddCommand("key", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 1, 3, "key K [ctrl] [shift]");
        const std::string& key = args[0];
        static const char* const names[] = {"Return", "Enter", "Escape", "Space", "Clear"};
        // A single character by fw::Len, or one of the named keys above; anything else fails
        // before the harness is touched.
        bool known = fw::Len(key) == 1;
        for (const char* name : names)
            known = known || key == name;
        if (!known)
            throw Error("unknown key " + key);
        std::vector<std::string> flags = Flags(args, 1, {"ctrl", "shift"});
        fw::Modifiers modifiers;
        // The "ctrl" word sets the command modifier.
        modifiers.command = Has(flags, "ctrl");
        modifiers.shift = Has(flags, "shift");
        // The harness reports false when no window is active to take the key.
        if (!session.Harness().Key(key, modifiers))
            throw Error("no active window for key " + key);
        return std::nullopt;
    });

    AddCommand("menu", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 1, 2, "menu NAME [INDEX]");
        if (!session.Harness().ChooseMenu(args[0], MenuIndex(args)))
            throw Error("no menu item " + args[0]);
        return std::nullopt;
    });
    AddCommand("popup-answer", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 1, 1, "popup-answer N | none");
        // "none" dismisses the next pop-up; otherwise the number is a position of 0 or more in the
        // next pop-up.
        if (args[0] == "none") {
            session.Harness().DismissNextPopUp();
        } else {
            fw::Integer position = ParseInteger(args[0], "popup position");
            if (position < 0)
                throw Error("popup position must be 0 or more");
            session.Harness().AnswerNextPopUp(static_cast<int>(position));
        }
        return std::nullopt;
    });

    AddCommand("activate", WindowCommand(&fw::Harness::Activate, "activate WINDOW"));
    AddCommand("deactivate", WindowCommand(&fw::Harness::Deactivate, "deactivate WINDOW"));
    AddCommand("close", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 1, 1, "close WINDOW");
        // The window is opened before the close-button check, so an unknown name fails first with
        // the session's own error.
        fw::Window& window = session.OpenWindow(args[0]);
        // The band has no close button for the user to press.
        if (!window.CloseButton())
            throw Error(args[0] + " has no close button");
        session.Harness().Close(window);
        return std::nullopt;
    });
    AddCommand("appearance", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 1, 1, "appearance dark | light");
        if (args[0] != "dark" && args[0] != "light")
            throw Error("appearance is dark or light");
        // "dark" gives true and "light" gives false; any other word was refused just above.
        session.Harness().SetAppearance(args[0] == "dark");
        return std::nullopt;
    });

    AddCommand("get", Get);
    AddCommand("exists", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 1, 1, "exists WINDOW");
        // The name is checked against the session's known window names first, so a misspelt name
        // is an error rather than a quiet false.
        if (!Session::IsWindowName(args[0]))
            throw Error("unknown window " + args[0]);
        return Value(session.Harness().FindWindow(args[0]) != nullptr).Print();
    });
    AddCommand("active", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 0, 0, "active");
        std::string name = session.Harness().ActiveWindowName();
        // The harness gives an empty name when no window is active; it prints as "none".
        return name.empty() ? "none" : name;
    });
    AddCommand("menu-state", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 1, 2, "menu-state NAME [INDEX]");
        fw::Ref<fw::MenuItem> item = session.Harness().MenuState(args[0], MenuIndex(args));
        if (item.IsNil())
            throw Error("no menu item " + args[0]);
        // Prints one line, for example "enabled=true checked=false text=Start", with the item text
        // flattened by OneLine.
        return "enabled=" + Value(item->Enabled()).Print() + " checked=" + Value(item->Checked()).Print()
            + " text=" + OneLine(item->Text());
    });
    AddCommand("native", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 1, 1, "native WINDOW");
        // Prints the harness's native messages for the window, space-separated, or "-" when there
        // are none.
        return Joined(session.Harness().NativeMessages(session.OpenWindow(args[0])), " ");
    });
    AddCommand("pixel", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 3, 3, "pixel TARGET X Y");
        Point p = PointArgs(session, args);
        std::optional<fw::Color> colour = session.Harness().Pixel(p.target, p.x, p.y);
        // The harness answers with no colour when nothing was painted at that point; that is an
        // error, not a nil answer.
        if (!colour)
            throw Error("no painted pixel at " + args[1] + "," + args[2] + " of " + args[0]);
        return fw::ToHexRGBA(*colour);
    });
    AddCommand("texts", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 1, 1, "texts TARGET");
        std::vector<std::string> texts = session.Harness().Texts(session.FindTarget(args[0]));
        // Each text is flattened first, so a multi-line text cannot break the "|" separated
        // answer.
        for (std::string& text : texts)
            text = OneLine(text);
        return Joined(texts, "|");
    });
    AddCommand("snapshot", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 2, 2, "snapshot TARGET FILE");
        // A false from the harness means the file could not be written.
        if (!session.Harness().Snapshot(session.FindTarget(args[0]), args[1]))
            throw Error("cannot write " + args[1]);
        return "ok";
    });
    AddCommand("exited", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 0, 0, "exited");
        // Prints true or false.
        return Value(session.Harness().Exited()).Print();
    });
});

} // namespace

} // namespace driver
