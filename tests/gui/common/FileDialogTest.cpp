/*
 * Checks the file dialogs QtServices builds on Linux. Each filter's types must show with their
 * text as written and list the files that text promises, including names without a dot and
 * owner-executable files. The fixture fills a temporary folder. listedNames reads what the
 * dialog's view shows, and settledListing polls it, because the file system model fills in later.
 * The other tests drive the modal dialogs QtServices opens itself: whenTheDialogShows queues the
 * user's actions before the blocking call, then the test checks the path returned, the default
 * suffix, nullopt on cancel, and the start folder each filter remembers.
 */
#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "gui/common/QtServices.h"
#include "support/TempFolder.h"

namespace relvo {
namespace {

namespace fs = std::filesystem;

// Filters are written as pairs of description and patterns, all separated by '|'. Only the
// descriptions may reach the type box (see typesOf).
const QString kTsvFilter =
    QStringLiteral("Tous les fichiers bancaires (*.tsv *.csv)|*.tsv;*.csv|Tous les fichiers (*.*)|*.*");
// The description, including the ';' inside its parentheses, must show exactly as written.
const QString kExecutableFilter = QStringLiteral("Exécutable (*.exe;)|*.exe|Tous les fichiers (*.*)|*.*");
// One pair followed by a trailing '|'. It is used only for the save dialog.
const QString kQifFilter = QStringLiteral("Fichiers bancaires (*.qif)|*.qif|");

// Paths become QString so they compare directly with what the dialog and QtServices return.
QString shown(const fs::path& path) { return QString::fromStdString(path.string()); }
// Joining with '|' makes a failed EXPECT_EQ print both lists on one line; {"a", "b"} gives "a|b".
std::string joined(const QStringList& names) { return names.join(QLatin1Char('|')).toStdString(); }

// A folder as a Linux user has one: statements with and without extension, programs without one.
class FileDialogTest : public ::testing::Test {
protected:
    // Each file holds "x". Between them the names cover an upper-case extension, no extension at
    // all, and extensions that neither filter names.
    FileDialogTest() {
        for (const char* name :
             {"releve.tsv", "ANCIEN.TSV", "banque.csv", "releve", "notes.txt", "setup.exe", "lisez-moi.sh"}) {
            folder.write(name, "x");
        }
        const fs::path program = folder.write("gnucash", "#!/bin/sh\n");
        // Only this file gets the owner execute bit, so it is the one extensionless name the
        // program filter must list. "lisez-moi.sh" gets no such bit.
        fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
        // The folder appears in every expected listing: folders are listed whatever the filter.
        fs::create_directory(folder.path() / "archives");
    }

    // The names the dialog's file list shows for the folder now, sorted.
    static QStringList listedNames(QFileDialog& dialog, const fs::path& folder) {
        // Used without a check, so the dialog must have been given a proxy model. Names are read
        // through it because that is what the view shows.
        QAbstractProxyModel* const model = dialog.proxyModel();
        // The source model is needed to find the folder's index by path. That index is then mapped
        // into the proxy.
        auto* const files = qobject_cast<QFileSystemModel*>(model->sourceModel());
        // Looked up each time: the model's indexes change as it reads the folder.
        const QModelIndex root = model->mapFromSource(files->index(shown(folder)));
        QStringList names;
        for (int row = 0; row < model->rowCount(root); ++row) names << model->index(row, 0, root).data().toString();
        // The sort is case-sensitive, so "ANCIEN.TSV" comes before "archives"; the expected lists
        // follow that order.
        names.sort();
        return names;
    }

    // The listing once the file system model, which reads the folder in a thread of its own, has
    // come to show `expected`, or what it shows when it does not within a few seconds.
    static QStringList settledListing(QFileDialog& dialog, const fs::path& folder, const QStringList& expected) {
        (void)QTest::qWaitFor([&] { return listedNames(dialog, folder) == expected; }, 5000);
        // The wait's outcome is ignored on purpose. On timeout, the caller's EXPECT prints
        // whatever is listed by then.
        return listedNames(dialog, folder);
    }

    test::TempFolder folder;
};

// Any filter other than kTsvFilter is taken as kExecutableFilter. Only those two are passed in.
QStringList typesOf(const QString& filter) {
    if (filter == kTsvFilter)
        return {QStringLiteral("Tous les fichiers bancaires (*.tsv *.csv)"), QStringLiteral("Tous les fichiers (*.*)")};
    return {QStringLiteral("Exécutable (*.exe;)"), QStringLiteral("Tous les fichiers (*.*)")};
}

// Each case builds a fresh dialog on the folder, checks the type texts, moves down the type box by
// keyboard, then checks the chosen type and the settled listing.
TEST_F(FileDialogTest, EachFilterListsWhatItsTextPromisesOnLinux) {
    struct Case {
        const char* name;
        QString filter;
        int downPresses;  // how far the user moves down the list of types
        QString type;
        QStringList listed;
    };
    // Under "*.*", "releve" and the executable script are listed although their names hold no dot.
    // The program type lists "setup.exe" and the executable script but not the other files.
    const Case cases[] = {
        {"statements",
         kTsvFilter,
         0,
         QStringLiteral("Tous les fichiers bancaires (*.tsv *.csv)"),
         {"ANCIEN.TSV", "archives", "banque.csv", "releve.tsv"}},
        {"all files, names without a dot too",
         kTsvFilter,
         1,
         QStringLiteral("Tous les fichiers (*.*)"),
         {"ANCIEN.TSV", "archives", "banque.csv", "gnucash", "lisez-moi.sh", "notes.txt", "releve", "releve.tsv",
          "setup.exe"}},
        {"programs: .exe and what the user may execute",
         kExecutableFilter,
         0,
         QStringLiteral("Exécutable (*.exe;)"),
         {"archives", "gnucash", "setup.exe"}},
        {"all files after the programs",
         kExecutableFilter,
         1,
         QStringLiteral("Tous les fichiers (*.*)"),
         {"ANCIEN.TSV", "archives", "banque.csv", "gnucash", "lisez-moi.sh", "notes.txt", "releve", "releve.tsv",
          "setup.exe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFileDialog dialog(nullptr, QString(), shown(folder.path()));
        // The filter goes through prepareFileDialog, the same preparation QtServices gives its own
        // dialogs.
        prepareFileDialog(dialog, QFileDialog::AcceptOpen, c.filter);
        dialog.show();
        auto* const types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // A failed ASSERT ends this test, so later cases do not run on a dialog without the type
        // box.
        ASSERT_NE(types, nullptr);
        QStringList texts;
        for (int index = 0; index < types->count(); ++index) texts << types->itemText(index);
        EXPECT_EQ(joined(texts), joined(typesOf(c.filter))) << "the texts are kept as written";
        types->setFocus();
        // The selection is moved by key presses, as a user would, rather than by setCurrentIndex.
        for (int press = 0; press < c.downPresses; ++press) QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(dialog.selectedNameFilter(), c.type);
        // Passing the expected list lets the wait end as soon as the model shows it.
        EXPECT_EQ(joined(settledListing(dialog, folder.path(), c.listed)), joined(c.listed));
    }
}

// Runs `act` on the dialog QtServices shows, once it is up.
void whenTheDialogShows(std::function<void(QFileDialog&)> act) {
    // A zero-delay timer fires only once an event loop runs. Here that loop is the modal dialog's
    // own, started by the blocking call that follows, so this must be queued before that call.
    QTimer::singleShot(0, [act] {
        auto* const dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST_F(FileDialogTest, SaveAsAddsTheDefaultSuffixToANameTypedWithoutOne) {
    struct Case {
        const char* typed;
        const char* chosen;
    };
    // Only a name with no extension gets ".qif". Any extension is kept as typed, whatever its
    // case.
    const Case cases[] = {
        {"nouveau", "nouveau.qif"},
        {"nouveau.qif", "nouveau.qif"},
        {"NOUVEAU.QIF", "NOUVEAU.QIF"},
        {"mai.2007", "mai.2007"},  // Qt takes what follows the last dot as the extension
    };
    const fs::path proposed = folder.path() / "releve.qif";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // [&] captures `c` by reference safely: the lambda runs, and the dialog closes, before
        // chooseFileToSave returns.
        whenTheDialogShows([&](QFileDialog& dialog) {
            auto* const name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), QStringLiteral("releve.qif")) << "the initial name is proposed";
            EXPECT_EQ(dialog.directory().absolutePath(), shown(folder.path()));
            name->setText(QString::fromLatin1(c.typed));
            // Return in the name field accepts the dialog, as a user pressing Enter would.
            QTest::keyClick(name, Qt::Key_Return);
        });
        QtServices services;
        // The proposed path gives both the start folder and the initial name. "qif" is the suffix
        // added to a bare name.
        const auto chosen = services.chooseFileToSave(nullptr, kQifFilter, shown(proposed), QStringLiteral("qif"));
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(*chosen, shown(folder.path() / c.chosen));
    }
}

TEST_F(FileDialogTest, OpenGivesTheFileChosenWithoutExtensionAndNothingOnCancel) {
    whenTheDialogShows([&](QFileDialog& dialog) {
        auto* const name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // "releve" is not listed under the statement filter, but a typed name is still taken as it
        // is.
        name->setText(QStringLiteral("releve"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QtServices services;
    EXPECT_EQ(services.chooseFileToOpen(nullptr, kTsvFilter, shown(folder.path() / "x")),
              shown(folder.path() / "releve"));

    // Rejecting the dialog makes the call give nullopt rather than an empty path.
    whenTheDialogShows([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(services.chooseFileToOpen(nullptr, kTsvFilter, QString()), std::nullopt);
}

// One QtServices remembers, per filter, the folder of the last file taken with it. A filter never
// used starts in the process's current directory.
TEST_F(FileDialogTest, EachKindOfFileStartsWhereOneWasLastTaken) {
    const fs::path statements = folder.path() / "archives";
    folder.write("archives/mai.tsv", "x");
    const fs::path programs = folder.path();  // where "gnucash" is
    const QString kOfxFilter =
        QStringLiteral("Tous les fichiers bancaires OFX (*.ofx)|*.ofx|Tous les fichiers (*.*)|*.*");
    QtServices services;
    const auto take = [&](const QString& filter, const fs::path& file) {
        whenTheDialogShows([&](QFileDialog& dialog) {
            auto* const name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(shown(file));
            QTest::keyClick(name, Qt::Key_Return);
        });
        EXPECT_EQ(services.chooseFileToOpen(nullptr, filter, QString()), shown(file));
    };
    // Statements are taken first and programs second; each filter must still start in its own
    // folder afterwards.
    take(kTsvFilter, statements / "mai.tsv");
    take(kExecutableFilter, programs / "gnucash");

    const struct {
        const char* kind;
        QString filter;
        QString startsIn;
    } kinds[] = {
        {"statements", kTsvFilter, shown(statements)},
        {"programs", kExecutableFilter, shown(programs)},
        {"OFX files, never taken", kOfxFilter, QDir::currentPath()},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        QString startedIn;
        whenTheDialogShows([&](QFileDialog& dialog) {
            // The start folder is read, then the dialog is rejected, so each call in the loop
            // returns nullopt.
            startedIn = dialog.directory().absolutePath();
            dialog.reject();
        });
        EXPECT_EQ(services.chooseFileToOpen(nullptr, kind.filter, QString()), std::nullopt);
        EXPECT_EQ(startedIn, kind.startsIn);
    }
}

}  // namespace
}  // namespace relvo
