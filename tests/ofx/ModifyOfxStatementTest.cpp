/*
 * Checks modifyOfxStatement, which takes an OFX text, a CommentField and a DecimalSeparator and
 * returns isOfxStatement, modifiedText, viewText and keptForPayee. The substitution cases compare
 * modifiedText with whole expected texts, so a change to any byte other than an amount or a label
 * tag makes a case fail. The other tests count the transactions whose MEMO is kept for their
 * PAYEE, check that a text that is not OFX is refused with empty outputs, and check viewText, the
 * laid-out display, whose break marker comes from the source before substitution.
 */
#include <gtest/gtest.h>

#include <string>

#include "ofx/ModifyOfxStatement.h"

namespace relvo {
namespace {

// One substitution case; source and expected are bodies without kHeader, which the test puts in
// front of both.
struct SubstitutionCase {
    const char* name;
    const char* source;
    // Picks the label tag a transaction is given: notes turns NAME into MEMO, name turns MEMO into
    // NAME, as the cases show.
    CommentField commentField;
    // The mark each amount, in a TRNAMT, BALAMT or VALUE, is rewritten with; identifiers, dates
    // and labels keep theirs.
    DecimalSeparator decimalSeparator;
    const char* expected;
};

// Puts an OFX header before every source so that it is taken as OFX; since the same prefix starts
// the expected text, it must come back unchanged.
constexpr const char* kHeader = "OFXHEADER:100\nVERSION:102\n<OFX>";

// Each source is kHeader followed by `source`.
constexpr SubstitutionCase kSubstitutionCases[] = {
    {"notes: NAME of a transaction becomes MEMO, the amount takes a point",
     "<STMTTRN><TRNAMT>-45,30<FITID>ABC.1<NAME>LOYER MARS, AVRIL</STMTTRN>", CommentField::notes,
     DecimalSeparator::point, "<STMTTRN><TRNAMT>-45.30<FITID>ABC.1<MEMO>LOYER MARS, AVRIL</STMTTRN>"},
    {"name: MEMO becomes NAME, the amount takes a comma, the identifier and the date keep their point",
     "<STMTTRN><DTPOSTED>20240301120000.000<TRNAMT>-45.30<FITID>ABC.1<MEMO>M. DUPONT</STMTTRN>", CommentField::name,
     DecimalSeparator::comma,
     "<STMTTRN><DTPOSTED>20240301120000.000<TRNAMT>-45,30<FITID>ABC.1<NAME>M. DUPONT</STMTTRN>"},
    {"a grouped amount loses its grouping for a point, one already in the chosen form stays",
     "<STMTTRN><TRNAMT>2,345.67</STMTTRN><STMTTRN><TRNAMT>-1.234,56</STMTTRN>", CommentField::notes,
     DecimalSeparator::point, "<STMTTRN><TRNAMT>2,345.67</STMTTRN><STMTTRN><TRNAMT>-1234.56</STMTTRN>"},
    {"a grouped amount loses its grouping for a comma, the label tags after it still change",
     "<STMTTRN><TRNAMT>-1,234.56<NAME>A</STMTTRN><STMTTRN><MEMO>B<TRNAMT>1,234,567.8</STMTTRN><BALAMT>+12,345.00",
     CommentField::notes, DecimalSeparator::comma,
     "<STMTTRN><TRNAMT>-1234,56<MEMO>A</STMTTRN><STMTTRN><MEMO>B<TRNAMT>1234567,8</STMTTRN><BALAMT>+12345,00"},
    {"the label tags before a grouped amount keep their place", "<STMTTRN><MEMO>A<TRNAMT>1.234.567,89</MEMO></STMTTRN>",
     CommentField::name, DecimalSeparator::point, "<STMTTRN><NAME>A<TRNAMT>1234567.89</NAME></STMTTRN>"},
    {"grouping alone stays, with a point as with a comma",
     "<STMTTRN><TRNAMT>1.234.567</STMTTRN><STMTTRN><TRNAMT>1,234,567</STMTTRN>", CommentField::notes,
     DecimalSeparator::comma, "<STMTTRN><TRNAMT>1.234.567</STMTTRN><STMTTRN><TRNAMT>1,234,567</STMTTRN>"},
    {"one separator is the decimal mark", "<STMTTRN><TRNAMT>1,234</STMTTRN><STMTTRN><TRNAMT>-0,5</STMTTRN>",
     CommentField::notes, DecimalSeparator::point, "<STMTTRN><TRNAMT>1.234</STMTTRN><STMTTRN><TRNAMT>-0.5</STMTTRN>"},
    {"grouping alone is no decimal separator; a value that is no amount stays",
     "<LEDGERBAL><BALAMT>1,234,567<DTASOF>x</LEDGERBAL><AVAILBAL><BALAMT>N/A,1</AVAILBAL>", CommentField::notes,
     DecimalSeparator::point, "<LEDGERBAL><BALAMT>1,234,567<DTASOF>x</LEDGERBAL><AVAILBAL><BALAMT>N/A,1</AVAILBAL>"},
    {"balances are amounts too", "<LEDGERBAL><BALAMT>00,00<DTASOF>20240301</LEDGERBAL>", CommentField::notes,
     DecimalSeparator::point, "<LEDGERBAL><BALAMT>00.00<DTASOF>20240301</LEDGERBAL>"},
    {"a transaction with NAME and MEMO is left as it is, the next one changes",
     "<STMTTRN><NAME>CARTE X1234<MEMO>SUPERMARCHE</STMTTRN><STMTTRN><NAME>EDF</STMTTRN>", CommentField::notes,
     DecimalSeparator::point, "<STMTTRN><NAME>CARTE X1234<MEMO>SUPERMARCHE</STMTTRN><STMTTRN><MEMO>EDF</STMTTRN>"},
    {"an XML transaction gets its closing tag changed too", "<STMTTRN><TRNAMT>-1.5</TRNAMT><NAME>EDF</NAME></STMTTRN>",
     CommentField::notes, DecimalSeparator::comma, "<STMTTRN><TRNAMT>-1,5</TRNAMT><MEMO>EDF</MEMO></STMTTRN>"},
    {"a transaction ends at the next one when it has no closing tag",
     "<STMTTRN><MEMO>A<STMTTRN><MEMO>B<NAME>C</BANKTRANLIST><MEMO>D", CommentField::name, DecimalSeparator::point,
     "<STMTTRN><NAME>A<STMTTRN><MEMO>B<NAME>C</BANKTRANLIST><MEMO>D"},
    {"the payee's name and elements outside transactions stay",
     "<BAL><NAME>SOLDE<VALUE>1,5</BAL><STMTTRN><PAYEE><NAME>DUPONT</PAYEE><NAME>X</STMTTRN>", CommentField::notes,
     DecimalSeparator::point, "<BAL><NAME>SOLDE<VALUE>1.5</BAL><STMTTRN><PAYEE><NAME>DUPONT</PAYEE><MEMO>X</STMTTRN>"},
    {"a PAYEE left open keeps the rest of its transaction only",
     "<STMTTRN><PAYEE><NAME>A<NAME>B</STMTTRN><STMTTRN><NAME>C</STMTTRN>", CommentField::notes, DecimalSeparator::point,
     "<STMTTRN><PAYEE><NAME>A<NAME>B</STMTTRN><STMTTRN><MEMO>C</STMTTRN>"},
    {"an amount ends at a line end; a label keeps its commas", "<STMTTRN><TRNAMT>1,5\r\n2,5<NAME>A,B</STMTTRN>",
     CommentField::notes, DecimalSeparator::point, "<STMTTRN><TRNAMT>1.5\r\n2,5<MEMO>A,B</STMTTRN>"},
    {"tags are whole and match case exactly", "<STMTTRN><trnamt>1,5<TRNAMTX>1,5<NAMES>a<name>b<NAME c</STMTTRN>",
     CommentField::notes, DecimalSeparator::point, "<STMTTRN><trnamt>1,5<TRNAMTX>1,5<NAMES>a<name>b<NAME c</STMTTRN>"},
    {"the header keeps its points", "<STMTTRN><TRNAMT>1.25</STMTTRN>", CommentField::notes, DecimalSeparator::comma,
     "<STMTTRN><TRNAMT>1,25</STMTTRN>"},
    {"name: an empty MEMO stays MEMO, the next transaction changes",
     "<STMTTRN><TRNAMT>-1.5<MEMO></STMTTRN><STMTTRN><MEMO>A</STMTTRN>", CommentField::name, DecimalSeparator::point,
     "<STMTTRN><TRNAMT>-1.5<MEMO></STMTTRN><STMTTRN><NAME>A</STMTTRN>"},
    {"name: a MEMO of spaces and line ends is empty too", "<STMTTRN><MEMO> \r\n</STMTTRN><STMTTRN><MEMO>\r\n",
     CommentField::name, DecimalSeparator::point, "<STMTTRN><MEMO> \r\n</STMTTRN><STMTTRN><MEMO>\r\n"},
    {"name: an empty XML MEMO keeps both its tags", "<STMTTRN><MEMO></MEMO></STMTTRN>", CommentField::name,
     DecimalSeparator::point, "<STMTTRN><MEMO></MEMO></STMTTRN>"},
    {"notes: an empty NAME becomes an empty MEMO", "<STMTTRN><NAME></STMTTRN>", CommentField::notes,
     DecimalSeparator::point, "<STMTTRN><MEMO></STMTTRN>"},
    {"name: a transaction with a PAYEE keeps its MEMO, its amount changes",
     "<STMTTRN><TRNAMT>-1,5<PAYEE><NAME>DUPONT</PAYEE><MEMO>LOYER</STMTTRN><STMTTRN><MEMO>B</STMTTRN>",
     CommentField::name, DecimalSeparator::point,
     "<STMTTRN><TRNAMT>-1.5<PAYEE><NAME>DUPONT</PAYEE><MEMO>LOYER</STMTTRN><STMTTRN><NAME>B</STMTTRN>"},
    {"notes: a transaction with a PAYEE has its NAME made MEMO",
     "<STMTTRN><PAYEE><NAME>DUPONT</PAYEE><NAME>LOYER</STMTTRN>", CommentField::notes, DecimalSeparator::point,
     "<STMTTRN><PAYEE><NAME>DUPONT</PAYEE><MEMO>LOYER</STMTTRN>"},
};

// Every case runs on its own source, so a failure names the case through SCOPED_TRACE and the loop
// still runs the others.
TEST(ModifyOfxStatementTest, ChangesOnlyAmountsAndCommentElements) {
    for (const auto& testCase : kSubstitutionCases) {
        SCOPED_TRACE(testCase.name);
        const std::string source = std::string(kHeader) + testCase.source;
        const auto statement = modifyOfxStatement(source, testCase.commentField, testCase.decimalSeparator);
        // A refused text gives an empty modifiedText, so this check names the cause before the
        // equality below shows a missing body.
        EXPECT_TRUE(statement.isOfxStatement);
        EXPECT_EQ(statement.modifiedText, std::string(kHeader) + testCase.expected);
    }
}

// In name mode a transaction that has a PAYEE and a MEMO but no NAME of its own keeps its MEMO,
// and keptForPayee counts these; in the second case the PAYEE comes after the MEMO in the third
// transaction and is counted all the same, giving 2.
TEST(ModifyOfxStatementTest, CountsTheTransactionsThatKeepTheirMemoForTheirPayee) {
    const struct {
        const char* name;
        const char* source;
        CommentField commentField;
        int keptForPayee;
    } cases[] = {
        {"no PAYEE", "<STMTTRN><MEMO>A</STMTTRN><STMTTRN><MEMO>B</STMTTRN>", CommentField::name, 0},
        {"two with a PAYEE and a MEMO, one without",
         "<STMTTRN><PAYEE><NAME>X</PAYEE><MEMO>A</STMTTRN><STMTTRN><MEMO>B</STMTTRN>"
         "<STMTTRN><MEMO>C<PAYEE><NAME>Y</PAYEE></STMTTRN>",
         CommentField::name, 2},
        {"a PAYEE without MEMO has nothing to keep", "<STMTTRN><PAYEE><NAME>X</PAYEE></STMTTRN>", CommentField::name,
         0},
        {"a PAYEE with NAME and MEMO was left as it is anyway",
         "<STMTTRN><PAYEE><NAME>X</PAYEE><NAME>A<MEMO>B</STMTTRN>", CommentField::name, 0},
        {"for notes a PAYEE keeps nothing", "<STMTTRN><PAYEE><NAME>X</PAYEE><NAME>A</STMTTRN>", CommentField::notes, 0},
    };
    // The separator is fixed to point; none of these sources holds an amount, so only the label
    // rule is tried.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto statement =
            modifyOfxStatement(std::string(kHeader) + testCase.source, testCase.commentField, DecimalSeparator::point);
        EXPECT_EQ(statement.keptForPayee, testCase.keptForPayee);
    }
    // keptForPayeeText gives an empty string for zero, and a singular wording for one and a plural
    // one for three, with the count written first.
    EXPECT_EQ(keptForPayeeText(0), "");
    EXPECT_EQ(keptForPayeeText(1), "1 opération garde son MEMO : son bloc PAYEE porte déjà le nom.");
    EXPECT_EQ(keptForPayeeText(3), "3 opérations gardent leur MEMO : leur bloc PAYEE porte déjà le nom.");
}

// Input that is neither an OFX 1 header nor an OFX 2 declaration, nor has <OFX> near its start, is
// refused; the 1100 leading spaces put <OFX> past that start.
TEST(ModifyOfxStatementTest, TextThatIsNoOfxStatementIsRefused) {
    const struct {
        const char* name;
        std::string text;
        // Whether modifyOfxStatement must take the text as an OFX statement.
        bool isOfx;
    } cases[] = {
        {"a TSV statement", "Date\tLibell\xE9\tMontant\r\n28/05/2007\tCARTE, X\t-45,30\r\n", false},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0<NAME>1,5", 19), false},
        {"an empty text", "", false},
        {"<OFX> too far from the start", std::string(1100, ' ') + "<OFX><NAME>a", false},
        {"an OFX 1 header", "OFXHEADER:100\r\nDATA:OFXSGML\r\n", true},
        {"an OFX 2 file", "<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\"?>\n<OFX>", true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto statement = modifyOfxStatement(testCase.text, CommentField::notes, DecimalSeparator::point);
        EXPECT_EQ(statement.isOfxStatement, testCase.isOfx);
        // Only refused texts must give empty outputs; for the two accepted headers the test asks
        // just for the flag.
        if (!testCase.isOfx) {
            EXPECT_TRUE(statement.modifiedText.empty());
            EXPECT_TRUE(statement.viewText.empty());
        }
    }
}

// No kHeader is used: <OFX> at the start is enough to be taken as OFX, and the source is too short
// for the 524th character, so the layout has no marker.
TEST(ModifyOfxStatementTest, ShortSourceIsLaidOutWithoutMarker) {
    // 59 characters: no marker, so only the tag steps of the layout find something.
    const std::string source = "<OFX><BANKMSGSRSV1><STMTTRN><NAME>A,1</STMTTRN></BANKTRANLIST>\r\n";
    const auto statement = modifyOfxStatement(source, CommentField::notes, DecimalSeparator::point);
    // Traced: step 7 puts a CR LF before <BANKMSGSRSV1> after LFs were doubled, so it stays plain;
    // step 2 puts one before <STMTTRN> and step 3 two before </BANKTRANLIST>, and step 4 turns
    // each of their LFs into CR LF, giving CR CR LF; the source's final CR LF becomes CR CR LF the
    // same way. NAME became MEMO and "A,1", a label, keeps its comma.
    EXPECT_EQ(statement.viewText,
              "<OFX>\r\n<BANKMSGSRSV1>\r\r\n<STMTTRN><MEMO>A,1</STMTTRN>\r\r\n\r\r\n</BANKTRANLIST>\r\r\n");
}

// One separator choice for the marker test and the end of viewText it must give.
struct MarkerCase {
    const char* name;
    DecimalSeparator decimalSeparator;
    const char* expectedEnd;  // the view after the 523 leading characters
};

// The marker is the source's 15 characters from the 524th: "12,34<NAME>XYZ\r", the amount of a TRNAMT.
constexpr MarkerCase kMarkerCases[] = {
    {"a substitution changed the marker: no break after it", DecimalSeparator::point, "12.34<NAME>XYZ\r\r\n"},
    {"the marker kept: a break after it", DecimalSeparator::comma, "12,34<NAME>XYZ\r\r\r\n\r\n"},
};

// leading is 5 + 510 + 8 = 523 characters, so the marker is the 15 characters "12,34<NAME>XYZ\r".
// This TRNAMT lies outside any STMTTRN, so its NAME stays NAME while the amount still changes.
TEST(ModifyOfxStatementTest, MarkerIsTakenFromTheSourceBeforeSubstitution) {
    const std::string leading = "<OFX>" + std::string(510, 'A') + "<TRNAMT>";
    const std::string source = leading + "12,34<NAME>XYZ\r\n";
    for (const auto& testCase : kMarkerCases) {
        SCOPED_TRACE(testCase.name);
        // With point the amount becomes 12.34, the modified text no longer holds the marker and
        // only step 4 acts on the final CR LF; with comma the marker is found, step 1 puts CR LF
        // after its CR, and step 4 turns both LFs into CR LF.
        const auto statement = modifyOfxStatement(source, CommentField::notes, testCase.decimalSeparator);
        const std::string_view expectedEnd = testCase.expectedEnd;
        ASSERT_GE(statement.viewText.size(), expectedEnd.size());
        // Only the end is compared, since the 523 leading characters hold no break.
        EXPECT_EQ(statement.viewText.substr(statement.viewText.size() - expectedEnd.size()), expectedEnd);
    }
}

}  // namespace
}  // namespace relvo
