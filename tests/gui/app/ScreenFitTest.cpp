// Every window on the screen it opens on: on a 1366 by 768 laptop screen at 150 % (scaled by Qt,
// or only its fonts at 144 dpi) each one fits with its frame, opens with its title bar on the
// screen, can be resized, and still shows every control whole at its smallest size; on a screen
// with room, each opens at its usual size.
//
// The screen comes from RELVO_TEST_SCREEN, set per run in CMake; the offscreen platform takes it
// from a configuration file written before the application starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "gui/about/AboutBox.h"
#include "gui/app/MainWindow.h"
#include "gui/common/WindowPlacement.h"
#include "gui/formats/FormatAssistant.h"
#include "gui/ofx/ModifiedOfxViewer.h"
#include "gui/ofx/OfxConversionDialog.h"
#include "gui/qif/QifConversionDialog.h"
#include "gui/settings/PreferencesDialog.h"
#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

namespace relvo::test {
namespace {

const Settings kSettings{"/opt/compta", {"12345", "11111", "1234567A123", "11"}};

// The screen of RELVO_TEST_SCREEN, "WIDTHxHEIGHT/DPI" in device pixels, by default a laptop's at 150 %.
QRegularExpressionMatch askedScreen() {
    static const QRegularExpression shape(QStringLiteral("^(\\d+)x(\\d+)/(\\d+)$"));
    return shape.match(qEnvironmentVariable("RELVO_TEST_SCREEN", QStringLiteral("1366x768/144")));
}

// The usual size of the screen test's roomy screen: the program's sizes at 96 dpi.
bool roomyScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen->availableGeometry().width() >= 1600 && screen->logicalDotsPerInch() < 100;
}

// What a user finds wrong with a shown window on its screen; none means it fits and reads well.
std::vector<std::string> placementFaults(QWidget& window) {
    std::vector<std::string> faults;
    const QRect area = window.screen()->availableGeometry();
    if (!area.contains(window.frameGeometry())) faults.push_back("the window leaves the screen");
    // A frame of this allowance at the smallest size must still fit.
    const QSize smallest = window.minimumSize() + kWindowFrameAllowance;
    if (smallest.width() > area.width() || smallest.height() > area.height()) {
        faults.push_back("its smallest size does not fit the screen");
    }
    if (window.maximumSize() == window.minimumSize()) faults.push_back("it cannot be resized");
    for (const std::string& fault : layoutFaults(window)) faults.push_back("at its starting size, " + fault);
    const QSize starting = window.size();
    window.resize(window.minimumSize());
    QApplication::processEvents();
    for (const std::string& fault : layoutFaults(window)) faults.push_back("at its smallest size, " + fault);
    window.resize(starting);
    return faults;
}

class ScreenFitTest : public ::testing::Test {
protected:
    TempFolder folder;
    ScriptedServices services;
    MainWindow window{services, folder.path()};
};

// Otherwise every other test here would pass on the platform's default screen.
TEST(ScreenOfTheTest, IsTheOneAsked) {
    const QRegularExpressionMatch asked = askedScreen();
    ASSERT_TRUE(asked.hasMatch());
    // Qt scales a screen of more than 96 dpi by its ratio to 96, unless told not to.
    const bool scaled = qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING") != QStringLiteral("0");
    const double dpi = asked.captured(3).toDouble();
    const double ratio = scaled ? dpi / 96 : 1;
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_NEAR(screen->geometry().width(), asked.captured(1).toInt() / ratio, 1);
    EXPECT_NEAR(screen->geometry().height(), asked.captured(2).toInt() / ratio, 1);
    EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), ratio);
    EXPECT_NEAR(screen->logicalDotsPerInch(), scaled ? 96 : dpi, 1);
}

TEST_F(ScreenFitTest, TheMainWindowFitsOnEveryTab) {
    SCOPED_TRACE(qPrintable(qEnvironmentVariable("RELVO_TEST_SCREEN")));
    window.show();
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        tabsOf(window)->setCurrentIndex(tab);
        EXPECT_EQ(placementFaults(window), std::vector<std::string>());
    }
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    if (roomyScreen()) {
        EXPECT_EQ(window.size(), QSize(851, 596)) << "its usual size";
        const QPoint centre = window.screen()->availableGeometry().center();
        EXPECT_LE((window.frameGeometry().center() - centre).manhattanLength(),
                  (kWindowFrameAllowance.width() + kWindowFrameAllowance.height()) / 2)
            << "centred";
    }
}

TEST_F(ScreenFitTest, EveryDialogFits) {
    SCOPED_TRACE(qPrintable(qEnvironmentVariable("RELVO_TEST_SCREEN")));
    window.show();
    struct Form {
        std::unique_ptr<QDialog> dialog;
        QSize usual;  // at 96 dpi, on a screen with room; the tolerance allows for the fonts
        int tolerance;
    };
    std::vector<Form> forms;
    forms.push_back({std::make_unique<QifConversionDialog>(
                         services, QStringLiteral("releve.tsv"), QStringLiteral("12"), AccountingProgram::other,
                         [this]() -> const Settings& { return window.settings(); }, &window),
                     QSize(449, 422), 60});  // the old form's 402 high and the line of the program
    auto ofx =
        std::make_unique<OfxConversionDialog>(services, QStringLiteral("releve.tsv"), QStringLiteral("releve.ofx"),
                                              true, kSettings.bankIdentity, AccountingProgram::other, &window);
    ofx->fillIdentityAtOpening();
    forms.push_back({std::move(ofx), QSize(377, 242), 120});
    forms.push_back(
        {std::make_unique<PreferencesDialog>(services, kSettings, folder.path() / "config_Relvo.ini", &window),
         QSize(432, 244), 40});
    forms.push_back(
        {std::make_unique<AboutBox>(services, QStringLiteral("relvo@example.org"), &window), QSize(455, 280), 60});
    forms.push_back({std::make_unique<ModifiedOfxViewer>(std::string("<OFX>"), &window), QSize(800, 540), 0});
    const std::string statement =
        "Date;Description;Valeur;Devise\r\n02/03/2026;BOULANGERIE DU COIN;-4,20;EUR\r\n"
        "05/03/2026;VIREMENT SALAIRE;1500,00;EUR\r\n";
    forms.push_back(
        {std::make_unique<FormatAssistant>(services, statement, QStringLiteral("UTF-8"), &window), QSize(900, 560), 0});
    for (Form& form : forms) {
        QDialog& dialog = *form.dialog;
        SCOPED_TRACE(dialog.objectName().toStdString());
        dialog.show();
        EXPECT_EQ(placementFaults(dialog), std::vector<std::string>())
            << dialog.minimumSize().width() << "x" << dialog.minimumSize().height() << " screen "
            << dialog.screen()->availableGeometry().width() << "x" << dialog.screen()->availableGeometry().height();
        if (roomyScreen()) {
            EXPECT_NEAR(dialog.width(), form.usual.width(), form.tolerance);
            EXPECT_NEAR(dialog.height(), form.usual.height(), form.tolerance);
        }
        dialog.hide();
    }
}

// Writes the offscreen platform's configuration for the screen asked; false for a screen not of
// that shape.
bool configureScreen(const QTemporaryDir& folder) {
    const QRegularExpressionMatch screen = askedScreen();
    if (!screen.hasMatch()) return false;
    const QString configuration =
        QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2, )"
                       R"("dpr": 1, "logicalDpi": %3, "logicalBaseDpi": 96}]})")
            .arg(screen.captured(1), screen.captured(2), screen.captured(3));
    QFile file(folder.filePath(QStringLiteral("screen.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration.toUtf8()) < 0) return false;
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file.fileName()).toLocal8Bit());
    return true;
}

}  // namespace
}  // namespace relvo::test

int main(int argc, char* argv[]) {
    const QTemporaryDir folder;
    if (!folder.isValid() || !relvo::test::configureScreen(folder)) {
        std::fputs("RELVO_TEST_SCREEN must be WIDTHxHEIGHT/DPI\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
