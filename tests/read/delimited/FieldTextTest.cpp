/*
 * Checks the per-field helpers the delimited readers use: column keys for matching headers, HTML
 * entity decoding, label cleaning, date reading per DateForm and amount reading with a given
 * decimal mark. Dates and amounts are table-driven parameterised tests, and each case prints its
 * field text so a failure names its input.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "read/delimited/FieldText.h"

namespace relvo {
namespace {

// Keys are trimmed and lower-cased, lose accents, and turn runs of spaces, non-breaking spaces and
// line ends into one space. The two ligature bytes expand to two letters, and parentheses stay.
TEST(ColumnKeyTest, ComparesWithoutAccentsCaseOrSpacing) {
    EXPECT_EQ(columnKey("  Date de l'op\xE9ration "), "date de l'operation");
    EXPECT_EQ(columnKey("D\xC9"
                        "BIT\xA0\xA0 EUROS"),
              "debit euros");
    EXPECT_EQ(columnKey("C\x9Cur\r\nde \x8C"
                        "uvre"),
              "coeur de oeuvre");
    EXPECT_EQ(columnKey("Montant(EUROS)"), "montant(euros)");
    EXPECT_EQ(columnKey("\xC9tat"), "etat");
    EXPECT_EQ(columnKey(""), "");
}

// Each reference is decoded in one pass, so "&amp;eacute;" gives "&eacute;", not the accented
// letter. Unknown names, a lone "&" and a code point the single-byte text cannot hold stay as
// written.
TEST(HtmlEntitiesTest, DecodesNamedAndNumericReferencesOnce) {
    EXPECT_EQ(decodeHtmlEntities("Cr&eacute;dit &amp; co &#233;t&#xE9; &#x20AC; &euro;"),
              "Cr\xE9"
              "dit & co \xE9t\xE9 \x80 \x80");
    EXPECT_EQ(decodeHtmlEntities("Cr&amp;eacute;dit"), "Cr&eacute;dit");
    // Not references Relvo knows: kept as written.
    EXPECT_EQ(decodeHtmlEntities("A&B; &#x4E00; &nope; & 5"), "A&B; &#x4E00; &nope; & 5");
}

TEST(CleanLabelTest, DecodesOnceAndJoinsLines) {
    // A literal "&lt;" written escaped once stays what it is.
    EXPECT_EQ(cleanLabel("A &amp;lt; B &amp;amp; C &eacute;"), "A &lt; B &amp; C \xE9");
    // Only a text its bank escapes twice is decoded twice.
    EXPECT_EQ(cleanTwiceEscapedLabel("Cr&amp;eacute;dit immobilier"),
              "Cr\xE9"
              "dit immobilier");
    // Line ends and runs of spaces become one space, and leading and trailing whitespace, trailing
    // line ends included, is dropped.
    EXPECT_EQ(cleanLabel(" Pr\xE9l\xE8vement carte\nDEPENSES   CARTE\n\n\n"), "Pr\xE9l\xE8vement carte DEPENSES CARTE");
    // Each of these two bytes becomes "?", one per byte.
    EXPECT_EQ(cleanLabel("A\x01"
                         "B\x81"),
              "A?B?");
}

// The expected date is nullopt where the form must refuse the field.
struct DateCase {
    const char* field;
    DateForm form;
    std::optional<CalendarDate> date;
};

void PrintTo(const DateCase& date, std::ostream* out) { *out << date.field << " form " << static_cast<int>(date.form); }

class ReadDateTest : public testing::TestWithParam<DateCase> {};

// A field is read only in the form named, so "31/12/24" is refused as dayMonthYear but reads as 31
// December 2024 as dayMonthShortYear.
TEST_P(ReadDateTest, ReadsOnlyItsForm) { EXPECT_EQ(readDate(GetParam().field, GetParam().form), GetParam().date); }

// The cases fix the rules. Two-digit years 00 to 68 fall in the 2000s and 69 to 99 in the 1900s.
// 29 February needs a leap year, and year 0000 is refused. yearMonthDay accepts a trailing
// "14:00:40" but not "14h00" or one-digit parts. dayFirstOrIsoDate takes either order.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadDateTest,
    testing::Values(DateCase{"31/12/2024", DateForm::dayMonthYear, CalendarDate{2024, 12, 31}},
                    DateCase{" 29/02/2024 ", DateForm::dayMonthYear, CalendarDate{2024, 2, 29}},
                    DateCase{"29/02/2023", DateForm::dayMonthYear, std::nullopt},
                    DateCase{"31/12/24", DateForm::dayMonthYear, std::nullopt},
                    DateCase{"2024-12-31", DateForm::dayMonthYear, std::nullopt},
                    DateCase{"31/12/24", DateForm::dayMonthShortYear, CalendarDate{2024, 12, 31}},
                    DateCase{"31/12/99", DateForm::dayMonthShortYear, CalendarDate{1999, 12, 31}},
                    DateCase{"01/01/69", DateForm::dayMonthAnyYear, CalendarDate{1969, 1, 1}},
                    DateCase{"31/12/68", DateForm::dayMonthShortYear, CalendarDate{2068, 12, 31}},
                    DateCase{"01/01/00", DateForm::dayMonthShortYear, CalendarDate{2000, 1, 1}},
                    DateCase{"01/01/0000", DateForm::dayMonthYear, std::nullopt},
                    DateCase{"0000-01-01", DateForm::yearMonthDay, std::nullopt},
                    DateCase{"31/12/2024", DateForm::dayMonthShortYear, std::nullopt},
                    DateCase{"30/01/18", DateForm::dayMonthAnyYear, CalendarDate{2018, 1, 30}},
                    DateCase{"30/01/2018", DateForm::dayMonthAnyYear, CalendarDate{2018, 1, 30}},
                    DateCase{"2024-01-05 14:00:40", DateForm::yearMonthDay, CalendarDate{2024, 1, 5}},
                    DateCase{"2024-01-05 14h00", DateForm::yearMonthDay, std::nullopt},
                    DateCase{"2024-1-5", DateForm::yearMonthDay, std::nullopt},
                    DateCase{"02-04-2026 10:00:00", DateForm::dayMonthYearDashes, CalendarDate{2026, 4, 2}},
                    DateCase{"02/04/2026", DateForm::dayMonthYearDashes, std::nullopt},
                    DateCase{"2026-02-03", DateForm::dayFirstOrIsoDate, CalendarDate{2026, 2, 3}},
                    DateCase{"03/02/2026", DateForm::dayFirstOrIsoDate, CalendarDate{2026, 2, 3}},
                    DateCase{"2026-13-03", DateForm::dayFirstOrIsoDate, std::nullopt},
                    DateCase{"", DateForm::dayMonthYear, std::nullopt},
                    DateCase{"3l/12/2024", DateForm::dayMonthYear, std::nullopt}));

// The expected text uses formatTwoDecimals' comma form whatever mark the field used.
struct AmountCase {
    const char* field;
    char decimalMark;
    const char* twoDecimals;  // nullptr: unreadable
};

void PrintTo(const AmountCase& amount, std::ostream* out) { *out << amount.field << " mark " << amount.decimalMark; }

class ReadAmountTest : public testing::TestWithParam<AmountCase> {};

TEST_P(ReadAmountTest, ReadsWithTheLayoutsDecimalMark) {
    const auto amount = readAmount(GetParam().field, GetParam().decimalMark);
    if (GetParam().twoDecimals == nullptr) {
        // The message is built only when the expectation fails, which is only when amount holds a
        // value, so the dereference only ever reads a value.
        EXPECT_FALSE(amount) << formatTwoDecimals(*amount);
    } else {
        ASSERT_TRUE(amount);
        EXPECT_EQ(formatTwoDecimals(*amount), GetParam().twoDecimals);
    }
}

// A leading "+", spaces and non-breaking spaces between thousands groups are dropped, and one
// decimal is padded, so "-6,4" gives "-6,40". With "." as mark, "1.234" gives "1,23". "12 34,00",
// a comma amount read with ".", a trailing currency, "" and a lone "-" are all refused.
INSTANTIATE_TEST_SUITE_P(Marks, ReadAmountTest,
                         testing::Values(AmountCase{"-26,01", ',', "-26,01"}, AmountCase{"+1500,00", ',', "1500,00"},
                                         AmountCase{"-6,4", ',', "-6,40"}, AmountCase{" 45", ',', "45,00"},
                                         AmountCase{"3 116,50", ',', "3116,50"},
                                         AmountCase{"1\xA0"
                                                    "917,01",
                                                    ',', "1917,01"},
                                         AmountCase{"1 718 250,70", ',', "1718250,70"},
                                         AmountCase{"-120.50", '.', "-120,50"}, AmountCase{"1584.00", '.', "1584,00"},
                                         AmountCase{"1.234", '.', "1,23"}, AmountCase{"-61,85", '.', nullptr},
                                         AmountCase{"1,5.0", ',', nullptr}, AmountCase{"12 34,00", ',', nullptr},
                                         AmountCase{"", ',', nullptr}, AmountCase{"-", ',', nullptr},
                                         AmountCase{"3,39 EUR", ',', nullptr}));

}  // namespace
}  // namespace relvo
