/*
 * Tests Save As on the three tabs, and the Browse buttons of the two TSV tabs, against scripted
 * save dialogs and messages in a temporary folder. openTsv and openOfx fill a tab as the Open
 * command would; openTsv also proposes the source with its extension replaced as destination.
 * saveAs makes the tab current, triggers the menu action and checks that every scripted step was
 * used. pathBoxes and filesInFolder snapshot the five path boxes and the folder's files, to prove
 * what a command created or changed: an empty file as destination, nothing on cancel, nothing on
 * the OFX tab, and a refusal when the chosen file is the source.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "gui/app/MainWindow.h"
#include "gui/common/StatementView.h"
#include "support/Controls.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

using namespace relvo::test;

namespace relvo {
namespace {

using test::readBytes;

// Filters are written as "description|pattern|" pairs.
const QString kQifFilter = QStringLiteral("Fichiers bancaires (*.qif)|*.qif|");
const QString kOfxFilter = QStringLiteral("Fichiers bancaires (*.ofx)|*.ofx|");
const QString kNoSource = QStringLiteral("Vous devez ouvrir un fichier avant de l'enregistrer");
const QString kRunConversion =
    QStringLiteral("Vous devez cliquer sur \"Convertir\" pour enregistrer sous un nouveau nom...");
const QString kSourceRefused = QStringLiteral("Le fichier source ne peut pas être choisi comme destination");
const std::string kStatement = "06/03/2024\tPRLV SEPA\t-1234,56\r\n";

QString shown(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

class SaveAsCommandTest : public ::testing::Test {
protected:
    // What the Open command leaves on a TSV tab: source path, source view, proposed destination.
    void openTsv(int tab, const std::filesystem::path& source, const std::string& text) {
        (tab == 0 ? boxNamed(window, "Text4") : boxNamed(window, "Text5"))->setText(shown(source));
        (tab == 0 ? viewNamed(window, "Text2") : viewNamed(window, "Text6"))->showStatement(text);
        // The proposed destination is the source path with its extension replaced by qif on tab 0
        // and by ofx otherwise.
        destinationBox(tab)->setText(shown(std::filesystem::path(source).replace_extension(tab == 0 ? "qif" : "ofx")));
    }

    void openOfx(const std::filesystem::path& source, const std::string& text) {
        boxNamed(window, "ChemSourceOFX")->setText(shown(source));
        viewNamed(window, "TextOFX")->showStatement(text);
    }

    QLineEdit* destinationBox(int tab) const {
        return tab == 0 ? boxNamed(window, "Text3") : boxNamed(window, "Text8");
    }

    // Every path box of the three tabs, to show that a command changed none of them.
    QStringList pathBoxes() const {
        // Source and destination of tab 0, the OFX source, then source and destination of tab 2.
        return {boxNamed(window, "Text4")->text(), boxNamed(window, "Text3")->text(),
                boxNamed(window, "ChemSourceOFX")->text(), boxNamed(window, "Text5")->text(),
                boxNamed(window, "Text8")->text()};
    }

    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted, because directory iteration order is unspecified.
        std::sort(names.begin(), names.end());
        return names;
    }

    void saveAs(int tab) {
        tabsOf(window)->setCurrentIndex(tab);
        actionNamed(window, "mnu_Saveas")->trigger();
        // Fails if a scripted dialog or message was not used.
        services.verifyAllUsed();
    }

    test::ScriptedServices services;
    test::TempFolder folder;
    MainWindow window{services, folder.path()};
};

TEST_F(SaveAsCommandTest, RefusesATabWithoutSourceText) {
    struct Case {
        const char* name;
        int tab;
        bool emptyFileOpened;
    };
    // An empty file open is refused like nothing open, because the view's text is tested and not
    // the path box.
    const Case cases[] = {
        {"TSV -> QIF, nothing open", 0, false},   {"TSV -> QIF, empty file open", 0, true},
        {"OFX, nothing open", 1, false},          {"TSV -> OFX, nothing open", 2, false},
        {"TSV -> OFX, empty file open", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.emptyFileOpened) openTsv(c.tab, folder.write("vide.tsv", ""), "");
        const QStringList before = pathBoxes();
        services.expectMessage(kNoSource, QStringLiteral("Erreur !"), MessageIcon::warning);
        saveAs(c.tab);  // a Save As dialog here would fail the script
        EXPECT_EQ(pathBoxes(), before);
    }
}

TEST_F(SaveAsCommandTest, CancelCreatesNoFileAndChangesNoBox) {
    const auto tsv = folder.write("releve.tsv", kStatement);
    const auto ofx = folder.write("releve.ofx", "<OFX>\r\n");
    openTsv(0, tsv, kStatement);
    openOfx(ofx, "\r\r\n<OFX>\r\r\n");
    openTsv(2, tsv, kStatement);
    // A typed destination replaces the derived one and becomes the dialog's initial name.
    boxNamed(window, "Text8")->setText(shown(folder.path() / "tape.ofx"));
    struct Case {
        const char* name;
        int tab;
        QString filter;
        QString initialName;
    };
    // The OFX tab proposes its own source file as the initial name.
    const Case cases[] = {
        {"TSV -> QIF", 0, kQifFilter, shown(folder.path() / "releve.qif")},
        {"OFX", 1, kOfxFilter, shown(ofx)},
        {"TSV -> OFX, the typed destination", 2, kOfxFilter, shown(folder.path() / "tape.ofx")},
    };
    const QStringList before = pathBoxes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.expectSaveDialog(c.filter, c.initialName, std::nullopt);
        saveAs(c.tab);
        EXPECT_EQ(pathBoxes(), before);
        // Only the two source files exist, so a cancel created nothing.
        EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"releve.ofx", "releve.tsv"}));
    }
}

TEST_F(SaveAsCommandTest, ChosenFileIsCreatedEmptyAndBecomesTheDestination) {
    const auto source = folder.write("releve.tsv", kStatement);
    struct Case {
        const char* name;
        int tab;
        QPushButton* button;
        QString filter;
        std::string chosen;
        bool exists;
    };
    // The Browse buttons run the same command as the menu: Parcourir on tab 0 and Parcourir1 on
    // tab 2.
    const Case cases[] = {
        {"TSV -> QIF, new file", 0, buttonNamed(window, "Parcourir"), kQifFilter, "nouveau.qif", false},
        {"TSV -> QIF, existing file emptied", 0, buttonNamed(window, "Parcourir"), kQifFilter, "ancien.qif", true},
        {"TSV -> OFX, new file without extension kept as chosen", 2, buttonNamed(window, "Parcourir1"), kOfxFilter,
         "nouveau", false},
        {"TSV -> OFX, existing file emptied", 2, buttonNamed(window, "Parcourir1"), kOfxFilter, "ancien.ofx", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTsv(c.tab, source, kStatement);
        const QString proposed = destinationBox(c.tab)->text();
        // An existing file gets content first, so a size of 0 afterwards proves it was emptied.
        const auto chosen =
            c.exists ? folder.write(c.chosen, "!Type:Bank\r\nT-1,00\r\n^\r\n") : folder.path() / c.chosen;
        services.expectSaveDialog(c.filter, proposed, shown(chosen));
        // Even after success the user is warned to run the conversion.
        services.expectMessage(kRunConversion, QStringLiteral("Attention !"), MessageIcon::warning);
        tabsOf(window)->setCurrentIndex(c.tab);
        c.button->click();
        services.verifyAllUsed();

        EXPECT_TRUE(std::filesystem::is_regular_file(chosen));
        // A name with no extension is created exactly as chosen, with no extension added.
        EXPECT_EQ(std::filesystem::file_size(chosen), 0u);
        EXPECT_EQ(destinationBox(c.tab)->text(), shown(chosen));
        // The source is never touched.
        EXPECT_EQ(readBytes(source), kStatement);
    }
}

TEST_F(SaveAsCommandTest, FileThatCannotBeCreatedIsStillRecorded) {
    openTsv(0, folder.write("releve.tsv", kStatement), kStatement);
    // The parent folder does not exist, so the file cannot be created.
    const auto unreachable = folder.path() / "absent" / "releve.qif";
    services.expectSaveDialog(kQifFilter, boxNamed(window, "Text3")->text(), shown(unreachable));
    services.expectMessage(kRunConversion, QStringLiteral("Attention !"), MessageIcon::warning);
    saveAs(0);
    // The path is recorded all the same, and only the usual warning is shown.
    EXPECT_EQ(boxNamed(window, "Text3")->text(), shown(unreachable));
    EXPECT_FALSE(std::filesystem::exists(unreachable));
}

TEST_F(SaveAsCommandTest, OfxTabProposesItsSourceAndNeitherWritesNorRecords) {
    const std::string ofxText = "<OFX><STMTTRN><TRNAMT>-12.50</STMTTRN></OFX>\r\n";
    const auto source = folder.write("releve.ofx", ofxText);
    openOfx(source, "\r\r\n<OFX>\r\r\n");
    const QStringList before = pathBoxes();
    // Unlike the TSV tabs, choosing the source itself is not refused here.
    for (const auto& chosen : {source, folder.path() / "autre.ofx"}) {
        SCOPED_TRACE(chosen.filename().string());
        services.expectSaveDialog(kOfxFilter, shown(source), shown(chosen));
        services.expectMessage(kRunConversion, QStringLiteral("Attention !"), MessageIcon::warning);
        saveAs(1);
        EXPECT_EQ(pathBoxes(), before);
        EXPECT_EQ(readBytes(source), ofxText);
        // No file was created or changed, and no box records the choice.
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{"releve.ofx"});
    }
}

TEST_F(SaveAsCommandTest, SourceFileIsNeverChosenAsDestinationHoweverWritten) {
    const auto source = folder.write("releve.tsv", kStatement);
    std::filesystem::create_directory(folder.path() / "sous");
    // A symbolic link that points at the source.
    std::filesystem::create_symlink(source, folder.path() / "lien.tsv");
    struct Case {
        const char* name;
        int tab;
        std::filesystem::path chosen;
    };
    // Every chosen path leads to the source: directly, through "sous/..", or through the link.
    const Case cases[] = {
        {"TSV -> QIF, same path", 0, source},
        {"TSV -> QIF, through a parent folder", 0, folder.path() / "sous" / ".." / "releve.tsv"},
        {"TSV -> OFX, same path", 2, source},
        {"TSV -> OFX, through a symbolic link", 2, folder.path() / "lien.tsv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTsv(c.tab, source, kStatement);
        const QStringList before = pathBoxes();
        services.expectSaveDialog(c.tab == 0 ? kQifFilter : kOfxFilter, destinationBox(c.tab)->text(), shown(c.chosen));
        // The refusal leaves the source bytes and every path box as they were.
        services.expectMessage(kSourceRefused, QStringLiteral("Erreur !"), MessageIcon::warning);
        saveAs(c.tab);
        EXPECT_EQ(readBytes(source), kStatement);
        EXPECT_EQ(pathBoxes(), before);
    }
}

}  // namespace
}  // namespace relvo
