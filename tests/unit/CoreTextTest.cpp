/*
 * Table tests of the text helpers: field splitting with 1-based indices, character-counted Len,
 * Left, Right, Mid and InStr on UTF-8, trimming and case, the leading-number parse Val, saturating
 * ToInteger, Str and Format. A last test reads the time fields of a Date made from a count of
 * seconds.
 */
#include "framework/core/Date.h"
#include "framework/core/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Text, Fields)
{
    struct Case {
        const char* text;
        const char* sep;
        fw::Integer count;
        fw::Integer n;
        const char* field;
    };
    // Fields are numbered from 1. An empty text still has one field, an index of 0 or past the
    // count gives an empty string, and the separator may be longer than one character.
    const Case cases[] = {
        {"a,b,c", ",", 3, 2, "b"},
        {"", ",", 1, 1, ""},
        {",a,", ",", 3, 1, ""},
        {",a,", ",", 3, 2, "a"},
        {",a,", ",", 3, 3, ""},
        {"a,b", ",", 2, 3, ""},
        {"a,b", ",", 2, 0, ""},
        {"x [SetHours=1] y", "[", 2, 2, "SetHours=1] y"},
        {"SetHours=1=2", "=", 3, 2, "1"},
        {"a::b::c", "::", 3, 3, "c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.sep);
        EXPECT_EQ(fw::CountFields(c.text, c.sep), c.count);
        EXPECT_EQ(fw::NthField(c.text, c.sep, c.n), c.field);
    }
}

TEST(Text, CharacterFunctionsCountCharacters)
{
    // Four characters but more bytes, since é and ✓ each take several; positions and counts are in
    // characters.
    const std::string text = "é✓ab";
    EXPECT_EQ(fw::Len(text), 4);
    EXPECT_EQ(fw::Left(text, 2), "é✓");
    EXPECT_EQ(fw::Right(text, 3), "✓ab");
    EXPECT_EQ(fw::Mid(text, 2, 2), "✓a");
    EXPECT_EQ(fw::Mid(text, 3), "ab");
    EXPECT_EQ(fw::Mid(text, 9), "");
    EXPECT_EQ(fw::InStr(text, "a"), 3);
    // Searching from character 4 starts past the a at position 3, so nothing is found and 0 comes
    // back.
    EXPECT_EQ(fw::InStr(4, text, "a"), 0);
    EXPECT_EQ(fw::InStr(text, "z"), 0);
    EXPECT_EQ(fw::Left(text, 0), "");
    EXPECT_EQ(fw::Right(text, 10), text);
    EXPECT_EQ(fw::Len(""), 0);
    // A stray byte still counts as one character.
    EXPECT_EQ(fw::Len(std::string("a\xff") + "b"), 3);
}

TEST(Text, TrimLowercaseChr)
{
    EXPECT_EQ(fw::Trim("  SetHours=5 \t"), "SetHours=5");
    EXPECT_EQ(fw::Trim("   "), "");
    EXPECT_EQ(fw::Lowercase("W"), "w");
    EXPECT_EQ(fw::Lowercase("ÉTÉ"), "été");
    EXPECT_EQ(fw::Chr(13), "\r");
    EXPECT_EQ(fw::Chr(0x2713), "✓");
    EXPECT_EQ(fw::Chr(0xF739), "\xEF\x9C\xB9");
}

TEST(Text, Val)
{
    struct Case {
        const char* text;
        double value;
    };
    // Val reads the longest leading decimal number after spaces and ignores the rest. An exponent
    // without digits is dropped, and inf, nan and hex all give 0.
    const Case cases[] = {
        {"12", 12},
        {"  42abc", 42},
        {"-3", -3},
        {"+7", 7},
        {"2.9", 2.9},
        {".5", 0.5},
        {".", 0},
        {"", 0},
        {"abc", 0},
        {"1=2", 1},
        {"1e3", 1000},
        {"1e", 1},
        {"inf", 0},
        {"nan", 0},
        {"0x10", 0},
        {"-", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(fw::Val(c.text), c.value);
    }
    // An overflowing exponent must still give a finite value.
    EXPECT_TRUE(std::isfinite(fw::Val("1e999")));
}

TEST(Text, ToIntegerSaturates)
{
    // Conversion truncates toward zero, maps NaN to 0 and clamps to the Integer range.
    EXPECT_EQ(fw::ToInteger(2.9), 2);
    EXPECT_EQ(fw::ToInteger(-2.9), -2);
    EXPECT_EQ(fw::ToInteger(std::nan("")), 0);
    EXPECT_EQ(fw::ToInteger(1e300), std::numeric_limits<fw::Integer>::max());
    EXPECT_EQ(fw::ToInteger(-1e300), std::numeric_limits<fw::Integer>::min());
    EXPECT_EQ(fw::ToInteger(fw::Val("99999999999999999999999")), std::numeric_limits<fw::Integer>::max());
}

TEST(Text, StrAndFormat)
{
    EXPECT_EQ(fw::Str(120), "120");
    EXPECT_EQ(fw::Str(-5), "-5");
    EXPECT_EQ(fw::Str(2.5), "2.5");
    // The pattern pads to two digits without cutting longer numbers; the sign comes before the
    // padding.
    EXPECT_EQ(fw::Format(5, "00"), "05");
    EXPECT_EQ(fw::Format(30, "00"), "30");
    EXPECT_EQ(fw::Format(123, "00"), "123");
    EXPECT_EQ(fw::Format(0, "00"), "00");
    EXPECT_EQ(fw::Format(-5, "00"), "-05");
    EXPECT_EQ(fw::Max(3, 4), 4);
    EXPECT_EQ(fw::Min(3.0, 4.0), 3.0);
    EXPECT_EQ(fw::Ceil(2.1), 3.0);
    EXPECT_EQ(fw::Abs(-2.0), 2.0);
}

TEST(Date, FieldsOfTheCountItself)
{
    // 3909 seconds is 3600 + 5·60 + 9, so hour 1, minute 5, second 9.
    fw::Date d(3909);
    EXPECT_EQ(d.Hour(), 1);
    EXPECT_EQ(d.Minute(), 5);
    EXPECT_EQ(d.Second(), 9);
    // 30 hours wraps past one day to hour 6, and -1 second falls back to hour 23, second 59.
    fw::Date day(30 * 3600);
    EXPECT_EQ(day.Hour(), 6);
    fw::Date before(-1);
    EXPECT_EQ(before.Hour(), 23);
    EXPECT_EQ(before.Second(), 59);
}

} // namespace
