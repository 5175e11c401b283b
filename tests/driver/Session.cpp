/*
 * Parses the driver's command-line options and runs the program one command line at a time. A
 * Session starts the program through ProgramRun and registers Step as the headless backend's pump,
 * so nested loops read the same input as Run does. Execute splits each line into words, finds the
 * command in the shared table and prints its answer, or one "error:" line when anything throws.
 * OpenWindow and FindTarget check names against the fixed window list before asking the harness.
 */
#include "tests/driver/Session.h"

#include "framework/core/EventLoop.h"
#include "framework/ui/Window.h"

#include <filesystem>
#include <iostream>
#include <sstream>

namespace driver {

namespace {

// The only names IsWindowName accepts; OpenWindow rejects any other name before asking the
// harness.
const char* const g_windowNames[] = {"Main", "WinAlert", "WinHelp", "WinAbout", "WinNews"};

// getline drops a trailing empty field, so it is added back: "1,2," gives {"1","2",""}, while
// empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

fw::ScreenArea ParseScreen(const std::string& text)
{
    std::vector<std::string> fields = Split(text, ',');
    // "1,2,3" yields three fields and is refused.
    if (fields.size() != 8)
        throw Error("--screen wants X,Y,W,H,AX,AY,AW,AH");
    int v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = static_cast<int>(ParseInteger(fields[static_cast<size_t>(i)], "screen value"));
    // Only width and height must be positive; the origin and the four A values may be zero or
    // negative.
    if (v[2] <= 0 || v[3] <= 0)
        throw Error("--screen wants a positive width and height");
    return fw::ScreenArea {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

} // namespace

ProgramOptions ParseOptions(const std::vector<std::string>& arguments)
{
    ProgramOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Advances i past the value it returns, so the loop does not read that value as an option;
        // throws when the option is the last argument.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw Error(option + " wants a value");
            return arguments[++i];
        };
        // Everything after "--" is copied unchanged into options.arguments, even words that look
        // like options.
        if (option == "--") {
            options.arguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
            break;
        } else if (option == "--config-home") {
            options.configHome = value();
        } else if (option == "--no-app-data") {
            options.noAppData = true;
        } else if (option == "--bundle") {
            // The program finds its bundle from its executable's absolute path.
            options.bundle = std::filesystem::absolute(value()).lexically_normal().string();
        } else if (option == "--screen") {
            // Each --screen appends one more area, in command-line order.
            options.screens.push_back(ParseScreen(value()));
        } else if (option == "--dark") {
            options.dark = true;
        } else if (option == "--lang") {
            options.language = value();
        } else if (option == "--wall") {
            options.wallStart = ParseReal(value(), "--wall");
        } else {
            throw Error("unknown option " + option);
        }
    }
    return options;
}

Session::Session(ProgramOptions options, std::istream& in, std::ostream& out)
    : m_run(std::move(options))
    , m_in(in)
    , m_out(out)
{
    // The lambda captures this, so the Session must outlive the pump; copying is deleted.
    Harness().Backend().SetPump([this] { return Step(); });
}

Session::~Session() = default;

bool Session::Start()
{
    try {
        // Any exception from start-up becomes false plus a message on stderr, so the driver can
        // still answer commands.
        return m_run.Start();
    } catch (const std::exception& error) {
        std::cerr << "driver: the program did not start: " << error.what() << '\n';
        return false;
    }
}

void Session::Run()
{
    while (Step()) { }
    // Quits only when the program has not already exited by itself.
    if (!Harness().Exited())
        Harness().Quit();
}

bool Session::Step()
{
    std::string line;
    if (!std::getline(m_in, line))
        return false;
    Execute(line);
    return true;
}

void Session::Print(const std::string& line)
{
    // Flushes after every answer so a tool reading the pipe sees it before sending the next line.
    m_out << line << '\n' << std::flush;
}

void Session::Execute(const std::string& line)
{
    Args words;
    std::istringstream stream(line);
    // Splits on any whitespace; a blank line yields no words and is ignored.
    for (std::string word; stream >> word;)
        words.push_back(word);
    if (words.empty())
        return;
    const std::string name = words.front();
    words.erase(words.begin());
    try {
        auto& commands = GetTables().commands;
        auto it = commands.find(name);
        if (it == commands.end())
            throw Error("unknown command " + name);
        // A command returning nullopt prints nothing.
        if (std::optional<std::string> answer = it->second(*this, words))
            Print(*answer);
    } catch (const std::exception& error) {
        // Every failure turns into a single "error:" line with the message passed through OneLine,
        // and the session keeps reading.
        Print(std::string("error: ") + OneLine(error.what()));
    }
}

bool Session::IsWindowName(const std::string& name)
{
    for (const char* known : g_windowNames)
        if (name == known)
            return true;
    return false;
}

fw::Window& Session::OpenWindow(const std::string& name)
{
    if (!IsWindowName(name))
        throw Error("unknown window " + name);
    fw::Window* window = Harness().FindWindow(name);
    if (!window)
        throw Error("no open window " + name);
    return *window;
}

fw::Target Session::FindTarget(const std::string& name)
{
    const size_t dot = name.find('.');
    const std::string windowName = name.substr(0, dot);
    // Called only for its check, so an unknown or closed window throws before Find; "Main.Start"
    // checks "Main".
    OpenWindow(windowName);
    fw::Target target = Harness().Find(name);
    // A dotted name must resolve to a control, not merely to its window.
    if (!target || (dot != std::string::npos && !target.control))
        throw Error("no control " + name.substr(dot + 1) + " in " + windowName);
    return target;
}

} // namespace driver
