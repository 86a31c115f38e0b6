#pragma once

#include <QDialog>
#include <optional>

#include "settings/Settings.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace relvo {

class frmMain;

// The preferences form. Creating it loads it: the length limits are set, then the configuration
// file is read into the boxes. Other forms read the settings from its boxes (see PrefAccess.h).
// Ok saves and closes, Annuler and the close box close without saving; whoever showed it then
// deletes it (see PrefCommand.h).
class Pref : public QDialog {
    Q_OBJECT
public:
    explicit Pref(frmMain& window);

    QGroupBox* Frame1 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text1 = nullptr;  // accounting program's path
    QPushButton* Chercher = nullptr;
    QGroupBox* Frame8 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Text10 = nullptr;  // bank code, at most 5 characters
    QLabel* Label8 = nullptr;
    QLineEdit* Text11 = nullptr;  // branch code, at most 5 characters
    QLabel* Label2 = nullptr;
    QLineEdit* Text12 = nullptr;  // account number, at most 11 characters
    QLabel* Label11 = nullptr;
    QLineEdit* Text13 = nullptr;  // RIB key, at most 2 characters
    QPushButton* Ok = nullptr;
    QPushButton* Annuler = nullptr;

private:
    void buildControls();
    void loadValues();
    void chooseProgram();
    void saveAndClose();
    // The first failing check shows its message; true when all pass.
    bool passesChecks();
    // The typed texts as file text; nothing (after saying why) when one cannot be written.
    std::optional<Settings> typedSettings();

    frmMain& window_;
};

}  // namespace relvo
