/*
 * Table-driven tests of the byte-level text helpers: trimmed with kFieldPadding and with a
 * space-only padding, then allDigits and isDigit on edge cases.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "text/Characters.h"

namespace relvo {
namespace {

TEST(CharactersTest, TrimmedTakesOffOnlyThePaddingAtBothEnds) {
    struct Case {
        const char* name;
        std::string_view text;
        std::string_view padding;
        std::string_view trimmed;
    };
    // The cases require kFieldPadding to hold the space and the byte 0xA0 but not the tab, and a
    // plain " " padding to leave a leading 0xA0 in place.
    constexpr Case kCases[] = {
        {"empty", "", kFieldPadding, ""},
        {"padding only", " \xA0 ", kFieldPadding, ""},
        {"spaces and no-break spaces", "\xA0 12,50 \xA0", kFieldPadding, "12,50"},
        {"inner padding kept", " A  B ", kFieldPadding, "A  B"},
        {"tab is no padding", "\t1\t", kFieldPadding, "\t1\t"},
        {"one character", " x", kFieldPadding, "x"},
        {"labels: spaces only", "\xA0PAYEE ", " ", "\xA0PAYEE"},
    };
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(trimmed(test.text, test.padding), test.trimmed);
    }
}

TEST(CharactersTest, DigitsAreTheTenAsciiOnes) {
    struct Case {
        std::string_view text;
        bool allDigits;
    };
    // An empty string is not all digits, a single byte above 0x7F is refused, and eleven nines
    // pass because only the characters are checked.
    constexpr Case kCases[] = {
        {"", false}, {"0123456789", true}, {"12 3", false}, {"-1", false}, {"\xB2", false}, {"99999999999", true},
    };
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(allDigits(test.text), test.allDigits);
    }
    EXPECT_TRUE(isDigit('0'));
    EXPECT_TRUE(isDigit('9'));
    // '/' and ':' are the ASCII characters just below '0' and just above '9'.
    EXPECT_FALSE(isDigit('/'));
    EXPECT_FALSE(isDigit(':'));
}

}  // namespace
}  // namespace relvo
