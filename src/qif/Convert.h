#pragma once

#include <QDialog>

#include "qif/BuildQifText.h"

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace relvo {

class frmMain;

// The options of a QIF conversion. Ok runs the conversion for the main window's statement;
// Annuler and the close box close it. Escape does nothing.
class Convert : public QDialog {
    Q_OBJECT
public:
    explicit Convert(frmMain& window);

    // The options as the controls hold them now.
    QifConversionOptions chosenOptions() const;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;  // decimal separator
    QRadioButton* Option3 = nullptr;
    QLabel* Label6 = nullptr;
    QRadioButton* Option4 = nullptr;
    QLabel* Label5 = nullptr;
    QGroupBox* Frame3 = nullptr;  // comments
    QRadioButton* Option1 = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* Frame4 = nullptr;  // amounts
    QCheckBox* Check1 = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* Frame5 = nullptr;  // cheque number
    QCheckBox* Check2 = nullptr;
    QLabel* Label7 = nullptr;
    QGroupBox* Frame6 = nullptr;  // how many operations
    QLabel* Label10 = nullptr;
    QLineEdit* Text2 = nullptr;  // the count shown, from the clipboard
    QLabel* Label11 = nullptr;
    QRadioButton* Option6 = nullptr;
    QLabel* Label12 = nullptr;
    QRadioButton* Option5 = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* Text3 = nullptr;   // the count asked for
    QGroupBox* Frame7 = nullptr;  // launch
    QCheckBox* Check3 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void layOutControls();
    // Text3 can be typed into only while "Nombre d'opérations" is chosen.
    void setCountBoxEnabled(bool enabled);
    void convert();

    frmMain& window_;
};

}  // namespace relvo
