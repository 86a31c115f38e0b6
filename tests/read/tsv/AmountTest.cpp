/*
 * Checks that parseAmount reads an amount written in the bank's form or a common variant, and that
 * formatTwoDecimals writes it back with a comma and two decimals, dropping the zero before the
 * comma (",50"). The first test runs a table of rows through both functions. The others check
 * three things: roundsToZero agrees with that formatting, the parsed value keeps its digits as
 * read, and centsOf gives the amount in cents within a seventeen-digit limit.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "statement/DecimalAmount.h"

namespace relvo {
namespace {

// One row of the table: the text given to parseAmount, and either what formatTwoDecimals must
// write for it or nullopt when parseAmount must refuse the text.
struct AmountCase {
    const char* name;
    std::string_view text;
    std::optional<std::string> twoDecimals;  // nothing when the text has no value
};

// Halves round away from zero, and a carry can reach the integer part: "-2,345" gives "-2,35" and
// "0,995" gives "1,00". A point followed by exactly three digits, after one to three integer
// digits, could group thousands or mark decimals, so "1.234" is refused. A comma is always the
// decimal mark, so "1,234" gives "1,23". Only spaces and non-breaking spaces are trimmed or used
// as group separators, and a leading TAB makes the text refused.
TEST(ParseAmount, ReadsTheBankFormAndTheCommonVariants) {
    const AmountCase cases[] = {
        {"debit with two decimals", "-45,30", "-45,30"},
        {"whole credit", "120", "120,00"},
        {"one decimal", "0,5", ",50"},
        {"negative below one", "-0,05", "-,05"},
        {"zero", "0", ",00"},
        {"negative zero has no sign", "-0,00", ",00"},
        {"leading zeros", "007,10", "7,10"},
        {"many decimals rounded down", "12,344", "12,34"},
        {"many decimals rounded up", "1500,567", "1500,57"},
        {"rounding carries into the integer", "0,995", "1,00"},
        {"rounding carries through nines", "-999,995", "-1000,00"},
        {"half is rounded away from zero", "-2,345", "-2,35"},
        {"just below half is rounded down", "2,3449999", "2,34"},
        {"rounded to zero loses its sign", "-0,004", ",00"},
        {"every digit kept", "-123456789012345678,99", "-123456789012345678,99"},
        {"surrounding spaces", "  -45,30 ", "-45,30"},
        {"surrounding non-breaking spaces",
         "\xA0"
         "12,5\xA0",
         "12,50"},
        {"leading plus", "+2500,00", "2500,00"},
        {"groups with spaces", "1 234 567,89", "1234567,89"},
        {"groups with non-breaking spaces",
         "12\xA0"
         "345,00",
         "12345,00"},
        {"mixed group separators",
         "-1 234\xA0"
         "567",
         "-1234567,00"},
        {"point as decimal separator", "-45.30", "-45,30"},
        {"point with groups", "1 234.5", "1234,50"},
        {"point and one decimal", "1.5", "1,50"},
        {"point and two decimals", "12.50", "12,50"},
        {"point and four decimals", "1234.5678", "1234,57"},
        {"point after four digits cannot group thousands", "1234.567", "1234,57"},
        {"point after a zero cannot group thousands", "0.125", ",13"},
        {"point and three decimals after groups", "1 234.567", "1234,57"},
        {"point and three digits reads two ways", "1.234", std::nullopt},
        {"negative point and three digits reads two ways", "-12.345", std::nullopt},
        {"signed point and three digits reads two ways", " +123.456 ", std::nullopt},
        {"comma and three decimals is the French form", "1,234", "1,23"},
        {"empty", "", std::nullopt},
        {"spaces only", "  ", std::nullopt},
        {"sign only", "-", std::nullopt},
        {"two signs", "+-5", std::nullopt},
        {"space after the sign", "- 5", std::nullopt},
        {"sign after the digits", "45,30-", std::nullopt},
        {"no digit before the comma", ",5", std::nullopt},
        {"no digit after the comma", "5,", std::nullopt},
        {"two commas", "1,2,3", std::nullopt},
        {"two points", "1.2.3", std::nullopt},
        {"point for thousands with a comma", "1.234,56", std::nullopt},
        {"comma for thousands with a point", "1,234.56", std::nullopt},
        {"group of four", "1234 567", std::nullopt},
        {"last group of two", "12 34", std::nullopt},
        {"two spaces between groups", "1  234", std::nullopt},
        {"space inside the decimals", "1,2 3", std::nullopt},
        {"currency sign", "45,30 \x80", std::nullopt},
        {"quoted", "\"45,30\"", std::nullopt},
        {"letters", "abc", std::nullopt},
        {"TAB around it", "\t45,30", std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto amount = parseAmount(testCase.text);
        // ASSERT returns from the whole test body, so one wrong row ends the loop; it also keeps
        // the next line from reading an empty optional.
        ASSERT_EQ(amount.has_value(), testCase.twoDecimals.has_value());
        if (amount) {
            EXPECT_EQ(formatTwoDecimals(*amount), *testCase.twoDecimals);
        }
    }
}

// A value rounds to zero exactly when it is below half a cent, either sign: "0,0049999" does,
// "-0,005" does not.
TEST(DecimalAmount, RoundsToZeroBelowHalfACent) {
    const struct {
        const char* text;
        bool roundsToZero;
    } cases[] = {
        {"0", true},         {"-0,00", true},    {"-0,001", true}, {"0,004", true},   {"0,0049999", true},
        {"0,005", false},    {"-0,005", false},  {"0,01", false},  {"0,1", false},    {"1", false},
        {"1000,001", false}, {"-0,0051", false}, {"00,00", true},  {"0,00000", true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const auto amount = parseAmount(testCase.text);
        ASSERT_TRUE(amount);
        EXPECT_EQ(amount->roundsToZero(), testCase.roundsToZero);
        // Ties roundsToZero to formatTwoDecimals, so a change to rounding in one must be matched
        // in the other.
        EXPECT_EQ(amount->roundsToZero(), formatTwoDecimals(*amount) == ",00");
    }
}

// The integer part loses its leading zero and group space, while the decimals keep their trailing
// zeros ("5000"), so the value is not normalised.
TEST(ParseAmount, KeepsTheDigitsAsRead) {
    const auto amount = parseAmount("-012 345,5000");
    ASSERT_TRUE(amount);
    EXPECT_EQ(*amount, (DecimalAmount{true, "12345", "5000"}));
    EXPECT_FALSE(amount->isZero());

    // Zero written with a minus sign and extra zeros is stored with negative false.
    const auto zero = parseAmount("-000,000");
    ASSERT_TRUE(zero);
    EXPECT_TRUE(zero->isZero());
    EXPECT_FALSE(zero->negative) << "a value of zero is never negative";
}

// centsOf rounds as formatTwoDecimals does ("-12,345" gives -1235) and gives nullopt once the
// cents need eighteen digits. Leading zeros do not count toward that limit, so
// "0000000000000000000000012,5" still gives 1250.
TEST(DecimalAmount, CentsOfAnAmountUpToSeventeenDigits) {
    const struct {
        const char* text;
        std::optional<long long> cents;
    } cases[] = {
        {"-12,345", -1235},
        {"0,004", 0},
        {"999999999999999,99", 99999999999999999LL},
        {"-999999999999999,99", -99999999999999999LL},
        {"1000000000000000", std::nullopt},
        {"999999999999999,995", std::nullopt},  // rounds up to eighteen digits
        {"7444444444444444444444", std::nullopt},
        {"0000000000000000000000012,5", 1250},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const auto amount = parseAmount(testCase.text);
        ASSERT_TRUE(amount);
        EXPECT_EQ(centsOf(*amount), testCase.cents);
    }
}

}  // namespace
}  // namespace relvo
