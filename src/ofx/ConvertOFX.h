#pragma once

#include <QDialog>
#include <optional>

#include "ofx/ConvertTsvToOfx.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace relvo {

class frmMain;
struct OfxConversionMessage;

// The OFX conversion dialog: the bank identity as the preferences hold it (read-only), the
// options, and Ok, which converts the statement opened on the main window's OFX tab. It is created
// anew at each opening, so the options always start as notes and no inversion.
class ConvertOFX : public QDialog {
    Q_OBJECT
public:
    explicit ConvertOFX(frmMain& window);

    // Copies the identity from the preferences, box by box; the first empty one stops the copy
    // and gives its message. Runs once, before the dialog is shown.
    void fillIdentityAtOpening();

    QGroupBox* Frame8 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* Text10 = nullptr;  // bank code
    QLineEdit* Text11 = nullptr;  // branch code
    QLineEdit* Text12 = nullptr;  // account number
    QLineEdit* Text13 = nullptr;  // RIB key
    QLabel* Label1 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QCheckBox* Check1 = nullptr;  // invert the amounts
    QLabel* Label12 = nullptr;
    QGroupBox* Frame10 = nullptr;
    QRadioButton* Option1 = nullptr;  // label line in MEMO
    QLabel* Label13 = nullptr;
    QRadioButton* Option2 = nullptr;  // label line in NAME
    QLabel* Label14 = nullptr;
    QPushButton* Ok2 = nullptr;
    QPushButton* Cancel2 = nullptr;

private:
    void buildIdentityFrame();
    void buildOptionFrames();
    // Copies the preferences' boxes in order, each tested right after its copy; the first empty
    // field stops the copy and is given back.
    std::optional<BankIdentityField> copyIdentityFromPreferences();
    BankIdentity shownIdentity() const;
    OfxConversionOptions chosenOptions() const;
    void convert();
    void showMessage(QWidget* parent, const OfxConversionMessage& message);

    frmMain& window_;
};

}  // namespace relvo
