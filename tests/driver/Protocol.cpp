/*
 * Implements the driver's printing, argument checks and table storage. Queries wrap their results
 * in Value and print them through PrintReal and OneLine. Commands check their argument counts with
 * WantArgs and read numbers with ParseInteger and ParseReal, all of which raise Error with a
 * readable message. Every registration helper writes into the one Tables object that GetTables
 * returns.
 */
#include "tests/driver/Protocol.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace driver {

std::string PrintReal(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[64];
    // Rounds to six decimals first and then trims, so 3.0 gives "3.000000", then "3." after the
    // zero trim, then "3"; 0.25 gives "0.25".
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text = buffer;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    // A tiny negative such as -0.0000001 prints as "-0.000000" and trims to "-0", which is folded
    // into "0".
    if (text == "-0")
        text = "0";
    return text;
}

void WantArgs(const Args& args, size_t least, size_t most, const char* usage)
{
    if (args.size() < least || args.size() > most)
        throw Error(std::string("usage: ") + usage);
}

std::string Joined(const std::vector<std::string>& items, const std::string& separator)
{
    // The "-" keeps an empty answer visible as one token on the printed line.
    if (items.empty())
        return "-";
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += separator;
        out += items[i];
    }
    return out;
}

std::string OneLine(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\\n";
            // A CR directly followed by LF counts as one break, so "a\r\nb" gives a\nb and not
            // a\n\nb.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            out += "\\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Value::Print() const
{
    struct Printer {
        std::string operator()(std::monostate) const { return "nil"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(fw::Integer i) const { return std::to_string(i); }
        std::string operator()(double d) const { return PrintReal(d); }
        std::string operator()(const std::string& s) const { return OneLine(s); }
    };
    return std::visit(Printer {}, m_value);
}

fw::Integer ParseInteger(const std::string& text, const char* what)
{
    if (text.empty())
        throw Error(std::string("missing ") + what);
    // strtoll only sets errno on overflow, so errno is cleared first to tell a real ERANGE from an
    // old one.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // Text with anything after the digits is refused: "12x" stops at 'x'. strtoll itself still
    // skips leading spaces and accepts a sign.
    if (*end != '\0' || errno == ERANGE)
        throw Error(std::string("bad ") + what + " " + text);
    return static_cast<fw::Integer>(value);
}

double ParseReal(const std::string& text, const char* what)
{
    if (text.empty())
        throw Error(std::string("missing ") + what);
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // Besides trailing text and overflow, "inf" and "nan" are refused here even though strtod
    // accepts them.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(value))
        throw Error(std::string("bad ") + what + " " + text);
    return value;
}

Tables& GetTables()
{
    // A function-local static is built on first use, so Rows objects in other files can add rows
    // during static initialisation, whatever order those files are initialised in.
    static Tables tables;
    return tables;
}

void AddCommand(const std::string& name, CommandFn fn)
{
    // A second command with the same name replaces the first one.
    GetTables().commands[name] = std::move(fn);
}

} // namespace driver
