/*
 * Checks messageBoxText, the change QtServices makes to message text. Removing U+2060 WORD JOINER
 * must give back the original text. A joiner goes between "ex:" and its digits, and the other
 * samples come back unchanged. The second test shows a real message box at two font sizes and
 * reads its label. It then lays that text out with QTextLayout at every width from an eighth of
 * its full width upwards, asserting that no line starts inside "(ex:12345)".
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextLayout>
#include <QTimer>

#include "gui/common/QtServices.h"
#include "support/LayoutChecks.h"

namespace relvo {
namespace {

// The message holds a "\r\n" break and the "(ex:12345)" group that must stay on one line.
const QString kMissingBankCode = QStringLiteral(
    "Le code Banque doit être constitué de 5 caractères numériques (ex:12345)\r\n"
    "Paramétrez vos données bancaires dans le Menu Options");

// The lines Qt breaks `text` into at `width` pixels, as [start, end) character ranges.
std::vector<std::pair<int, int>> linesAt(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<std::pair<int, int>> lines;
    layout.beginLayout();
    // createLine gives an invalid line once all the text has been placed, which ends the loop.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before textStart and textLength mean anything for that line.
        line.setLineWidth(width);
        lines.emplace_back(line.textStart(), line.textStart() + line.textLength());
    }
    layout.endLayout();
    return lines;
}

TEST(MessageBoxTextTest, ShowsTheSameCharactersJoiningOnlyLetterColonDigit) {
    EXPECT_EQ(messageBoxText(kMissingBankCode).remove(QChar(0x2060)), kMissingBankCode);
    // The joiner sits between the colon and the first digit, so the group is 11 characters long.
    EXPECT_EQ(messageBoxText(QStringLiteral("(ex:12345)")), QStringLiteral("(ex:\u206012345)"));
    // None of these has a letter, a colon and a digit in a row: a space after the colon, a
    // backslash after it, or a digit before it.
    for (const QString& unchanged :
         {QStringLiteral("Impossible d'ouvrir le fichier: /tmp/a.tsv"), QStringLiteral("Ligne 2 : « Ł »"),
          QStringLiteral("C:\\Compta\\a.ofx"), QStringLiteral("10:30")}) {
        EXPECT_EQ(messageBoxText(unchanged), unchanged);
    }
}

// However narrow the box QtServices shows, "(ex:12345)" stays on one line of its label.
TEST(MessageBoxTextTest, MissingBankCodeExampleNeverBreaks) {
    for (const int points : {0, 13}) {
        SCOPED_TRACE(points == 0 ? "system font" : "13-point font");
        const test::SystemFontScope font(points);
        bool checked = false;
        QTimer::singleShot(0, [&checked] {
            auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->accept();  // closes once this returns, whatever the checks find
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            const QString shown = label->text();
            // If "(ex:" starts at 70, the group with its joiner ends with ')' at 80, so groupEnd
            // is 81.
            const int groupStart = static_cast<int>(shown.indexOf(QStringLiteral("(ex:")));
            const int groupEnd = static_cast<int>(shown.indexOf(QLatin1Char(')'), groupStart)) + 1;
            ASSERT_GE(groupStart, 0);
            const int fullWidth = label->fontMetrics().horizontalAdvance(shown);
            // Widths below an eighth of the text's full width are not tried. The upper bound also
            // covers the label's real width.
            for (int width = fullWidth / 8; width <= std::max(label->width(), fullWidth); ++width) {
                for (const auto& [start, end] : linesAt(shown, label->font(), width)) {
                    // A line may start at groupStart itself, breaking before the group. Only a
                    // start strictly inside the group fails.
                    const bool splits = start > groupStart && start < groupEnd;
                    ASSERT_FALSE(splits) << "a line starts inside the group at " << width
                                         << " pixels: " << shown.mid(start, end - start).toStdString();
                }
            }
            checked = true;
        });
        QtServices services;
        services.showMessage(nullptr, kMissingBankCode, QStringLiteral("Informations bancaires"),
                             MessageIcon::information);
        // `checked` is set only when every ASSERT in the lambda passed, so a failure there also
        // fails here.
        EXPECT_TRUE(checked);
    }
}

}  // namespace
}  // namespace relvo
