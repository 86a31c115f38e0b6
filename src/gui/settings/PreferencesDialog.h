#pragma once

#include <QDialog>
#include <filesystem>
#include <map>
#include <optional>

#include "settings/Settings.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace relvo {

class Services;

// The preferences form (objectName "Pref"): shows the settings it is given, each box limited in
// length; a stored value longer than its box is left out, with its field's message. The accounting
// program the files are written for is the one the settings name (accountingProgramOf); a path
// chosen or typed that names a known program chooses it. Ok checks the boxes and saves them
// to `settingsFile`, then closes; Annuler and the close box close without saving.
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    PreferencesDialog(Services& services, const Settings& shown, std::filesystem::path settingsFile,
                      QWidget* parent = nullptr);

    // The settings Ok saved, once the form is closed; nothing when it closed without saving.
    const std::optional<Settings>& savedSettings() const { return savedSettings_; }

private:
    void buildControls();
    void showValues(const Settings& settings);
    void chooseProgram();
    // A path that names a known program (programOfExecutable) chooses it; any other leaves the choice.
    void followProgramPath(const QString& path);
    void showProgram(AccountingProgram program);
    AccountingProgram chosenProgram() const;
    void saveAndClose();
    // The first failing check shows its message; true when all pass.
    bool passesChecks();
    // The typed texts as file text; nothing (after saying why) when one cannot be written.
    std::optional<Settings> typedSettings();

    Services& services_;
    std::filesystem::path settingsFile_;
    // The RIBs given for statements' accounts, which this form does not show: saved as they were.
    std::map<std::string, BankIdentity> accountIdentities_;
    std::optional<Settings> savedSettings_;

    QGroupBox* pathFrame_ = nullptr;
    QLabel* programPathLabel_ = nullptr;
    QLineEdit* programPathBox_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QLabel* accountingProgramLabel_ = nullptr;
    QComboBox* accountingProgramChoice_ = nullptr;
    QGroupBox* identityFrame_ = nullptr;
    QLabel* bankCodeLabel_ = nullptr;
    QLineEdit* bankCodeBox_ = nullptr;
    QLabel* branchCodeLabel_ = nullptr;
    QLineEdit* branchCodeBox_ = nullptr;
    QLabel* accountNumberLabel_ = nullptr;
    QLineEdit* accountNumberBox_ = nullptr;
    QLabel* ribKeyLabel_ = nullptr;
    QLineEdit* ribKeyBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace relvo
