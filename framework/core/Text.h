#pragma once

#include <cstdint>
#include <string>

// The text and number functions the program uses. Text is UTF-8; positions and lengths count
// characters, not bytes, and positions start at 1. Text equality elsewhere is exact and case-sensitive.
namespace fw {

using Integer = int64_t;

// Number of separators plus one, for every text including the empty one. An empty separator gives 1.
Integer CountFields(const std::string& text, const std::string& separator);
// Field n (from 1) of the text split at the separator; empty before the first or past the last field.
std::string NthField(const std::string& text, const std::string& separator, Integer n);

Integer Len(const std::string& text);
std::string Left(const std::string& text, Integer count);
std::string Right(const std::string& text, Integer count);
// From position `start` (1 is the first character), `count` characters or, when count < 0, to the end.
std::string Mid(const std::string& text, Integer start, Integer count = -1);
// Position (from 1) of the first occurrence of `find` at or after `start`, 0 when absent or when find is empty.
Integer InStr(const std::string& text, const std::string& find);
Integer InStr(Integer start, const std::string& text, const std::string& find);
// Leading and trailing blanks, tabs and line breaks removed.
std::string Trim(const std::string& text);
std::string Lowercase(const std::string& text);
// The character of a code point, as UTF-8; an invalid code point gives the empty text.
std::string Chr(uint32_t codePoint);

// The number a text begins with: blanks skipped, then an optional sign, digits, a decimal part and an
// exponent. 0 when the text does not begin with a number; Val(".") is 0.
double Val(const std::string& text);
// A number as text: whole numbers without a decimal part, others with up to 15 significant digits.
std::string Str(double value);
// A number rounded to a whole number and padded with zeros to the count of "0" in the pattern ("00").
std::string Format(double value, const std::string& pattern);

// Conversion toward zero that saturates instead of being undefined: NaN gives 0, huge values the limit.
Integer ToInteger(double value);

double Ceil(double value);
double Abs(double value);
template <class T> T Max(T a, T b)
{
    return a < b ? b : a;
}
template <class T> T Min(T a, T b)
{
    return b < a ? b : a;
}

} // namespace fw
