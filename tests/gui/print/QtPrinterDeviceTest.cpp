/*
 * Prints statements through the Qt printer device into PDF files and reads them back with the PDF
 * helpers. The checks cover page size and orientation, page count, font, tab columns, header
 * layout, page breaks and that no amount of a long statement is lost. Each case builds a new
 * device on the fixture's single PDF path, so each print overwrites the previous file. The last
 * test checks that cancelling Qt's print dialog gives no device.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <map>

#include "gui/print/PdfTools.h"
#include "gui/print/PrinterChoice.h"
#include "gui/print/QtPrinterDevice.h"
#include "print/PrintStatement.h"
#include "support/TempFolder.h"
#include "text/ShownLines.h"

namespace relvo {
namespace {

using test::findWord;
using test::kPointsPerMillimetre;
using test::pdfWords;

// A device that prints to a PDF file, as when the user picks printing to a file.
std::unique_ptr<QtPrinterDevice> pdfDevice(const std::filesystem::path& pdf) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf.string()));
    return std::make_unique<QtPrinterDevice>(std::move(printer));
}

// Top-left corner of the printable area on the sheet, in points.
QPointF printableCorner(const QtPrinterDevice& device) { return device.printer().pageRect(QPrinter::Point).topLeft(); }

// The two tabs that print a TSV statement, both in portrait.
const std::pair<const char*, PrintedTab> kTsvTabs[] = {{"TSV -> QIF", PrintedTab::qifConversion},
                                                       {"TSV -> OFX", PrintedTab::ofxConversion}};

std::string numberedLines(int count) {
    std::string body;
    // Numbering from 1001 gives every line the same width and a unique word such as Ligne1001.
    for (int line = 1; line <= count; ++line) body += "Ligne" + std::to_string(1000 + line) + "\r\n";
    return body;
}

class QtPrinterDeviceTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::filesystem::path pdf = folder.path() / "releve.pdf";
};

TEST_F(QtPrinterDeviceTest, PrintsTheStatementOnA4InTheTabsOrientation) {
    struct Case {
        const char* name;
        PrintedTab tab;
        const char* pageSize;
    };
    const Case cases[] = {
        {"TSV tab, portrait", PrintedTab::qifConversion, "Page size:       595 x 842 pts (A4)"},
        {"OFX tab, landscape", PrintedTab::ofxModification, "Page size:       842 x 595 pts (A4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = pdfDevice(pdf);
        // The path and body are Windows-1252 bytes, which come back from the PDF as é and É in the
        // expected text below.
        printStatement({c.tab, "/home/anne/Relev\xE9s/mars.tsv", "06/03/2024\tCAF\xC9 DES ARTS\t-3,50\r\nSolde\r\n"},
                       "14/05/2007", "09:05:07", *device);
        const std::string info = test::pdfInfo(pdf);
        EXPECT_NE(info.find(c.pageSize), std::string::npos) << info;
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        const std::string text = test::pdfText(pdf, 1, 1);
        // Date d 'impression is matched with its space before the apostrophe, as the header prints
        // it.
        for (const char* expected : {"Relevé d'opérations", "Date d 'impression : 14/05/2007 à 09:05:07",
                                     "Nom du fichier : /home/anne/Relevés/mars.tsv", "CAFÉ DES ARTS", "Solde"}) {
            EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing from:\n" << text;
        }
    }
}

TEST_F(QtPrinterDeviceTest, CourierNewIsAFixedPitchEightPointFontAndTabsReachColumnsOfEight) {
    auto device = pdfDevice(pdf);
    printStatement({PrintedTab::qifConversion, "/tmp/a.tsv", "06/03/2024\tPRLV\r\nabc\tX\r\n"}, "14/05/2007",
                   "09:05:07", *device);
    // The embedded font looked for is LiberationMono, the metric match for Courier New.
    EXPECT_NE(test::pdfFonts(pdf).find("LiberationMono"), std::string::npos) << test::pdfFonts(pdf);
    const auto words = pdfWords(pdf);
    // At 8 points a fixed-pitch character is 0.6 em wide: 4.8 points.
    const double column = 0.6 * 8;
    const auto date = findWord(words, "06/03/2024");
    // Tab stops fall every 8 columns. 06/03/2024 is 10 characters, so its tab goes to column 16,
    // 76.8 points from the date. abc is 3 characters, so its tab goes to column 8, 38.4 points.
    EXPECT_NEAR(findWord(words, "PRLV").left - date.left, 16 * column, 0.5);
    EXPECT_NEAR(findWord(words, "X").left - date.left, 8 * column, 0.5);
}

TEST_F(QtPrinterDeviceTest, HeaderAboveTheRuleBodyBelowAndTheOfxTabFiveMillimetresRight) {
    std::map<PrintedTab, double> leftOnTab;
    for (const auto& [name, tab] : kTsvTabs) {
        SCOPED_TRACE(name);
        auto device = pdfDevice(pdf);
        printStatement({tab, "/tmp/a.tsv", "Corps\r\n"}, "14/05/2007", "09:05:07", *device);
        const QPointF corner = printableCorner(*device);
        const auto words = pdfWords(pdf);
        const auto title = findWord(words, "Relevé");
        const auto fileName = findWord(words, "/tmp/a.tsv");
        const auto body = findWord(words, "Corps");
        // The header rule lies 20 mm below the top of the printable area.
        const double rule = corner.y() + 20 * kPointsPerMillimetre;
        // The first line starts 8 mm below the area's top; its glyph box begins a little lower.
        EXPECT_NEAR(title.top, corner.y() + 8 * kPointsPerMillimetre, 2.0);
        // Allowing 8 points for the file name's own line keeps the whole line above the rule, not
        // just its top.
        EXPECT_LT(fileName.top + 8, rule);
        EXPECT_GT(body.top, rule);
        EXPECT_DOUBLE_EQ(body.left, title.left);
        // Measured from the printable area's left edge, so the two tabs can be compared.
        leftOnTab[tab] = title.left - corner.x();
    }
    // 10 mm is about 28.35 points, and the OFX tab's extra 5 mm is about 14.17 points.
    EXPECT_NEAR(leftOnTab[PrintedTab::qifConversion], 10 * kPointsPerMillimetre, 1.0);
    EXPECT_NEAR(leftOnTab[PrintedTab::ofxConversion] - leftOnTab[PrintedTab::qifConversion], 5 * kPointsPerMillimetre,
                0.1);
}

TEST_F(QtPrinterDeviceTest, LongBodyGoesOnOverNewPagesWithoutTheHeader) {
    auto device = pdfDevice(pdf);
    printStatement({PrintedTab::qifConversion, "/tmp/a.tsv", numberedLines(200)}, "14/05/2007", "09:05:07", *device);
    const QRectF area = device->printer().pageRect(QPrinter::Point);

    const std::string info = test::pdfInfo(pdf);
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    // Relev would match the header title if it were printed on page 2 or 3.
    EXPECT_EQ(test::pdfText(pdf, 2, 3).find("Relev"), std::string::npos) << "header repeated";

    // Every line once and in order, none below the printable area, each new page going on at the
    // origin's height (8 mm below the area's top).
    const auto words = pdfWords(pdf);
    // The title is the first line of page 1, and each continuation page starts its body at that
    // same height.
    const double firstLineTop = findWord(words, "Relevé").top;
    std::vector<test::PdfWord> lines;
    for (const auto& word : words) {
        // rfind from position 0 checks only for the prefix.
        if (word.text.rfind("Ligne", 0) == 0) lines.push_back(word);
    }
    ASSERT_EQ(lines.size(), 200u);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        SCOPED_TRACE(lines[index].text);
        EXPECT_EQ(lines[index].text, "Ligne" + std::to_string(1001 + index));
        EXPECT_LT(lines[index].top, area.bottom());
        if (index > 0 && lines[index].page != lines[index - 1].page) {
            EXPECT_EQ(lines[index].page, lines[index - 1].page + 1);
            EXPECT_NEAR(lines[index].top, firstLineTop, 0.01);
        }
    }
}

// The last field of each dated line: the amounts of a statement.
std::vector<std::string> amountsOf(const std::string& statement) {
    std::vector<std::string> amounts;
    for (const std::string_view line : shownLines(statement)) {
        // A dated line has more than 10 characters with slashes at positions 2 and 5, as in
        // 06/03/2024.
        const bool dated = line.size() > 10 && line[2] == '/' && line[5] == '/';
        const std::size_t tab = line.rfind('\t');
        // A line whose last tab ends it has an empty last field and gives no amount.
        if (dated && tab != std::string_view::npos && tab + 1 < line.size()) amounts.emplace_back(line.substr(tab + 1));
    }
    return amounts;
}

std::size_t occurrences(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    // Searching again from one past each hit also counts overlapping matches.
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

TEST_F(QtPrinterDeviceTest, EveryAmountOfAYearlyStatementIsOnPaperWithLongLinesWrapped) {
    const std::string statement = test::readBytes(std::filesystem::path(RELVO_SAMPLES) / "releve-800-operations.tsv");
    const std::vector<std::string> amounts = amountsOf(statement);
    // The sample must give more than 790 amounts for the check below to cover a yearly statement.
    ASSERT_GT(amounts.size(), 790u);
    for (const auto& [name, tab] : kTsvTabs) {
        SCOPED_TRACE(name);
        auto device = pdfDevice(pdf);
        printStatement({tab, "/tmp/releve.tsv", statement}, "14/05/2007", "09:05:07", *device);
        const QRectF sheet = device->printer().paperRect(QPrinter::Point);
        const std::string info = test::pdfInfo(pdf);
        const std::size_t pagesAt = info.find("Pages:");
        ASSERT_NE(pagesAt, std::string::npos);
        // stoi skips the spaces after Pages: and reads the count.
        const int pages = std::stoi(info.substr(pagesAt + 6));
        const std::string text = test::pdfText(pdf, 1, pages);
        for (const std::string& amount : amounts) {
            // At least as many times as the amount appears in the statement, since the same text
            // may also show up inside other words.
            EXPECT_GE(occurrences(text, amount), std::count(amounts.begin(), amounts.end(), amount)) << amount;
        }
        // Nothing starts beyond the sheet's right edge.
        for (const auto& word : pdfWords(pdf)) EXPECT_LT(word.left, sheet.width()) << word.text;
    }
}

TEST(PrinterChoice, CancelInQtsPrintDialogGivesNoDevice) {
    bool printDialogShown = false;
    // Once the dialog runs its own event loop, the user cancels it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        printDialogShown = dialog != nullptr;
        if (dialog) dialog->reject();
    });
    // Called with no parent widget, and cancelling must give a null device.
    EXPECT_EQ(choosePrinterWithDialog(nullptr), nullptr);
    EXPECT_TRUE(printDialogShown);
}

}  // namespace
}  // namespace relvo
