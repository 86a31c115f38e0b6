#include <gtest/gtest.h>

#include <string>

#include "ofx/ModifyOfxStatement.h"

namespace relvo {
namespace {

struct SubstitutionCase {
    const char* name;
    const char* source;
    CommentField commentField;
    DecimalSeparator decimalSeparator;
    const char* expected;
};

constexpr SubstitutionCase kSubstitutionCases[] = {
    {"notes: opening NAME tags become MEMO, closing and lower-case tags stay",
     "<NAME>CARTE</NAME><name>x<Name>y<MEMO>z\r\n", CommentField::notes, DecimalSeparator::point,
     "<MEMO>CARTE</NAME><name>x<Name>y<MEMO>z\r\n"},
    {"name: opening MEMO tags become NAME, closing and lower-case tags stay", "<MEMO>CARTE</MEMO><memo>x<NAME>y\r\n",
     CommentField::name, DecimalSeparator::point, "<NAME>CARTE</MEMO><memo>x<NAME>y\r\n"},
    {"notes: a transaction with NAME and MEMO ends with two MEMO",
     "<STMTTRN><NAME>CARTE X1234<MEMO>SUPERMARCHE</STMTTRN>\r\n", CommentField::notes, DecimalSeparator::point,
     "<STMTTRN><MEMO>CARTE X1234<MEMO>SUPERMARCHE</STMTTRN>\r\n"},
    {"name: a transaction with NAME and MEMO ends with two NAME",
     "<STMTTRN><NAME>CARTE X1234<MEMO>SUPERMARCHE</STMTTRN>\r\n", CommentField::name, DecimalSeparator::point,
     "<STMTTRN><NAME>CARTE X1234<NAME>SUPERMARCHE</STMTTRN>\r\n"},
    {"tags are whole: a cut tag or a longer name stays, a doubled bracket does not hide one",
     "<NAME <NAMES><<NAME>>\r\n", CommentField::notes, DecimalSeparator::point, "<NAME <NAMES><<MEMO>>\r\n"},
    {"point: every comma of the text becomes a point, header and labels too",
     "VERSION:1,02\n<TRNAMT>-45,30<NAME>DUPONT, M.\r\n", CommentField::name, DecimalSeparator::point,
     "VERSION:1.02\n<TRNAMT>-45.30<NAME>DUPONT. M.\r\n"},
    {"comma: every point of the text becomes a comma, header and labels too",
     "VERSION:1.02\n<TRNAMT>-45.30<MEMO>M. DUPONT, 3\r\n", CommentField::notes, DecimalSeparator::comma,
     "VERSION:1,02\n<TRNAMT>-45,30<MEMO>M, DUPONT, 3\r\n"},
    {"an empty text stays empty", "", CommentField::notes, DecimalSeparator::comma, ""},
};

TEST(ModifyOfxStatementTest, SubstitutesWholeTextKeepingEveryPosition) {
    for (const auto& testCase : kSubstitutionCases) {
        SCOPED_TRACE(testCase.name);
        const std::string source = testCase.source;
        const auto statement = modifyOfxStatement(source, testCase.commentField, testCase.decimalSeparator);
        EXPECT_EQ(statement.modifiedText, testCase.expected);
        EXPECT_EQ(statement.modifiedText.size(), source.size());
    }
}

TEST(ModifyOfxStatementTest, ShortSourceIsLaidOutWithoutMarker) {
    // 59 characters: no marker, so only the tag steps of the layout find something.
    const std::string source = "<OFX><BANKMSGSRSV1><STMTTRN><NAME>A,1</STMTTRN></BANKTRANLIST>\r\n";
    const auto statement = modifyOfxStatement(source, CommentField::notes, DecimalSeparator::point);
    EXPECT_EQ(statement.viewText,
              "<OFX>\r\n<BANKMSGSRSV1>\r\r\n<STMTTRN><MEMO>A.1</STMTTRN>\r\r\n\r\r\n</BANKTRANLIST>\r\r\n");
}

struct MarkerCase {
    const char* name;
    DecimalSeparator decimalSeparator;
    const char* expectedEnd;  // the view after the 523 leading characters
};

// The marker is the source's 15 characters from the 524th: "12,34<TRNAMT>XY".
constexpr MarkerCase kMarkerCases[] = {
    {"a substitution changed the marker: no break after it", DecimalSeparator::point, "12.34<TRNAMT>XYZ\r\r\n"},
    {"the marker kept: a break after it", DecimalSeparator::comma, "12,34<TRNAMT>XY\r\r\nZ\r\r\n"},
};

TEST(ModifyOfxStatementTest, MarkerIsTakenFromTheSourceBeforeSubstitution) {
    const std::string leading(523, 'A');
    const std::string source = leading + "12,34<TRNAMT>XYZ\r\n";
    for (const auto& testCase : kMarkerCases) {
        SCOPED_TRACE(testCase.name);
        const auto statement = modifyOfxStatement(source, CommentField::notes, testCase.decimalSeparator);
        EXPECT_EQ(statement.viewText, leading + testCase.expectedEnd);
    }
}

}  // namespace
}  // namespace relvo
