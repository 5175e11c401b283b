/*
 * Implements the character-counted text functions by mapping character positions to byte offsets
 * with two helpers that agree on where a character starts. The number functions handle NaN,
 * infinity and overflow explicitly. Lowercase and Chr rely on GLib for UTF-8 case mapping and
 * encoding.
 */
#include "framework/core/Text.h"

#include <glib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace fw {

namespace {

bool IsContinuation(unsigned char c)
{
    // Continuation bytes have the bit pattern 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

// Byte offset of character `index` (from 0); the text's size when the index lies past its end.
// Continuation bytes belong to the character before them, so invalid UTF-8 still has a defined length.
size_t ByteOffset(const std::string& text, Integer index)
{
    size_t pos = 0;
    // The first byte is always consumed as a character start, matching CharIndexOfByte's pos == 0
    // case. Example: for "aéb" (bytes a, C3, A9, b), index 2 ends at byte 3.
    for (Integer chars = 0; pos < text.size() && chars < index; ++chars) {
        ++pos;
        while (pos < text.size() && IsContinuation(static_cast<unsigned char>(text[pos])))
            ++pos;
    }
    return pos;
}

Integer CharIndexOfByte(const std::string& text, size_t byte)
{
    Integer chars = 0;
    for (size_t pos = 0; pos < byte && pos < text.size(); ++pos)
        if (!IsContinuation(static_cast<unsigned char>(text[pos])) || pos == 0)
            ++chars;
    return chars;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

Integer CountFields(const std::string& text, const std::string& separator)
{
    if (separator.empty())
        return 1;
    Integer count = 1;
    // Each search resumes past the previous match, so matches never overlap: "aaa" split at "aa"
    // counts 2.
    for (size_t pos = text.find(separator); pos != std::string::npos;
         pos = text.find(separator, pos + separator.size()))
        ++count;
    return count;
}

std::string NthField(const std::string& text, const std::string& separator, Integer n)
{
    if (n < 1)
        return {};
    if (separator.empty())
        return n == 1 ? text : std::string();
    size_t start = 0;
    // Skips n - 1 separators. Example: NthField("a,b,c", ",", 2) starts at byte 2, ends at byte 3
    // and gives "b".
    for (Integer i = 1; i < n; ++i) {
        size_t pos = text.find(separator, start);
        if (pos == std::string::npos)
            return {};
        start = pos + separator.size();
    }
    size_t end = text.find(separator, start);
    // The last field has no separator after it and runs to the end of the text.
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

Integer Len(const std::string& text)
{
    return CharIndexOfByte(text, text.size());
}

std::string Left(const std::string& text, Integer count)
{
    if (count <= 0)
        return {};
    // A count past the end makes ByteOffset return the text's size, so the whole text comes back.
    return text.substr(0, ByteOffset(text, count));
}

std::string Right(const std::string& text, Integer count)
{
    if (count <= 0)
        return {};
    Integer length = Len(text);
    if (count >= length)
        return text;
    // Example: Right("aéb", 2) has length 3, starts at character 1 (byte 1) and gives "éb".
    return text.substr(ByteOffset(text, length - count));
}

std::string Mid(const std::string& text, Integer start, Integer count)
{
    // A start below 1 reads as 1.
    if (start < 1)
        start = 1;
    size_t from = ByteOffset(text, start - 1);
    if (count < 0)
        return text.substr(from);
    // When start or count runs past the end, both offsets stop at the text's size and the result
    // is empty or shortened.
    size_t to = ByteOffset(text, start - 1 + count);
    return text.substr(from, to - from);
}

Integer InStr(const std::string& text, const std::string& find)
{
    return InStr(1, text, find);
}

Integer InStr(Integer start, const std::string& text, const std::string& find)
{
    if (find.empty())
        return 0;
    if (start < 1)
        start = 1;
    // The search starts at the byte of the start character, and the byte found is turned back into
    // a character position.
    size_t pos = text.find(find, ByteOffset(text, start - 1));
    if (pos == std::string::npos)
        return 0;
    return CharIndexOfByte(text, pos) + 1;
}

std::string Trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string Lowercase(const std::string& text)
{
    // Text that is not valid UTF-8 is lowered only in its ASCII letters, so g_utf8_strdown never
    // sees invalid input.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        std::string out = text;
        for (char& c : out)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    gchar* lower = g_utf8_strdown(text.data(), static_cast<gssize>(text.size()));
    std::string out(lower);
    g_free(lower);
    return out;
}

std::string Chr(uint32_t codePoint)
{
    // Code points above U+10FFFF and the surrogate range have no UTF-8 form.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    char buffer[6];
    int n = g_unichar_to_utf8(codePoint, buffer);
    return std::string(buffer, static_cast<size_t>(n));
}

double Val(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // Only the characters of a plain decimal number are handed to strtod, so texts like "inf", "nan"
    // or "0x10" read as what their leading digits say.
    size_t begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    size_t intDigits = i - digitsStart;
    size_t fracDigits = 0;
    if (i < text.size() && text[i] == '.') {
        size_t f = i + 1;
        while (f < text.size() && text[f] >= '0' && text[f] <= '9')
            ++f;
        fracDigits = f - i - 1;
        // A decimal point is consumed only if digits stand on one side of it, so "." reads as 0
        // and "5." as 5.
        if (intDigits + fracDigits > 0)
            i = f;
    }
    if (intDigits + fracDigits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        size_t expDigits = e;
        while (e < text.size() && text[e] >= '0' && text[e] <= '9')
            ++e;
        // An exponent without digits is left out: "1e" reads as 1, "12.5e3x" as 12500.
        if (e > expDigits)
            i = e;
    }
    std::string number = text.substr(begin, i - begin);
    double value = std::strtod(number.c_str(), nullptr);
    // An overflow such as "1e999" makes strtod return infinity, which is clamped to the largest
    // finite double of that sign.
    return std::isfinite(value)
        ? value
        : (value > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest());
}

Integer ToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or above it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<Integer>::max();
    // -2^63 itself is not below the limit and converts exactly to the minimum.
    if (value < -limit)
        return std::numeric_limits<Integer>::min();
    // The cast truncates toward zero: -2.7 gives -2.
    return static_cast<Integer>(value);
}

std::string Str(double value)
{
    char buffer[64];
    // Whole numbers under 1e15 print without a decimal part, 3.0 as "3". Others use 15 significant
    // digits: 0.1 as "0.1", 1e20 as "1e+20".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string Format(double value, const std::string& pattern)
{
    size_t zeros = 0;
    for (char c : pattern)
        if (c == '0')
            ++zeros;
    // std::round rounds halves away from zero. Example: Format(7.6, "00") gives 8, padded to "08".
    // Format(-3, "000") gives "-003", since the sign is removed before padding and put back after.
    Integer n = ToInteger(std::round(value));
    bool negative = n < 0;
    std::string digits = std::to_string(n);
    if (negative)
        digits.erase(0, 1);
    if (digits.size() < zeros)
        digits.insert(0, zeros - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

double Ceil(double value)
{
    return std::ceil(value);
}

double Abs(double value)
{
    return std::fabs(value);
}

} // namespace fw
