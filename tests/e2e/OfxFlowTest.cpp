// The OFX flows: the bank identity typed in Pref then a TSV converted on tab 2, and an OFX
// statement rewritten on tab 1 through the viewer.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <regex>

#include "e2e/StatementFixtures.h"
#include "e2e/UserFlowFixture.h"
#include "gui/common/StatementView.h"
#include "settings/Settings.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

// DTSERVER comes from the clock and FITID from a digest: both shown as "*" once their shape is checked.
std::string withoutClockAndFitids(const std::string& ofx) {
    // The server time must be fourteen digits. Checking its shape before masking it keeps a
    // malformed stamp from passing.
    static const std::regex kServerTime("<DTSERVER>[0-9]{14}<");
    static const std::regex kFitid("<FITID>[^<]+<");
    EXPECT_TRUE(std::regex_search(ofx, kServerTime)) << ofx;
    const std::string masked = std::regex_replace(ofx, kServerTime, "<DTSERVER>*<");
    // Any non-empty FITID, up to the next tag, becomes "*".
    return std::regex_replace(masked, kFitid, "<FITID>*<");
}

// The document kThreeOperations gives for the bank 30004, branch 01234, account 00012345678, key
// 90, with the label line in NAME and no inversion.
std::string expectedOfxOfThreeOperations() {
    // The header lines end with LF, while the SGML body is one line. The typed identity fills ORG,
    // FID, BANKID, BRANCHID, ACCTID and ACCTKEY, amounts use a point, and DTSTART and DTEND span
    // the operations' dates from 20240304 to 20240306.
    return "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
           "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n"
           "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</"
           "STATUS><DTSERVER>*<LANGUAGE>FRE<FI><ORG>30004<FID>30004</FI></SONRS>"
           "</SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>0000000000000<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
           "<CLTCOOKIE>0000000000000<STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>30004<BRANCHID>01234"
           "<ACCTID>00012345678<ACCTTYPE>CHECKING<ACCTKEY>90</BANKACCTFROM>"
           "<BANKTRANLIST><DTSTART>20240304<DTEND>20240306"
           "<STMTTRN><TRNTYPE>ATM<DTPOSTED>20240306<TRNAMT>-3.50<FITID>*<NAME>CARTE X4527 CAF\xC9 DES ARTS</STMTTRN>"
           "<STMTTRN><TRNTYPE>DIRECTDEP<DTPOSTED>20240305<TRNAMT>2345.67<FITID>*<NAME>VIR SEPA RECU /DE EMPLOYEUR"
           "</STMTTRN>"
           "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20240304<TRNAMT>-250.00<FITID>*<CHECKNUM>1234599"
           "<NAME>CHEQUE N\xB0 1234599</STMTTRN>"
           "</BANKTRANLIST><LEDGERBAL><BALAMT>00.00<DTASOF>20240304</LEDGERBAL>"
           "<AVAILBAL><BALAMT>00.00<DTASOF>20240304</AVAILBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>";
}

TEST_F(UserFlowTest, BankIdentityTypedInPrefGoesIntoTheOfxConversionOfTabTwo) {
    chooseTab(window_, 2);

    // The dialog's callback is registered before the menu action that opens it, and verifyAllUsed
    // afterwards checks that the dialog was shown.
    services_.expectModal(QStringLiteral("Pref"), [&](QDialog& pref) {
        expectOnScreen(pref);
        typeInto(boxNamed(pref, "Text10"), QStringLiteral("30004"));
        typeInto(boxNamed(pref, "Text11"), QStringLiteral("01234"));
        typeInto(boxNamed(pref, "Text12"), QStringLiteral("00012345678"));
        typeInto(boxNamed(pref, "Text13"), QStringLiteral("90"));
        clickOn(buttonNamed(pref, "Ok"));
        EXPECT_FALSE(pref.isVisible());
        EXPECT_EQ(pref.result(), QDialog::Accepted);
    });
    chooseMenuItem(window_, menuNamed(window_, "mnu_options"), actionNamed(window_, "mnu_pref"));
    services_.verifyAllUsed();
    // Accepting Pref saves at once: the settings file holds the four identity strings with an
    // empty first entry, and the status bar names that file.
    EXPECT_EQ(readBytes(settingsFilePath(folder_.path())),
              settingsFileText({"", {"30004", "01234", "00012345678", "90"}}));
    EXPECT_TRUE(window_.statusBar()->isVisible());
    EXPECT_EQ(window_.statusText(), QStringLiteral("Fichier écrit : ") + pathText(settingsFilePath(folder_.path())));

    const auto source = folder_.write("compte.tsv", kThreeOperations);
    const auto destination = folder_.path() / "compte.ofx";
    openWith(buttonNamed(window_, "Ouvrir1"), kTsvFilter, source);
    EXPECT_EQ(boxNamed(window_, "Text5")->text(), pathText(source));
    // The destination is proposed beside the source, with the .ofx extension in place of .tsv.
    EXPECT_EQ(boxNamed(window_, "Text8")->text(), pathText(destination));

    services_.expectModal(QStringLiteral("ConvertOFX"), [&](QDialog& dialog) {
        expectOnScreen(dialog);
        // The conversion dialog starts from the identity saved in Pref.
        EXPECT_EQ(boxNamed(dialog, "Text10")->text(), QStringLiteral("30004"));
        EXPECT_EQ(boxNamed(dialog, "Text11")->text(), QStringLiteral("01234"));
        EXPECT_EQ(boxNamed(dialog, "Text12")->text(), QStringLiteral("00012345678"));
        EXPECT_EQ(boxNamed(dialog, "Text13")->text(), QStringLiteral("90"));
        // Option2 puts the label line in NAME, as the expected document has it.
        clickOn(optionNamed(dialog, "Option2"));  // the label line in NAME
        EXPECT_TRUE(optionNamed(dialog, "Option2")->isChecked());
        clickOn(buttonNamed(dialog, "Ok2"));
        EXPECT_FALSE(dialog.isVisible());
    });
    clickOn(buttonNamed(window_, "Convertir1"));
    services_.verifyAllUsed();

    const std::string written = readBytes(destination);
    // The written file matches the expected document once the clock stamp and the FITIDs are
    // masked.
    EXPECT_EQ(withoutClockAndFitids(written), expectedOfxOfThreeOperations());
    // The viewer Text9 is filled with the written statement and enabled, and the status bar counts
    // its three operations.
    EXPECT_FALSE(viewNamed(window_, "Text9")->isEmptyStatement());
    EXPECT_TRUE(viewNamed(window_, "Text9")->isEnabled());
    EXPECT_EQ(window_.statusText(),
              QStringLiteral("Fichier écrit : ") + pathText(destination) + QStringLiteral(" (3 opérations)"));
}

TEST_F(UserFlowTest, OfxOpenedOnTabOneIsRewrittenWithNameAndCommaThenShownInTheViewer) {
    const std::string original = readBytes(kOfxModificationData + "releve.ofx");
    ASSERT_FALSE(original.empty());
    const auto source = folder_.write("releve.ofx", original);
    chooseTab(window_, 1);
    // Opening on tab 1 fills both the source path and the viewer TextOFX.
    openWith(buttonNamed(window_, "OuvrirOFX"), kOfxFilter, source);
    EXPECT_EQ(boxNamed(window_, "ChemSourceOFX")->text(), pathText(source));
    EXPECT_FALSE(viewNamed(window_, "TextOFX")->isEmptyStatement());

    clickOn(optionNamed(window_, "NomOFX"));
    // A click on the label beside VirguleOFX checks that button, as the following lines show, so
    // Nom and Virgule replace the other choices.
    clickOn(labelNamed(window_, "Label17"));  // "Virgule", through the label beside its button
    EXPECT_TRUE(optionNamed(window_, "NomOFX")->isChecked());
    EXPECT_FALSE(optionNamed(window_, "NotesOFX")->isChecked());
    EXPECT_TRUE(optionNamed(window_, "VirguleOFX")->isChecked());
    EXPECT_FALSE(optionNamed(window_, "PointOFX")->isChecked());

    // The viewer opens after the file is written: while it is open, the file already holds the
    // rewritten bytes and the viewer shows their preview text.
    services_.expectModal(QStringLiteral("Editeur"), [&](QDialog& viewer) {
        expectOnScreen(viewer);
        EXPECT_TRUE(viewNamed(viewer, "Text1")->isEnabled());
        EXPECT_EQ(viewNamed(viewer, "Text1")->statementText(),
                  readBytes(kOfxModificationData + "releve-name-comma-preview.txt"));
        EXPECT_EQ(readBytes(source), readBytes(kOfxModificationData + "releve-name-comma.ofx"))
            << "written before the viewer says it is";
        clickOn(buttonNamed(viewer, "Command1"));
        EXPECT_FALSE(viewer.isVisible());
    });
    clickOn(buttonNamed(window_, "ModifierOFX"));
    services_.verifyAllUsed();

    // Closing the viewer with Command1 leaves the rewritten file as it is and keeps the source
    // path in place.
    EXPECT_EQ(readBytes(source), readBytes(kOfxModificationData + "releve-name-comma.ofx"));
    EXPECT_EQ(boxNamed(window_, "ChemSourceOFX")->text(), pathText(source));
}

}  // namespace
}  // namespace relvo::test
