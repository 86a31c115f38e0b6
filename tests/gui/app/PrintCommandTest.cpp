/*
 * Tests the Print command on each of the three tabs. The fixture builds a MainWindow on scripted
 * services and a temporary folder. opened fills a tab's source path box and source view as the
 * Open command would, and printOn scripts the print dialog to hand back a recording device,
 * triggers the menu action, and returns the recorded drawing log. The tests check the refusal when
 * nothing is open (the view's font changes first), the cancel message, the paper orientation,
 * origin and text for each tab, the header's date format, and a real PDF printed on landscape A4.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QLineEdit>
#include <QPrinter>
#include <QTabWidget>
#include <regex>

#include "gui/app/MainWindow.h"
#include "gui/common/StatementView.h"
#include "gui/print/PdfTools.h"
#include "gui/print/PrintHeaderText.h"
#include "gui/print/QtPrinterDevice.h"
#include "print/RecordingPrinterDevice.h"
#include "support/Controls.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

using namespace relvo::test;

namespace relvo {
namespace {

using test::printedTexts;
using test::RecordingPrinterDevice;
using Lines = std::vector<std::string>;

const QString kNothingToPrint = QStringLiteral("Vous devez ouvrir un fichier avant de l'imprimer");
const QString kCourier = QStringLiteral("MS Courrier New");

class PrintCommandTest : public ::testing::Test {
protected:
    // What the Open command leaves on a tab: its source path and its source view (listed in the
    // order of the tabs, kQifTab first).
    void opened(int tab, const QString& path, const std::string& body) {
        // Both arrays are in tab order, so the tab number indexes them directly.
        QLineEdit* const pathBoxes[] = {boxNamed(window, "Text4"), boxNamed(window, "ChemSourceOFX"),
                                        boxNamed(window, "Text5")};
        StatementView* const views[] = {viewNamed(window, "Text2"), viewNamed(window, "TextOFX"),
                                        viewNamed(window, "Text6")};
        pathBoxes[tab]->setText(path);
        views[tab]->showStatement(body);
    }

    // Runs the command on the tab with a recording printer and gives back what was drawn.
    RecordingPrinterDevice::Log printOn(int tab) {
        auto device = std::make_unique<RecordingPrinterDevice>();
        // The log is taken before the device is moved into the services, so it can still be read
        // after the device has been handed over and used.
        const auto log = device->log();
        services.expectPrintDialog(std::move(device));
        tabsOf(window)->setCurrentIndex(tab);
        actionNamed(window, "mnu_Print")->trigger();
        // Read after trigger, so the log holds everything the command drew.
        return *log;
    }

    test::ScriptedServices services;
    test::TempFolder folder;
    MainWindow window{services, folder.path()};
};

TEST_F(PrintCommandTest, RefusesWithoutAFileAndChangesTheViewFontFirst) {
    struct Case {
        const char* name;
        int tab;
        bool emptyFileOpened;
        StatementView* view;
        bool courier;
    };
    // Only the QIF tab keeps its font. On the other two tabs the refusal happens after the view
    // has been set to kCourier.
    const Case cases[] = {
        {"TSV -> QIF, nothing open, font kept", MainWindow::kQifTab, false, viewNamed(window, "Text2"), false},
        {"OFX, nothing open", MainWindow::kOfxModificationTab, false, viewNamed(window, "TextOFX"), true},
        {"TSV -> OFX, nothing open", MainWindow::kOfxConversionTab, false, viewNamed(window, "Text6"), true},
        {"TSV -> OFX, empty file open: the view is tested", MainWindow::kOfxConversionTab, true,
         viewNamed(window, "Text6"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With an empty file open on tab 2 the command still refuses, so the test is on the view's
        // text and not on the path box.
        if (c.emptyFileOpened) opened(c.tab, QStringLiteral("/tmp/vide.tsv"), "");
        tabsOf(window)->setCurrentIndex(c.tab);
        services.expectMessage(kNothingToPrint, QStringLiteral("Erreur !"), MessageIcon::warning);
        // Only the warning is scripted.
        actionNamed(window, "mnu_Print")->trigger();  // a Print dialog here would fail the script
        services.verifyAllUsed();
        EXPECT_EQ(c.view->font().family() == kCourier, c.courier) << c.view->font().family().toStdString();
    }
}

// The status bar says where the statement was printed; a cancel leaves it as it was.
TEST_F(PrintCommandTest, CancelInThePrintDialogIsSaidAndNothingPrinted) {
    opened(MainWindow::kQifTab, QStringLiteral("/home/anne/mars.tsv"), "ligne\r\n");
    printOn(MainWindow::kQifTab);
    EXPECT_EQ(window.statusText(), QStringLiteral("Relevé envoyé à l'imprimante : Imprimante de test"));
    // A print dialog that gives back nullptr stands for the user cancelling.
    services.expectPrintDialog(nullptr);
    services.expectMessage(QStringLiteral("Vous avez annulé l'impression"), QStringLiteral("Annulation"),
                           MessageIcon::information);
    actionNamed(window, "mnu_Print")->trigger();
    // The status from the earlier print stays in place after the cancel.
    EXPECT_EQ(window.statusText(), QStringLiteral("Relevé envoyé à l'imprimante : Imprimante de test"));
}

TEST_F(PrintCommandTest, PrintsTheTabsOwnPathAndView) {
    // Every tab holds something, so that a box read from the wrong tab shows.
    opened(MainWindow::kQifTab, QStringLiteral("C:\\Banque\\qif.tsv"), "QIF 1\r\nQIF 2\r\n");
    opened(MainWindow::kOfxModificationTab, QStringLiteral("/home/anne/relevé.ofx"), "\r\r\n<OFX>\r\r\n</OFX>\r\r\n");
    opened(MainWindow::kOfxConversionTab, QStringLiteral("/home/anne/ofx.tsv"), "OFX 1\r\n");
    boxNamed(window, "Text3")->setText(QStringLiteral("/tmp/destination.qif"));
    boxNamed(window, "Text8")->setText(QStringLiteral("/tmp/destination.ofx"));
    struct Case {
        const char* name;
        int tab;
        const char* orientation;
        const char* origin;
        Lines texts;
    };
    // Texts are compared from index 2 on, after the title and the date. The Windows path is
    // printed without its drive. The OFX view's leading CR CR LF adds one more empty line. The OFX
    // tab prints in landscape, and the TSV to OFX tab uses a different origin.
    const Case cases[] = {
        {"TSV -> QIF",
         MainWindow::kQifTab,
         "orientation portrait",
         "origin -10,-8",
         {"Nom du fichier : Banque\\qif.tsv", "", "", "QIF 1", "QIF 2"}},
        {"OFX",
         MainWindow::kOfxModificationTab,
         "orientation landscape",
         "origin -10,-8",
         {"Nom du fichier : /home/anne/relev\xE9.ofx", "", "", "", "<OFX>", "</OFX>"}},
        {"TSV -> OFX",
         MainWindow::kOfxConversionTab,
         "orientation portrait",
         "origin -15,-8",
         {"Nom du fichier : /home/anne/ofx.tsv", "", "", "OFX 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto log = printOn(c.tab);
        EXPECT_NE(std::find(log.begin(), log.end(), c.orientation), log.end());
        EXPECT_NE(std::find(log.begin(), log.end(), c.origin), log.end());
        const Lines texts = printedTexts(log);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(Lines(texts.begin() + 2, texts.end()), c.texts);
        // Each print job's log ends with "end".
        EXPECT_EQ(log.back(), "end");
    }
    // No tab printed with a message shown.
    EXPECT_TRUE(services.shownMessages.empty());
}

TEST_F(PrintCommandTest, EmptyFileOnTheQifTabPrintsTheHeaderAlone) {
    opened(MainWindow::kQifTab, QStringLiteral("/tmp/vide.tsv"), "");
    const Lines texts = printedTexts(printOn(MainWindow::kQifTab));
    // An empty view gives exactly five drawn texts: the header lines and no statement line.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], "Relev\xE9 d'op\xE9rations");
    EXPECT_EQ(texts[2], "Nom du fichier : /tmp/vide.tsv");
}

TEST_F(PrintCommandTest, HeaderDateIsDayMonthYearAndTimeIsTheRegionalLongTime) {
    // The date is read before and after the print, so a print that crosses midnight still matches
    // one of the two days.
    const QDateTime before = QDateTime::currentDateTime();
    opened(MainWindow::kQifTab, QStringLiteral("/tmp/a.tsv"), "x\r\n");
    const std::string dateLine = printedTexts(printOn(MainWindow::kQifTab)).at(1);
    const QDateTime after = QDateTime::currentDateTime();

    // The date of one of the two moments, then the time with its seconds.
    const std::regex shape("Date d 'impression : ([0-9]{2}/[0-9]{2}/[0-9]{4}) \xE0 [0-9]{1,2}:[0-9]{2}:[0-9]{2}");
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(dateLine, parts, shape)) << dateLine;
    const std::string date = parts[1].str();
    EXPECT_TRUE(date == printDateText(before) || date == printDateText(after)) << date;
}

TEST_F(PrintCommandTest, PrintsTheOfxTabToAPdfFileOnLandscapeA4) {
    const auto pdf = folder.path() / "impression.pdf";
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf.string()));
    // A real QPrinter writing a PDF replaces the recording device, so the page size and the
    // extracted text can be checked.
    services.expectPrintDialog(std::make_unique<QtPrinterDevice>(std::move(printer)));
    opened(MainWindow::kOfxModificationTab, QStringLiteral("/home/anne/relevé.ofx"),
           "\r\r\n<OFX>\r\r\n<STMTTRN>\r\r\n<NAME>CAF\xC9\r\r\n</STMTTRN>\r\r\n</OFX>\r\r\n");
    tabsOf(window)->setCurrentIndex(MainWindow::kOfxModificationTab);
    actionNamed(window, "mnu_Print")->trigger();
    EXPECT_EQ(window.statusText(),
              QStringLiteral("Relevé imprimé dans le fichier : ") + QString::fromStdString(pdf.string()));

    const std::string info = test::pdfInfo(pdf);
    // A4 in landscape is 842 by 595 points, and the short statement fits on one page.
    EXPECT_NE(info.find("Page size:       842 x 595 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    const std::string text = test::pdfText(pdf, 1, 1);
    // "\\s*" tolerates the layout's spaces and breaks around each line; every other character must
    // match.
    const std::regex expected(
        "\\s*Relevé d'opérations\n"
        "\\s*Date d 'impression : .+ à [0-9:]+\n"
        "\\s*Nom du fichier : /home/anne/relevé.ofx\n"
        "\\s*<OFX>\n\\s*<STMTTRN>\n\\s*<NAME>CAFÉ\n\\s*</STMTTRN>\n\\s*</OFX>\n\\s*");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

}  // namespace
}  // namespace relvo
