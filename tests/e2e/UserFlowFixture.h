#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <filesystem>
#include <string>

#include "e2e/UserActions.h"
#include "gui/app/MainWindow.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

namespace relvo::test {

inline const QString kTsvFilter =
    QStringLiteral("Tous les fichiers bancaires (*.tsv *.csv)|*.tsv;*.csv|Tous les fichiers (*.*)|*.*");
inline const QString kOfxFilter =
    QStringLiteral("Tous les fichiers bancaires OFX (*.ofx)|*.ofx|Tous les fichiers (*.*)|*.*");
inline const std::string kQifData = std::string(RELVO_TEST_DATA) + "/qif/";
inline const std::string kOfxModificationData = std::string(RELVO_TEST_DATA) + "/ofx/modification/";

// The real main window shown on the X server, over a program folder of the test's own. The system
// dialogs and message boxes are scripted; the forms are shown for real and worked with the mouse
// and the keyboard.
class UserFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb")
            << "this program drives real X11 windows: run it under xvfb-run with QT_QPA_PLATFORM=xcb";
        window_.show();
        expectOnScreen(window_);
    }

    // Opens the file with the current tab's Ouvrir button, the Open dialog answered with its path.
    void openWith(QWidget* ouvrirButton, const QString& filter, const std::filesystem::path& file) {
        services_.expectOpenDialog(filter, QString(), pathText(file));
        clickOn(ouvrirButton);
        services_.verifyAllUsed();
    }

    TempFolder folder_;
    ScriptedServices services_;
    MainWindow window_{services_, folder_.path()};
};

}  // namespace relvo::test
