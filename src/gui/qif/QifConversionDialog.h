#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

#include "gui/qif/RunQifConversion.h"

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace relvo {

class Services;

// The options of a QIF conversion (objectName "Convert") for the accounting program the file is
// written for, which it names. Ok converts the statement at `sourcePath` into the destination path;
// once it closed, conversion() holds what the main window applies. Annuler and the close box close
// it. Escape does nothing.
class QifConversionDialog : public QDialog {
    Q_OBJECT
public:
    // `operationCountText` is shown as the statement's operation count; a program that reads
    // UTF-8 only has the UTF-8 box ticked for good. `readSettings` gives the settings once a
    // conversion needs them (the accounting program's path).
    QifConversionDialog(Services& services, QString sourcePath, const QString& operationCountText,
                        AccountingProgram program, std::function<const Settings&()> readSettings,
                        QWidget* parent = nullptr);

    // The file Ok writes the QIF text to; none (a write that fails) until given.
    void setDestinationPath(const QString& path) { destinationPath_ = path; }

    // The options as the controls hold them now.
    QifConversionOptions chosenOptions() const;

    // What Ok left for the main window, once the dialog is closed; nothing after a cancel.
    const std::optional<ConversionReport>& conversion() const { return conversion_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void layOutControls();
    void connectCommands();
    // The requested count box can be typed into only while "Nombre d'opérations" is chosen.
    void setCountBoxEnabled(bool enabled);
    void convert();

    Services& services_;
    QString sourcePath_;
    QString destinationPath_;
    AccountingProgram program_;
    std::function<const Settings&()> readSettings_;
    std::optional<ConversionReport> conversion_;

    QGroupBox* optionsFrame_ = nullptr;
    QGroupBox* separatorFrame_ = nullptr;
    QRadioButton* pointOption_ = nullptr;
    QLabel* pointLabel_ = nullptr;
    QRadioButton* commaOption_ = nullptr;
    QLabel* commaLabel_ = nullptr;
    QGroupBox* commentFrame_ = nullptr;
    QRadioButton* notesOption_ = nullptr;
    QLabel* notesLabel_ = nullptr;
    QRadioButton* nameOption_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QGroupBox* amountFrame_ = nullptr;
    QCheckBox* invertAmountsBox_ = nullptr;
    QLabel* invertAmountsLabel_ = nullptr;
    QGroupBox* chequeFrame_ = nullptr;
    QCheckBox* chequeNumberBox_ = nullptr;
    QLabel* chequeNumberLabel_ = nullptr;
    QGroupBox* countFrame_ = nullptr;
    QLabel* availableCountLabel_ = nullptr;
    QLineEdit* availableCountBox_ = nullptr;
    QLabel* howManyLabel_ = nullptr;
    QRadioButton* allOption_ = nullptr;
    QLabel* allLabel_ = nullptr;
    QRadioButton* countOption_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLineEdit* requestedCountBox_ = nullptr;
    QCheckBox* utf8FileBox_ = nullptr;
    QLabel* utf8FileLabel_ = nullptr;
    QCheckBox* cleanLabelsBox_ = nullptr;  // payee and card date read from the label
    QLabel* cleanLabelsLabel_ = nullptr;
    QGroupBox* launchFrame_ = nullptr;
    QCheckBox* launchBox_ = nullptr;
    QLabel* launchLabel_ = nullptr;
    QLabel* launchPathLabel_ = nullptr;
    QLabel* programLabel_ = nullptr;  // the program the file is written for
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace relvo
