/*
 * Checks readCountText on a table: a whole number in the signed sixteen-bit range, with spaces or
 * tabs around it, gives its value; overflow, a plus sign, decimals, hex or other text give zero.
 */
#include <gtest/gtest.h>

#include "qif/CountText.h"

namespace relvo {
namespace {

TEST(CountText, ReadsSixteenBitWholeNumbersAndZeroForAnythingElse) {
    struct Row {
        const char* text;
        int expected;
    };
    constexpr Row kRows[] = {
        {"12", 12},   {"0", 0},      {"-3", -3},         {"007", 7}, {"32767", 32767}, {"-32768", -32768},
        {"32768", 0}, {"-32769", 0}, {"99999999999", 0}, {"", 0},    {"douze", 0},     {"12abc", 0},
        {"-", 0},     {"+5", 0},     {"1 2", 0},         {"3,5", 0}, {"3.0", 0},       {"0x10", 0},
        {" 12 ", 12}, {"\t-4", -4},  {"12\xC2\xA0", 0},  // spaces around; a non-breaking one is text
    };
    for (const Row& row : kRows) {
        // The text is quoted in the trace so that a failing empty or space-padded row is visible.
        SCOPED_TRACE(std::string("\"") + row.text + "\"");
        EXPECT_EQ(readCountText(row.text), row.expected);
    }
}

}  // namespace
}  // namespace relvo
