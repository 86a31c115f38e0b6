// What a user sees of every form's layout: nothing over anything else, nothing cut off, at the
// system font and with a larger one.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "MainWindowFixture.h"
#include "gui/about/AboutBox.h"
#include "gui/ofx/ModifiedOfxViewer.h"
#include "gui/qif/QifConversionDialog.h"
#include "gui/settings/PreferencesDialog.h"
#include "support/Controls.h"
#include "support/LayoutChecks.h"

namespace relvo::test {
namespace {

// Tests layoutFaults itself on hand-placed labels. first (x 0 to 100) and second (x 50 to 150)
// overlap over y 10 to 30. narrow is 20 pixels wide for a long caption. outside reaches x 250 in a
// form 200 pixels wide.
TEST(LayoutFaultsTest, FindsControlsOverEachOtherCutOffOrOutsideTheirFrame) {
    QWidget form;
    form.setObjectName(QStringLiteral("form"));
    form.resize(200, 100);
    auto* first = new QLabel(QStringLiteral("Premier"), &form);
    first->setObjectName(QStringLiteral("first"));
    first->setGeometry(0, 0, 100, 30);
    auto* second = new QLabel(QStringLiteral("Second"), &form);
    second->setObjectName(QStringLiteral("second"));
    second->setGeometry(50, 10, 100, 30);
    auto* narrow = new QPushButton(QStringLiteral("Un bouton au texte long"), &form);
    narrow->setObjectName(QStringLiteral("narrow"));
    narrow->setGeometry(0, 60, 20, 30);
    auto* outside = new QLabel(QStringLiteral("Dehors"), &form);
    outside->setObjectName(QStringLiteral("outside"));
    outside->setGeometry(150, 80, 100, 30);
    form.show();

    const std::vector<std::string> faults = layoutFaults(form);
    const auto has = [&](const std::string& fault) {
        return std::find(faults.begin(), faults.end(), fault) != faults.end();
    };
    // Either order of the two names in the overlap fault is accepted.
    EXPECT_TRUE(has("first overlaps second") || has("second overlaps first"));
    EXPECT_TRUE(has("narrow is cut off"));
    EXPECT_TRUE(has("outside leaves its frame"));

    // second now starts where first ends at x 100. narrow takes its size hint. outside sits just
    // under narrow, so the form should report no fault at all.
    second->move(100, 0);
    narrow->setGeometry(0, 50, narrow->sizeHint().width(), narrow->sizeHint().height());
    outside->move(0, 50 + narrow->height());
    outside->resize(outside->sizeHint());
    EXPECT_EQ(layoutFaults(form), std::vector<std::string>());
}

// The parameter is the point size given to SystemFontScope: 0 for the system font, 13 for a larger
// one.
class FormLayoutTest : public MainWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(FormLayoutTest, EveryTabOfTheMainWindowReadsWell) {
    const SystemFontScope font(GetParam());
    // A fresh window is built inside the font scope so its controls take the scoped font. The
    // fixture's own window was built before the scope.
    MainWindow shown(services, folder.path());
    shown.show();
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        tabsOf(shown)->setCurrentIndex(tab);
        EXPECT_EQ(layoutFaults(shown), std::vector<std::string>());
    }
}

TEST_P(FormLayoutTest, EveryDialogReadsWell) {
    const SystemFontScope font(GetParam());
    // Each dialog is built inside the scope too. The settings callback reads the fixture window's
    // current settings.
    QifConversionDialog convert(services, QStringLiteral("releve.tsv"), QStringLiteral("12"), AccountingProgram::other,
                                [this]() -> const Settings& { return window.settings(); });
    PreferencesDialog preferences(services, Settings{"/opt/compta", {"12345", "11111", "1234567A123", "11"}},
                                  folder.path() / "config_Relvo.ini");
    AboutBox about(services, QStringLiteral("relvo@example.org"));  // with its mail link shown
    ModifiedOfxViewer viewer("<OFX>");
    for (QDialog* dialog : std::initializer_list<QDialog*>{&convert, &preferences, &about, &viewer}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        // The dialog is checked only once it is shown, so its layout has been applied before its
        // geometry is read.
        EXPECT_EQ(layoutFaults(*dialog), std::vector<std::string>());
        dialog->hide();
    }
}

// Runs each test of FormLayoutTest at both sizes. The name generator turns 0 and 13 into readable
// suffixes for the test names.
INSTANTIATE_TEST_SUITE_P(Fonts, FormLayoutTest, ::testing::Values(0, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("SystemFont") : std::string("ThirteenPoints");
                         });

}  // namespace
}  // namespace relvo::test
