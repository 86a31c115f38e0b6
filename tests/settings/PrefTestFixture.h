/*
 * Test fixture that builds a real main window over its own temporary program folder, with every
 * modal dialog and prompt answered by scripted services. It also gives helpers to read, write and
 * fill the preferences form. showFromMenu registers the expected Pref dialog before triggering the
 * menu, so the scripted service runs the test's action while the dialog is open, then checks that
 * every scripted expectation was used. The members are declared in an order that captures the
 * start folder and creates the temporary folder before the window is built on its path.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <filesystem>
#include <functional>

#include "app/frmMain.h"
#include "settings/Pref.h"
#include "settings/Settings.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

namespace relvo::test {

// A real main window over a program folder of the test's own, every prompt scripted.
class PrefTest : public ::testing::Test {
protected:
    // Puts back the working folder captured at construction, so a test that changes it cannot
    // affect the next test.
    ~PrefTest() override { std::filesystem::current_path(startFolder_); }

    std::filesystem::path configFile() const { return folder_.path() / "config_Relvo.ini"; }
    QString configPathText() const { return QString::fromStdString(configFile().string()); }
    std::string configBytes() const { return readBytes(configFile()); }
    // Writes through settingsFileText, so the file holds exactly the bytes saveSettings would
    // write for the same settings.
    void writeConfig(const Settings& settings) const { folder_.write("config_Relvo.ini", settingsFileText(settings)); }

    // Opens the form from the menu; `act` runs while it is shown, `promptsWhileShown` scripts what
    // it is expected to ask meanwhile.
    void showFromMenu(std::function<void(Pref&)> act, std::function<void()> promptsWhileShown = {}) {
        // Registers the dialog before the menu fires, because the scripted service must already
        // expect it when the modal opens; the cast holds only if the modal shown is a Pref.
        services_.expectModal(QStringLiteral("Pref"), [act](QDialog& dialog) { act(static_cast<Pref&>(dialog)); });
        if (promptsWhileShown) promptsWhileShown();
        window_.mnu_pref->trigger();
        // Fails the test if the dialog or any scripted prompt was expected but never shown.
        services_.verifyAllUsed();
    }

    static void fill(Pref& pref, const QString& path, const QString& bank, const QString& branch,
                     const QString& account, const QString& key) {
        pref.Text1->setText(path);
        pref.Text10->setText(bank);
        pref.Text11->setText(branch);
        pref.Text12->setText(account);
        pref.Text13->setText(key);
    }

    static std::vector<QString> boxTexts(const Pref& pref) {
        return {pref.Text1->text(), pref.Text10->text(), pref.Text11->text(), pref.Text12->text(), pref.Text13->text()};
    }

    // Declared first, so it is initialised before the window or folder could move the current
    // path; the destructor restores this value.
    const std::filesystem::path startFolder_ = std::filesystem::current_path();
    TempFolder folder_;
    ScriptedServices services_;
    // Declared after folder_ and services_, so both already exist when the window is constructed
    // with them.
    frmMain window_{services_, folder_.path()};
};

inline const Settings kStoredSettings{"C:\\Compta\\money.exe", {"30003", "01234", "00051234A12", "47"}};

}  // namespace relvo::test
