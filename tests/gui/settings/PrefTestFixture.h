/*
 * A gtest fixture that gives each preferences test its own temporary program folder, scripted
 * prompts and a real main window over both. Tests write the configuration file with writeConfig,
 * then open the form through showFromMenu. showFromMenu scripts the modal before triggering the
 * menu action and afterwards checks that every scripted prompt was used. fill and boxTexts write
 * and read the five boxes in the fixed order path, bank, branch, account, key.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <filesystem>
#include <functional>

#include "gui/app/MainWindow.h"
#include "gui/settings/PreferencesDialog.h"
#include "settings/Settings.h"
#include "support/Controls.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

namespace relvo::test {

// A real main window over a program folder of the test's own, every prompt scripted.
class PrefTest : public ::testing::Test {
protected:
    std::filesystem::path configFile() const { return folder_.path() / "config_Relvo.ini"; }
    QString configPathText() const { return QString::fromStdString(configFile().string()); }
    std::string configBytes() const { return readBytes(configFile()); }
    // Writes settingsFileText's rendering, so tests can compare configBytes against the same
    // function.
    void writeConfig(const Settings& settings) const { folder_.write("config_Relvo.ini", settingsFileText(settings)); }

    // Opens the form from the menu; `act` runs while it is shown, `promptsWhileShown` scripts what
    // it is expected to ask meanwhile.
    void showFromMenu(std::function<void(QDialog&)> act, std::function<void()> promptsWhileShown = {}) {
        // The modal must be scripted before the trigger, because triggering the action is what
        // runs it.
        services_.expectModal(QStringLiteral("Pref"), act);
        if (promptsWhileShown) promptsWhileShown();
        actionNamed(window_, "mnu_pref")->trigger();
        services_.verifyAllUsed();
    }

    static void fill(QDialog& pref, const QString& path, const QString& bank, const QString& branch,
                     const QString& account, const QString& key) {
        boxNamed(pref, "Text1")->setText(path);
        boxNamed(pref, "Text10")->setText(bank);
        boxNamed(pref, "Text11")->setText(branch);
        boxNamed(pref, "Text12")->setText(account);
        boxNamed(pref, "Text13")->setText(key);
    }

    static std::vector<QString> boxTexts(const QDialog& pref) {
        return {boxNamed(pref, "Text1")->text(), boxNamed(pref, "Text10")->text(), boxNamed(pref, "Text11")->text(),
                boxNamed(pref, "Text12")->text(), boxNamed(pref, "Text13")->text()};
    }

    // Members are built in declaration order, and window_ takes services_ and folder_'s path, so
    // it has to come after both.
    TempFolder folder_;
    ScriptedServices services_;
    MainWindow window_{services_, folder_.path()};
};

// Only the path and the RIB are given, so the program key keeps Settings' default.
inline const Settings kStoredSettings{"C:\\Compta\\money.exe", {"30003", "01234", "00051234A12", "47"}};

}  // namespace relvo::test
