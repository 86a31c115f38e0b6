// What the main window tells the user after its commands: the status bar after each command that
// writes a file or fails, and the warning for a statement's characters that Windows-1252 lacks.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>

#include "MainWindowFixture.h"
#include "gui/common/StatementView.h"
#include "gui/common/StatusText.h"
#include "ofx/OfxSample.h"
#include "read/StatementFormats.h"
#include "settings/Settings.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

// The bank identity that storeIdentity saves before each OFX conversion test.
const BankIdentity kIdentity{"12345", "11111", "1234567A123", "11"};
// The warning every Save As through Parcourir is expected to give after a name is chosen, whether
// or not the file could be created.
const QString kRunConversion =
    QStringLiteral("Vous devez cliquer sur \"Convertir\" pour enregistrer sous un nouveau nom...");

class WindowFeedbackTest : public MainWindowTest {
protected:
    // Reads the window's status text rather than the QStatusBar's message, which status tips could
    // overwrite.
    QString status() const { return window.statusText(); }

    // Saves a settings file holding an empty first field and kIdentity. A fatal assertion here
    // returns only from this helper, not from the calling test.
    void storeIdentity() { ASSERT_TRUE(saveSettings(settingsFilePath(folder.path()), Settings{"", kIdentity})); }

    // Runs the OFX conversion of tab 2 and presses Ok; `message` is the one expected after it.
    void convertToOfx(std::optional<ShownMessage> message = {}) {
        // The modal's handler must be registered before the menu action fires: the scripted
        // services run it when ConvertOFX opens, clicking Ok2. verifyAllUsed comes after the
        // trigger, once the modal and any message have had their chance to appear.
        services.expectModal(QStringLiteral("ConvertOFX"),
                             [](QDialog& dialog) { buttonNamed(dialog, "Ok2")->click(); });
        // By default no message is expected, for a conversion that succeeds silently.
        if (message) services.expectMessage(message->text, message->title, message->icon);
        actionNamed(window, "mnu_ConvertOFX")->trigger();
        services.verifyAllUsed();
    }
};

TEST_F(WindowFeedbackTest, StatusBarIsEmptyAtTheStart) {
    EXPECT_EQ(window.statusBar()->objectName(), QStringLiteral("StatusBar"));
    EXPECT_EQ(status(), QString());
}

// What the bar says stays when a menu's status tips come and go, and a text longer than the window
// is cut without widening it, whole in the tooltip.
TEST_F(WindowFeedbackTest, TheLastStatusStaysUnderTheMenusAndReadsWholeInItsTooltip) {
    // Shown first, so the width is that of the laid-out window the long text must not widen.
    window.show();
    const int width = window.width();
    const QString longPath =
        QStringLiteral("/home/anne/") + QString(400, QLatin1Char('d')) + QStringLiteral("/releve.tsv");
    window.showStatus(QStringLiteral("Fichier ouvert : ") + longPath);
    // An empty tip, as sent when a menu's highlight leaves, then a non-empty one: neither may
    // replace the text set by showStatus.
    QStatusTipEvent menuTip(QStringLiteral(""));
    QApplication::sendEvent(&window, &menuTip);
    QStatusTipEvent otherTip(QStringLiteral("Ouvrir un relevé"));
    QApplication::sendEvent(&window, &otherTip);
    QApplication::processEvents();
    EXPECT_EQ(status(), QStringLiteral("Fichier ouvert : ") + longPath);
    // The label must stay visible and hold the whole text in its tooltip while the 400-character
    // path is cut in the bar.
    const auto* label = window.findChild<QLabel*>(QStringLiteral("StatusText"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->toolTip(), status());
    EXPECT_EQ(window.width(), width);
}

TEST_F(WindowFeedbackTest, OfxConversionSaysWhatItWroteWithItsOperationCount) {
    storeIdentity();
    // Singular and plural: 1 gives "opération", 7 gives "opérations".
    const struct {
        int operations;
        const char* counted;
    } cases[] = {{1, " (1 opération)"}, {7, " (7 opérations)"}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.operations);
        // The same releve.tsv is rewritten for each case, and the conversion is expected to write
        // releve.ofx beside it.
        openOnTab(2, folder.write("releve.tsv", tsvStatement(testCase.operations)));
        convertToOfx();
        const auto written = folder.path() / "releve.ofx";
        ASSERT_TRUE(std::filesystem::exists(written));
        EXPECT_EQ(status(), QStringLiteral("Fichier écrit : ") + pathOf(written) + QString::fromUtf8(testCase.counted));
    }
}

TEST_F(WindowFeedbackTest, OfxConversionFailureIsSaidOnOneLine) {
    storeIdentity();
    // A directory named like an OFX file: writing the conversion there fails, giving the second
    // case its error.
    const auto folderDestination = folder.path() / "dossier.ofx";
    std::filesystem::create_directory(folderDestination);
    // What the reader saw in the file, then the end of every conversion's refusal.
    const QString notRecognised = QString::fromStdString(readStatement("bonjour\r\n").refusal) +
                                  QStringLiteral("\r\n\r\nIl ne peut pas être converti !");
    const struct {
        const char* name;
        std::string statement;
        std::filesystem::path destination;
        ShownMessage message;
        QString said;
    } cases[] = {
        {"not a statement",
         "bonjour\r\n",
         folder.path() / "releve.ofx",
         {notRecognised, QStringLiteral("Attention !"), MessageIcon::error},
         failureStatus(notRecognised)},
        {"destination cannot be written",
         tsvStatement(2),
         folderDestination,
         {QStringLiteral("Impossible d'écrire le fichier : ") + pathOf(folderDestination), QStringLiteral("Erreur !"),
          MessageIcon::error},
         QStringLiteral("Impossible d'écrire le fichier : ") + pathOf(folderDestination)},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        openOnTab(2, folder.write("releve.tsv", testCase.statement));
        // Text8 holds the destination; it is set after opening, just before converting.
        boxNamed(window, "Text8")->setText(pathOf(testCase.destination));
        convertToOfx(testCase.message);
        EXPECT_EQ(status(), testCase.said);
        // In neither case may releve.ofx appear: the first fails before writing, the second
        // targets the directory.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "releve.ofx"));
    }
}

TEST_F(WindowFeedbackTest, OfxModificationSaysWhatItWroteOrWhatFailed) {
    // Two STMTTRN blocks, so the status is expected to count 2 operations.
    const auto ofx = folder.write("releve.ofx", "<OFX><STMTTRN><TRNAMT>1.5</STMTTRN><STMTTRN><TRNAMT>2</STMTTRN>\r\n");
    tabsOf(window)->setCurrentIndex(1);
    boxNamed(window, "ChemSourceOFX")->setText(pathOf(ofx));
    services.expectModal(QStringLiteral("Editeur"));
    actionNamed(window, "mnu_OFX")->trigger();
    EXPECT_EQ(status(), QStringLiteral("Fichier écrit : ") + pathOf(ofx) + QStringLiteral(" (2 opérations)"));

    // The view shows the file written; a file the modification refused is not shown in its place.
    const std::string written = viewNamed(window, "TextOFX")->statementText();
    EXPECT_NE(written.find("1.5"), std::string::npos);
    // A TSV statement given as the OFX source is refused with a warning, which also becomes the
    // status.
    const auto notOfx = folder.write("releve.tsv", tsvStatement(1));
    boxNamed(window, "ChemSourceOFX")->setText(pathOf(notOfx));
    services.expectMessage(QStringLiteral("Ce fichier n'est pas un relevé OFX : il n'a pas été modifié."),
                           QStringLiteral("Attention !"), MessageIcon::warning);
    actionNamed(window, "mnu_OFX")->trigger();
    EXPECT_EQ(status(), QStringLiteral("Ce fichier n'est pas un relevé OFX : il n'a pas été modifié."));
    EXPECT_EQ(viewNamed(window, "TextOFX")->statementText(), written);
}

TEST_F(WindowFeedbackTest, SaveAsSaysWhichFileItCreatedOrCouldNotCreate) {
    openOnTab(0, folder.write("releve.tsv", tsvStatement(1)));
    const auto created = folder.path() / "nouveau.qif";
    // The folder "absent" is never created, so nouveau.qif inside it cannot be created.
    const auto unreachable = folder.path() / "absent" / "nouveau.qif";
    const struct {
        const char* name;
        std::filesystem::path chosen;
        QString said;
    } cases[] = {
        // Only an empty file: the conversion writes it.
        {"created", created, QStringLiteral("Fichier vide créé : ") + pathOf(created)},
        {"cannot be created", unreachable, QStringLiteral("Impossible d'écrire le fichier : ") + pathOf(unreachable)}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The save dialog is expected to offer Text3's content and returns the case's path. The
        // kRunConversion warning follows in both cases.
        services.expectSaveDialog(QStringLiteral("Fichiers bancaires (*.qif)|*.qif|"),
                                  boxNamed(window, "Text3")->text(), pathOf(testCase.chosen));
        services.expectMessage(kRunConversion, QStringLiteral("Attention !"), MessageIcon::warning);
        buttonNamed(window, "Parcourir")->click();
        services.verifyAllUsed();
        EXPECT_EQ(status(), testCase.said);
    }
}

TEST_F(WindowFeedbackTest, StatusBarTellsTheLastFileOpenedOrWhyItWasNot) {
    // Something written first: each opening after it replaces what the bar says.
    const auto created = folder.path() / "nouveau.qif";
    // A Save As first, so the bar already says something and each opening below must replace it.
    openOnTab(0, folder.write("releve.tsv", tsvStatement(3)));
    services.expectSaveDialog(QStringLiteral("Fichiers bancaires (*.qif)|*.qif|"), boxNamed(window, "Text3")->text(),
                              pathOf(created));
    services.expectMessage(kRunConversion, QStringLiteral("Attention !"), MessageIcon::warning);
    buttonNamed(window, "Parcourir")->click();
    ASSERT_EQ(status(), QStringLiteral("Fichier vide créé : ") + pathOf(created));

    const auto oneOperation = folder.write("une.tsv", tsvStatement(1));
    const auto ofx = folder.write("releve.ofx", kOfxHeader + kOfxSignOn + kOfxMessages + kOfxAccount + kOfxListStart +
                                                    kOfxFirstOperation + kOfxSecondOperation + kOfxClosing);
    // 11,000,000 bytes is expected to be refused with kTooBig, both as the error message and as
    // the status.
    const auto tooLarge = folder.write("trop-gros.tsv", std::string(11'000'000, 'x'));
    // A system file the test expects to fail to open for reading, giving the informational
    // message.
    const std::filesystem::path unreadable = "/proc/self/clear_refs";
    // A bank's export layout, with Windows-1252 accents in its headers; its status names the bank
    // and counts its 2 operations.
    const auto bankExport = folder.write("00000000001.csv",
                                         "Date;Date de valeur;D\xE9"
                                         "bit;Cr\xE9"
                                         "dit;Libell\xE9;Solde\r\n"
                                         "03/11/2025;03/11/2025;-26,99;;PRLV SEPA ACME;8350,59\r\n"
                                         "05/11/2025;05/11/2025;;2950,00;VIR GAMMA;11300,59\r\n");
    // Two columns only: no table the format assistant could describe, which would open over it.
    const std::string unknownText = "Date;Montant\r\n01/02/2024;-3,50\r\n";
    const auto unknownExport = folder.write("export.csv", unknownText);
    // The expected status comes from the reader's refusal. The assertion pins that the reader
    // decoded the file as Windows-1252 and did not recognise its format.
    const QString unknownSaid = failureStatus(QString::fromStdString(readStatement(unknownText).refusal));
    ASSERT_TRUE(unknownSaid.startsWith(QStringLiteral("Format de relevé non reconnu. Encodage lu : Windows-1252")));
    const struct {
        const char* name;
        int tab;
        std::filesystem::path file;
        // The message expected while opening; empty for files that open without one.
        std::optional<ShownMessage> refusal;
        QString said;
    } cases[] = {
        {"a statement of one operation",
         2,
         oneOperation,
         {},
         QStringLiteral("Fichier ouvert : ") + pathOf(oneOperation) + QStringLiteral(" (1 opération)")},
        {"an OFX statement", 1, ofx, {}, QStringLiteral("Fichier ouvert : ") + pathOf(ofx) + " (2 opérations)"},
        {"a bank's export names its bank",
         0,
         bankExport,
         {},
         QStringLiteral("Fichier ouvert : ") + pathOf(bankExport) +
             QStringLiteral(" (Relevé Crédit Mutuel : 2 opérations)")},
        {"an export no layout reads says what was seen", 2, unknownExport, {}, unknownSaid},
        {"a file too large", 0, tooLarge, ShownMessage{kTooBig, QStringLiteral("Erreur !"), MessageIcon::error},
         kTooBig},
        {"a file that cannot be read", 0, unreadable,
         ShownMessage{QStringLiteral("Impossible d'ouvrir le fichier: /proc/self/clear_refs"),
                      QStringLiteral("Ouverture de fichier..."), MessageIcon::information},
         QStringLiteral("Impossible d'ouvrir le fichier: /proc/self/clear_refs")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // All cases run in order on one window, so each status must replace the previous case's.
        openOnTab(testCase.tab, testCase.file, testCase.refusal);
        EXPECT_EQ(status(), testCase.said);
    }
    // A cancelled dialog opens nothing: the bar still tells the last thing that happened.
    services.expectOpenDialog(kTsvFilter, QString(), std::nullopt);
    actionNamed(window, "mnu_ouvrir")->trigger();
    EXPECT_EQ(status(), cases[std::size(cases) - 1].said);
}

TEST_F(WindowFeedbackTest, PreferencesSayTheConfigurationFileWrittenOnlyWhenSaved) {
    const auto config = folder.path() / "config_Relvo.ini";
    // Cancelling the preferences must leave the bar empty as it was at the start.
    services.expectModal(QStringLiteral("Pref"), [](QDialog& pref) { buttonNamed(pref, "Annuler")->click(); });
    actionNamed(window, "mnu_pref")->trigger();
    EXPECT_EQ(status(), QString());

    // Filling the four identity fields and pressing Ok saves config_Relvo.ini in the test folder,
    // whose path the status must give.
    services.expectModal(QStringLiteral("Pref"), [](QDialog& pref) {
        boxNamed(pref, "Text10")->setText(QStringLiteral("30004"));
        boxNamed(pref, "Text11")->setText(QStringLiteral("01234"));
        boxNamed(pref, "Text12")->setText(QStringLiteral("00012345678"));
        boxNamed(pref, "Text13")->setText(QStringLiteral("90"));
        buttonNamed(pref, "Ok")->click();
    });
    actionNamed(window, "mnu_pref")->trigger();
    services.verifyAllUsed();
    ASSERT_TRUE(std::filesystem::exists(config));
    EXPECT_EQ(status(), QStringLiteral("Fichier écrit : ") + pathOf(config));
}

// "Ł" (U+0141) has no place in Windows-1252: the statement shows "?" and the user is told where.
TEST_F(WindowFeedbackTest, OpeningAUtf8StatementWarnsOfTheCharactersReplaced) {
    // In UTF-8, é (C3 A9) has a Windows-1252 place, but Ł (C5 81) does not, so only Ł is counted
    // and replaced.
    const std::string utf8 =
        "Date\tLibell\xC3\xA9\tMontant\r\n28/05/2007\tCARTE \xC5\x81"
        "ODZ\t-45,30\r\n";
    const QString warning = QStringLiteral(
        "1 caractère du relevé n'existe pas en Windows-1252 : il a été remplacé par « ? ».\r\n"
        "Ligne 2 : « Ł » (U+0141)");
    // Tabs 0 and 2 both read statements, and each gives the same warning.
    for (const int tab : {0, 2}) {
        SCOPED_TRACE(tab);
        openOnTab(tab, folder.write("releve.tsv", utf8),
                  ShownMessage{warning, QStringLiteral("Caractères remplacés"), MessageIcon::warning});
        // Tab 0 shows the statement in Text2, tab 2 in Text6. Both keep the Windows-1252 bytes, é
        // as E9 and "?" in place of Ł.
        EXPECT_EQ(viewNamed(window, tab == 0 ? "Text2" : "Text6")->statementText(),
                  "Date\tLibell\xE9\tMontant\r\n28/05/2007\tCARTE ?ODZ\t-45,30\r\n");
    }
    // The same statement in Windows-1252, or an OFX file on tab 1, opens without a word.
    openOnTab(0, folder.write("releve1252.tsv", "Date\tLibell\xE9\tMontant\r\n28/05/2007\tCARTE\t-45,30\r\n"));
    openOnTab(1, folder.write("releve.ofx", "<OFX><NAME>\xC5\x81ODZ</OFX>\r\n"));
    // shownMessages counts over the whole test, so 2 means only the two warnings from the loop
    // were shown and the last two openings showed none.
    EXPECT_EQ(services.shownMessages.size(), 2u);
}

}  // namespace
}  // namespace relvo::test
