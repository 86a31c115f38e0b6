#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <string>

#include "gui/common/StatementView.h"
#include "print/PrintStatement.h"
#include "print/PrintedLines.h"
#include "print/RecordingPrinterDevice.h"
#include "text/ShownLines.h"

namespace relvo {
namespace {

// A statement of about `size` bytes whose lines carry every kind of line break, numbered so that
// a line lost, doubled or out of order shows.
std::string mixedStatement(std::size_t size) {
    const char* const breaks[] = {"\r\n", "\r\r\n", "\r", "\n"};
    std::string bytes;
    for (int line = 0; bytes.size() < size; ++line) {
        bytes += std::to_string(line) + "\tCARTE X1234 CAF\xC9\t-3,50";
        bytes += breaks[line % 4];
    }
    return bytes;
}

// Runs the event loop until every zero-delay call queued so far (as the view queues its slices) has
// come due: one queued now comes after them, as they come in the order they were queued.
void runEverythingQueued(const QObject& context) {
    bool reached = false;
    QTimer::singleShot(0, &context, [&reached] { reached = true; });
    ASSERT_TRUE(QTest::qWaitFor([&reached] { return reached; }, 10000));
}

TEST(StatementViewSlices, ALongStatementShowsItsFirstLinesAtOnceAndTheRestWhileTheLoopRuns) {
    StatementView view;
    const std::string bytes = mixedStatement(3'000'000);
    QSignalSpy allIn(&view, &StatementView::fullyShown);
    view.showStatement(bytes);
    EXPECT_FALSE(view.isFullyShown());
    EXPECT_EQ(view.document()->findBlockByNumber(0).text(), QStringLiteral("0\tCARTE X1234 CAFÉ\t-3,50"));
    EXPECT_EQ(view.statementText(), bytes) << "commands read the whole statement at once";

    ASSERT_TRUE(allIn.wait(10000));
    EXPECT_TRUE(view.isFullyShown());
    EXPECT_EQ(view.toPlainText(), textForDisplay(bytes)) << "slices join exactly as the whole text";
    EXPECT_EQ(static_cast<std::size_t>(view.blockCount()), shownLines(bytes).size() + 1)
        << "the last break leaves an empty last line";
}

TEST(StatementViewSlices, AnotherShowingOrAClearingStopsTheSlicesStillToCome) {
    StatementView view;
    QSignalSpy allIn(&view, &StatementView::fullyShown);
    view.showStatement(mixedStatement(3'000'000));
    const std::string small = "06/03/2024\tPRLV\t-1,00\r\n";
    view.showStatement(small);
    EXPECT_TRUE(view.isFullyShown());
    view.showStatement(mixedStatement(3'000'000));
    view.clearStatement();
    EXPECT_TRUE(view.isFullyShown());
    runEverythingQueued(view);  // the slices queued by the two abandoned showings come due
    EXPECT_TRUE(view.toPlainText().isEmpty());
    view.showStatement(small);
    runEverythingQueued(view);  // and whatever this showing might have queued
    EXPECT_EQ(view.toPlainText(), QStringLiteral("06/03/2024\tPRLV\t-1,00\n"));
    EXPECT_EQ(allIn.count(), 2) << "only the two small showings came to an end";
}

TEST(StatementViewSlices, AStatementUnderASliceIsInTheViewWhenShowStatementReturns) {
    StatementView view;
    QSignalSpy allIn(&view, &StatementView::fullyShown);
    view.showStatement(mixedStatement(200'000));
    EXPECT_TRUE(view.isFullyShown());
    EXPECT_EQ(allIn.count(), 1);
}

// The view and the printout divide a statement into the same lines.
TEST(ViewAndPrintout, ShowTheSameLines) {
    const std::string bodies[] = {
        "a\r\nb\r\n", "<OFX>\r\r\n<STMTTRN>\r\r\n",
        "a\rb\nc",    "a\n\rb",
        "a\r\r\r\nb", "\r\n\r\n",
        "",           "\"CARTE X4527\nLIBRAIRIE\"\t-18,90\r\n",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        StatementView view;
        view.showStatement(body);
        QStringList shownOnScreen = view.toPlainText().split(QLatin1Char('\n'));
        // A break at the very end leaves an empty last block in the view and prints nothing.
        if (shownOnScreen.back().isEmpty()) shownOnScreen.removeLast();
        std::vector<std::string> shown;
        for (const QString& line : shownOnScreen) shown.push_back(expandTabs(line.toStdString()));

        test::RecordingPrinterDevice device;
        printStatement({PrintedTab::qifConversion, "/tmp/a.tsv", body}, "14/05/2007", "09:05:07", device);
        const std::vector<std::string> texts = test::printedTexts(*device.log());
        EXPECT_EQ(shown, std::vector<std::string>(texts.begin() + 5, texts.end()));
    }
}

}  // namespace
}  // namespace relvo
