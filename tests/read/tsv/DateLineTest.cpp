/*
 * Checks isDateLine, which passes a line only when it starts with a real calendar date written
 * DD/MM/YYYY, whatever follows the tenth character. Leap years follow the Gregorian rule:
 * 29/02/2000 passes and 29/02/1900 fails.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "read/tsv/TsvFields.h"

namespace relvo {
namespace {

// One row: the whole line and whether isDateLine must accept it.
struct DateCase {
    const char* name;
    std::string_view line;
    bool passes;
};

// Length, digits, slashes and the day count of the month are all checked: "31/04/2007" fails
// because April has thirty days, "28/05/200" has only nine characters, and a quote before the date
// makes the line fail.
TEST(IsDateLine, AcceptsOnlyRealDatesWrittenDDMMYYYY) {
    const DateCase cases[] = {
        {"operation line", "28/05/2007\tCARTE X1234\t-45,30", true},
        {"date alone", "28/05/2007", true},
        {"first day of the year", "01/01/2024", true},
        {"last day of the year", "31/12/1999", true},
        {"31st of a long month", "31/01/2007", true},
        {"29 February of a leap year", "29/02/2024", true},
        {"29 February of a century leap year", "29/02/2000", true},
        {"whatever follows the tenth character", "15/04/2024 : solde", true},
        {"31 February", "31/02/2007\tX\t1", false},
        {"30 February", "30/02/2024", false},
        {"29 February of a common year", "29/02/2023", false},
        {"29 February of a century common year", "29/02/1900", false},
        {"31 April", "31/04/2007", false},
        {"day zero", "00/05/2007", false},
        {"month zero", "12/00/2007", false},
        {"month thirteen", "12/13/2007", false},
        {"nine characters", "28/05/200", false},
        {"empty line", "", false},
        {"two-digit year", "28/05/07\tX", false},
        {"year first", "2007/05/28", false},
        {"other separators", "28-05-2007", false},
        {"one-digit day", "1/05/2007\t", false},
        {"space instead of a digit", " 8/05/2007", false},
        {"letter inside the year", "28/05/20O7", false},
        {"heading line", "Date\tLibell\xE9\tMontant(EUROS)", false},
        {"quoted date", "\"28/05/2007\"", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(isDateLine(testCase.line), testCase.passes);
    }
}

}  // namespace
}  // namespace relvo
