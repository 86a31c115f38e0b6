/*
 * Tests the Open command of the main window on its three tabs: the TSV to QIF tab (0), the OFX tab
 * (1) and the TSV to OFX tab (2). Each test arranges some window state and calls openOnTab with a
 * file, plus the message it should show when an error is expected. It then checks the tab's source
 * path box, its source view, its proposed destination and the emptied result view. It also checks
 * that the QIF operation count, the clipboard and the other tabs' snapshots stay as expected.
 * Further tests cover the size limit, a size or content that cannot be read, a cancelled dialog,
 * and the bundled samples.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>

#include "MainWindowFixture.h"
#include "gui/common/StatementView.h"
#include "ofx/OfxSample.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

// One message for two cases: a file over the size limit, and a file whose size cannot be read at
// all.
const ShownMessage kTooBigMessage{kTooBig, QStringLiteral("Erreur !"), MessageIcon::error};

// The count goes to the conversion dialog from the window: what the user copied stays on the clipboard.
TEST_F(MainWindowTest, OpeningOnTab0FillsItsBoxesAndKeepsTheCountLeavingTheClipboardAlone) {
    // Text on the clipboard beforehand proves that opening neither copies into it nor clears it.
    QGuiApplication::clipboard()->setText(QStringLiteral("FR76 3000 4012 3400 0123 4567 890"));
    // The result view of tab 0 holds text before the open, so the later empty check shows that
    // opening cleared it.
    viewNamed(window, "Text1")->showStatement("!Type:Bank\r\n");
    boxNamed(window, "Text3")->setText(QStringLiteral("/tmp/tape.qif"));
    // Snapshot of the two other tabs, compared after the open to show that only tab 0 changed.
    const auto otherTabs = std::make_pair(stateOfTab(1), stateOfTab(2));
    // The name has two dots and the last line ends with a lone CR and no LF.
    const auto file = folder.write("releve.mars.tsv", tsvStatement(12) + "Solde final\t1,00\r");

    openOnTab(0, file);

    EXPECT_EQ(boxNamed(window, "Text4")->text(), pathOf(file));
    // The lone CR at the end has become CR LF in the view.
    EXPECT_EQ(viewNamed(window, "Text2")->statementText(), tsvStatement(12) + "Solde final\t1,00\r\n");
    EXPECT_TRUE(viewNamed(window, "Text2")->isEnabled());
    // Only the last extension is replaced: "releve.mars.tsv" becomes "releve.mars.qif", and the
    // ".mars" part stays.
    EXPECT_EQ(boxNamed(window, "Text3")->text(), pathOf(folder.path() / "releve.mars.qif"));
    EXPECT_EQ(viewNamed(window, "Text1")->statementText(), "");
    // Twelve dated lines plus the "Solde final" line give 13.
    EXPECT_EQ(window.qifOperationCount(), 13);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("FR76 3000 4012 3400 0123 4567 890"));
    EXPECT_EQ(std::make_pair(stateOfTab(1), stateOfTab(2)), otherTabs);
    EXPECT_EQ(window.currentTab(), 0);
}

// One file to open, with the operation count it should give and the exact text the source view
// should hold afterwards.
struct CountCase {
    const char* name;
    std::string bytes;
    int count;
    std::string shown;  // what the view holds: every line followed by CR LF
};

TEST_F(MainWindowTest, KeepsTheOperationCountForTheConversionDialog) {
    // The expected counts pin the rule: 12 dated lines give 12, one more empty line gives 13, and
    // a file with no dated line gives 0. Line ends of LF alone or CR alone are shown as CR LF, and
    // a CR LF inside a quoted label stays inside its line, so it adds no count.
    const CountCase cases[] = {
        {"twelve dated lines", tsvStatement(12), 12, tsvStatement(12)},
        {"trailing empty line", tsvStatement(12) + "\r\n", 13, tsvStatement(12) + "\r\n"},
        {"no dated line", "Date\tLibell\xE9\tMontant\r\nSolde\t1,00\r\n", 0,
         "Date\tLibell\xE9\tMontant\r\nSolde\t1,00\r\n"},
        {"empty file", "", 0, ""},
        {"LF-only file beginning with a date", "01/03/2024\tA\t-1\n02/03/2024\tB\t-2\n", 2,
         "01/03/2024\tA\t-1\r\n02/03/2024\tB\t-2\r\n"},
        {"lone CR line ends, none after the last line", "01/03/2024\tA\t-1\r02/03/2024\tB\t-2", 2,
         "01/03/2024\tA\t-1\r\n02/03/2024\tB\t-2\r\n"},
        {"CR LF inside a quoted label, kept in its line", "01/03/2024\t\"A\r\nB\"\t-1\r\n02/03/2024\tB\t-2\r\n", 2,
         "01/03/2024\t\"A\r\nB\"\t-1\r\n02/03/2024\tB\t-2\r\n"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The same file name is rewritten for each case, so every open replaces the previous
        // source on tab 0.
        const auto file = folder.write("releve.tsv", testCase.bytes);
        openOnTab(0, file);
        EXPECT_EQ(window.qifOperationCount(), testCase.count);
        // The file is still shown and recorded, whatever its count.
        EXPECT_EQ(boxNamed(window, "Text4")->text(), pathOf(file));
        EXPECT_EQ(viewNamed(window, "Text2")->statementText(), testCase.shown);
        // The destination is derived again on each open, whatever the previous case left in the
        // box.
        EXPECT_EQ(boxNamed(window, "Text3")->text(), pathOf(folder.path() / "releve.qif"));
    }
}

// Opening on tab 2 never touches the QIF count: it stays 0.
TEST_F(MainWindowTest, OpeningOnTab2KeepsTheQifCountAndTheClipboard) {
    QGuiApplication::clipboard()->setText(QStringLiteral("texte d'un autre programme"));
    // Text in the result view of tab 2, which the open must clear.
    viewNamed(window, "Text9")->showStatement("<OFX>");
    const auto otherTabs = std::make_pair(stateOfTab(0), stateOfTab(1));
    std::filesystem::create_directory(folder.path() / "dossier.mars");
    // The file name has no dot, but its folder's name does.
    const auto file = folder.write("dossier.mars/releve", tsvStatement(4));

    openOnTab(2, file);

    EXPECT_EQ(boxNamed(window, "Text5")->text(), pathOf(file));
    EXPECT_EQ(viewNamed(window, "Text6")->statementText(), tsvStatement(4));
    EXPECT_TRUE(viewNamed(window, "Text6")->isEnabled());
    // Only the file name is used to find an extension, so the dot in "dossier.mars" is not taken
    // for one.
    EXPECT_EQ(boxNamed(window, "Text8")->text(), pathOf(folder.path() / "dossier.mars" / "releve.ofx"))
        << "without a dot in the name the extension is added, the folder's name untouched";
    EXPECT_EQ(viewNamed(window, "Text9")->statementText(), "");
    EXPECT_EQ(window.qifOperationCount(), 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("texte d'un autre programme"));
    EXPECT_EQ(std::make_pair(stateOfTab(0), stateOfTab(1)), otherTabs);
}

// On the OFX tab the statement is laid out with extra line breaks, and the tab's count box shows
// the number of operations.
TEST_F(MainWindowTest, OpeningOnTab1ShowsTheStatementLaidOutAndItsOperationCount) {
    // Both options are checked before the open to show that opening leaves them as they are.
    optionNamed(window, "NomOFX")->setChecked(true);
    optionNamed(window, "VirguleOFX")->setChecked(true);
    const auto otherTabs = std::make_pair(stateOfTab(0), stateOfTab(2));
    // Written as one line with an OFX header of lone LFs.
    const auto file = folder.write("releve.ofx", writtenOfxStatement());

    openOnTab(1, file);

    EXPECT_EQ(boxNamed(window, "ChemSourceOFX")->text(), pathOf(file));
    // The header's lone LFs made CR LF; a break before the message set, two before the account and
    // the list; CR CR LF after "<DTEND>20070528" (the 15 characters from the 524th) and before each
    // operation, twice before the list's end; and the CR LF ending the file's one line, made CR CR LF.
    const std::string laidOut =
        "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
        "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n" +
        kOfxSignOn + "\r\n" + kOfxMessages + "\r\n\r\n" + kOfxAccount + "\r\n\r\n" + kOfxListStart + "\r\r\n\r\r\n" +
        kOfxFirstOperation + "\r\r\n" + kOfxSecondOperation + "\r\r\n\r\r\n" + kOfxClosing + "\r\r\n";
    EXPECT_EQ(viewNamed(window, "TextOFX")->statementText(), laidOut);
    EXPECT_TRUE(viewNamed(window, "TextOFX")->isEnabled());
    // Two operations in the sample, so the box reads "2".
    EXPECT_EQ(boxNamed(window, "Text7")->text(), QStringLiteral("2"));
    EXPECT_TRUE(optionNamed(window, "NomOFX")->isChecked());
    EXPECT_TRUE(optionNamed(window, "VirguleOFX")->isChecked());
    // Opening on the OFX tab never changes the QIF count.
    EXPECT_EQ(window.qifOperationCount(), 0);
    EXPECT_EQ(std::make_pair(stateOfTab(0), stateOfTab(2)), otherTabs);

    // On screen every CR LF and CR CR LF is one line break.
    const QStringList shown = viewNamed(window, "TextOFX")->toPlainText().split(QLatin1Char('\n'));
    // Each "\r\n\r\n" or "\r\r\n\r\r\n" in the laid-out text gives one empty entry. The last empty
    // entry comes from the break that ends the text.
    const QStringList expected = {"OFXHEADER:100",
                                  "DATA:OFXSGML",
                                  "VERSION:102",
                                  "SECURITY:NONE",
                                  "ENCODING:USASCII",
                                  "CHARSET:1252",
                                  "COMPRESSION:NONE",
                                  "OLDFILEUID:NONE",
                                  "NEWFILEUID:NONE",
                                  QString::fromStdString(kOfxSignOn),
                                  QString::fromStdString(kOfxMessages),
                                  "",
                                  QString::fromStdString(kOfxAccount),
                                  "",
                                  QString::fromStdString(kOfxListStart),
                                  "",
                                  QString::fromStdString(kOfxFirstOperation),
                                  QString::fromStdString(kOfxSecondOperation),
                                  "",
                                  QString::fromStdString(kOfxClosing),
                                  ""};
    // The lists are joined into one string so that a failure prints both texts in full.
    EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
}

TEST_F(MainWindowTest, OpeningAnotherFileReplacesTheTabsSource) {
    // The first file has two STMTTRN tags; the second has none.
    openOnTab(1, folder.write("premier.ofx", "<STMTTRN><STMTTRN>"));
    const auto second = folder.write("second.ofx", "<OFX>");
    openOnTab(1, second);
    EXPECT_EQ(boxNamed(window, "ChemSourceOFX")->text(), pathOf(second));
    // The second file's text replaces the first, laid out with its own ending break.
    EXPECT_EQ(viewNamed(window, "TextOFX")->statementText(), "<OFX>\r\r\n");
    // The count follows the new file: 0 and not 2.
    EXPECT_EQ(boxNamed(window, "Text7")->text(), QStringLiteral("0"));
}

// Concatenates line times times. A times of zero or less gives an empty string.
std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int time = 0; time < times; ++time) text += line;
    return text;
}

TEST_F(MainWindowTest, OpensAFileOfTheSizeLimitAndRefusesOneByteMore) {
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        // 100 000 lines of 100 bytes: 10 MB exactly.
        const auto largest = folder.write("limite.tsv", repeated(std::string(98, 'x') + "\r\n", 100'000));
        openOnTab(tab, largest);
        // Each tab has its own source path box: Text4 on tab 0, ChemSourceOFX on tab 1, Text5 on
        // tab 2.
        EXPECT_EQ((tab == 1   ? boxNamed(window, "ChemSourceOFX")
                   : tab == 0 ? boxNamed(window, "Text4")
                              : boxNamed(window, "Text5"))
                      ->text(),
                  pathOf(largest));

        // Both result views are filled, so the unchanged snapshot proves that a refused open
        // empties neither of them.
        viewNamed(window, "Text1")->showStatement("QIF");
        viewNamed(window, "Text9")->showStatement("OFX");
        const auto before = stateOfWindow();
        const int count = window.qifOperationCount();
        // One byte over the limit, 10 000 001 bytes, is refused with the too-big message.
        openOnTab(tab, folder.write("trop-gros.tsv", repeated(std::string(98, 'x') + "\r\n", 100'000) + "x"),
                  kTooBigMessage);
        EXPECT_EQ(stateOfWindow(), before);
        // The count from the accepted open survives the refusal.
        EXPECT_EQ(window.qifOperationCount(), count);
    }
}

// The limit counts the text once in Windows-1252: a UTF-16 statement twice as large on disk opens.
TEST_F(MainWindowTest, OpensAStatementInUtf16ShownInWindows1252) {
    const std::string firstLine = "01/03/2024\tCAF\xC9\t-1\r\n";
    // A little-endian UTF-16 byte order mark, followed by each character as two bytes with a zero
    // high byte.
    std::string utf16 = "\xFF\xFE";
    for (const char byte : firstLine) utf16 += {byte, '\0'};
    // The loop pads to 10 000 000 characters in all, or about 20 MB on disk. Decoded to one byte
    // per character that is exactly the limit.
    for (std::size_t index = firstLine.size(); index < 10'000'000; ++index) utf16 += {'x', '\0'};
    const auto file = folder.write("unicode.tsv", utf16);
    openOnTab(0, file);
    EXPECT_EQ(boxNamed(window, "Text4")->text(), pathOf(file));
    EXPECT_TRUE(viewNamed(window, "Text2")->statementText().starts_with("01/03/2024\tCAF\xC9\t-1\r\nxxx"));
    // The dated first line and the long line of x's after it give 2.
    EXPECT_EQ(window.qifOperationCount(), 2);

    // One more character decodes to 10 000 001 bytes and is refused, here on tab 2.
    openOnTab(2, folder.write("trop-gros.tsv", utf16 + std::string{'x', '\0'}), kTooBigMessage);
}

TEST_F(MainWindowTest, AYearlyStatementOverTheFormerLimitOpens) {
    const std::filesystem::path sample = std::filesystem::path(RELVO_SAMPLES) / "releve-800-operations.tsv";
    // The sample must stay larger than 65 000 bytes for this test to mean anything.
    ASSERT_GT(std::filesystem::file_size(sample), 65000u);
    openOnTab(0, sample);
    EXPECT_EQ(boxNamed(window, "Text4")->text(), pathOf(sample));
    EXPECT_FALSE(viewNamed(window, "Text2")->isEmptyStatement());
}

TEST_F(MainWindowTest, RefusesAFileWhoseSizeCannotBeRead) {
    viewNamed(window, "Text1")->showStatement("QIF");
    const auto before = stateOfWindow();
    // A missing file and a folder: neither has a size that can be read, and both give the too-big
    // message.
    const std::filesystem::path unreadableSizes[] = {folder.path() / "absent.tsv", folder.path()};
    for (const auto& path : unreadableSizes) {
        SCOPED_TRACE(path.string());
        openOnTab(0, path, kTooBigMessage);
        // No box and no view changes, and the result view filled before the loop stays as it is.
        EXPECT_EQ(stateOfWindow(), before);
    }
    EXPECT_EQ(window.qifOperationCount(), 0);
}

TEST_F(MainWindowTest, ReportsAFileThatCannotBeRead) {
    // A kernel file that passes the size check but refuses every read, root included.
    const std::filesystem::path unreadable = "/proc/self/clear_refs";
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        viewNamed(window, "Text1")->showStatement("QIF");
        viewNamed(window, "Text9")->showStatement("OFX");
        // The tab is made current first, so the snapshot is taken in the same state the command
        // runs in.
        tabsOf(window)->setCurrentIndex(tab);
        const auto before = stateOfWindow();
        openOnTab(tab, unreadable,
                  ShownMessage{QStringLiteral("Impossible d'ouvrir le fichier: /proc/self/clear_refs"),
                               QStringLiteral("Ouverture de fichier..."), MessageIcon::information});
        // Only the result view of a conversion tab has been emptied.
        auto expected = before;
        // The snapshot holds "name=value" strings. The rfind call with position 0 tests for a
        // prefix, so only the emptied result view's entry is rewritten.
        for (auto& box : expected) {
            // On tab 0 the open clears the QIF result view even though the read fails; tab 1 has
            // no such view.
            if (tab == 0 && box.rfind("Text1=", 0) == 0) box = "Text1=";
            if (tab == 2 && box.rfind("Text9=", 0) == 0) box = "Text9=";
        }
        EXPECT_EQ(stateOfWindow(), expected);
    }
    EXPECT_EQ(window.qifOperationCount(), 0);
}

TEST_F(MainWindowTest, CancellingTheDialogChangesNothing) {
    viewNamed(window, "Text1")->showStatement("QIF");
    viewNamed(window, "Text9")->showStatement("OFX");
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        tabsOf(window)->setCurrentIndex(tab);
        const auto before = stateOfWindow();
        // The dialog filter depends on the tab, the initial directory is empty, and std::nullopt
        // stands for the user cancelling.
        services.expectOpenDialog(tab == 1 ? kOfxFilter : kTsvFilter, QString(), std::nullopt);
        actionNamed(window, "mnu_ouvrir")->trigger();
        // Fails if the scripted dialog was never shown.
        services.verifyAllUsed();
        EXPECT_EQ(stateOfWindow(), before);
    }
    EXPECT_EQ(window.qifOperationCount(), 0);
}

TEST_F(MainWindowTest, ShowsTheShortSampleAsItIs) {
    const std::filesystem::path sample = std::filesystem::path(RELVO_SAMPLES) / "releve-court.tsv";
    openOnTab(0, sample);
    // The short sample gives 9 operations.
    EXPECT_EQ(window.qifOperationCount(), 9);
    // Reads one line of the source view by its block number in the document.
    const auto shownLine = [this](int line) {
        return viewNamed(window, "Text2")->document()->findBlockByNumber(line).text().toStdString();
    };
    // Accented characters in the sample are shown decoded, not as raw bytes.
    EXPECT_EQ(shownLine(0), "Numéro de compte :\t30004 01234 00012345678 90");
    EXPECT_EQ(shownLine(9), "04/03/2024\tCHEQUE N° 1234599\t-250,00");
    // The thousands separator in this amount is a non-breaking space and is kept as one.
    EXPECT_EQ(shownLine(12), "07/03/2024\tVIR SEPA RECU /DE NOTAIRE\t12\u00A0345,00");
    // A quoted label spans several lines. Its first shown line ends at the opening quote's text,
    // and the next block starts the rest of the label.
    EXPECT_EQ(shownLine(13), "08/03/2024\t\"PAIEMENT PAR CARTE X4527");
    EXPECT_EQ(shownLine(16), "Solde final\t13 999,99");
}

}  // namespace
}  // namespace relvo::test
