/*
 * Checks that textForDisplay turns a statement's bytes into display text, reading them as
 * Windows-1252 and making one break of each CR LF, CR CR LF, lone CR or lone LF. It also checks
 * that StatementView shows that text while keeping the exact bytes it was given.
 */
#include <gtest/gtest.h>

#include <string>

#include "gui/common/StatementView.h"

namespace relvo {
namespace {

struct DisplayCase {
    const char* name;
    std::string bytes;
    QString shown;
};

TEST(TextForDisplay, ShowsEveryKindOfLineEndAsOneBreak) {
    const DisplayCase cases[] = {
        {"empty", "", QString()},
        {"CR LF", "a\r\nb\r\n", QStringLiteral("a\nb\n")},
        {"CR CR LF", "a\r\r\nb", QStringLiteral("a\nb")},
        {"two CR CR LF are two breaks", "a\r\r\n\r\r\nb", QStringLiteral("a\n\nb")},
        {"lone CR", "a\rb", QStringLiteral("a\nb")},
        {"lone LF", "a\nb", QStringLiteral("a\nb")},
        {"CR CR CR LF", "a\r\r\r\nb", QStringLiteral("a\n\nb")},
        {"Windows-1252 characters", "CHEQUE N\xB0 12\t\x80 \xE9", QStringLiteral("CHEQUE N° 12\t€ é")},
    };
    // Each case is traced by name, so a failure names the line ending or character at fault. The
    // runs of CRs show the pairing: CR CR LF is one break, while CR CR CR LF is two.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(textForDisplay(testCase.bytes).toStdString(), testCase.shown.toStdString());
    }
}

TEST(StatementView, KeepsTheBytesItShows) {
    StatementView view;
    EXPECT_FALSE(view.isEnabled());
    EXPECT_TRUE(view.isEmptyStatement());
    // The 0x81 byte comes out as U+0081 in the shown text, yet statementText still returns the
    // bytes unchanged, line ends included.
    const std::string bytes = "a\r\r\nCHEQUE N\xB0\x81\r\n";
    view.showStatement(bytes);
    EXPECT_TRUE(view.isEnabled());
    EXPECT_EQ(view.statementText(), bytes);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("a\nCHEQUE N°\u0081\n"));
    // A new view starts disabled; clearing empties it but leaves it enabled.
    view.clearStatement();
    EXPECT_TRUE(view.isEmptyStatement());
    EXPECT_TRUE(view.toPlainText().isEmpty());
    EXPECT_TRUE(view.isEnabled()) << "emptying keeps the view usable";
}

}  // namespace
}  // namespace relvo
