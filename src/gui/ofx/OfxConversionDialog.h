#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "convert/OfxFileConversion.h"
#include "ofx/ConvertToOfx.h"
#include "ofx/OfxConversionMessages.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace relvo {

class AccountIdentitiesFrame;
class Services;

// The OFX conversion dialog (objectName "ConvertOFX"): the bank identity as the settings hold it
// (read-only), the options, the accounting program the file is written for, and Ok, which converts
// the statement at `sourcePath` to `destinationPath`. It is created anew at each opening, so the
// options always start as notes (or where the program reads the label), no inversion and no
// closing balance.
class OfxConversionDialog : public QDialog {
    Q_OBJECT
public:
    // `sourceShown` says whether the main window shows a statement; `storedIdentity` is the
    // settings' bank identity. A program that reads the label from one element fixes the comment
    // options to it. Messages about the main window go to `parent`.
    OfxConversionDialog(Services& services, QString sourcePath, QString destinationPath, bool sourceShown,
                        const BankIdentity& storedIdentity, AccountingProgram program, QWidget* parent = nullptr);

    // Copies the identity into the boxes, box by box; the first empty one stops the copy and gives
    // its message. Runs once, before the dialog is shown.
    void fillIdentityAtOpening();
    // Says that the identity shown is the one the statement gives, which the preferences do not change.
    void sayIdentityIsTheStatements();
    // For a file that names its accounts: lists them (AccountIdentitiesFrame) under the preferences'
    // RIB, which serves only the account that has its number; `remembered` are the RIBs the
    // configuration keeps for accounts, given to the conversion with those typed. Before the opening.
    void showAccounts(const std::vector<AccountIdentityChoice>& accounts, const std::string& bankCode,
                      const GivenIdentities& remembered);
    // The RIBs typed or kept for the file's accounts by the Ok that converted, for the configuration.
    const GivenIdentities& typedIdentities() const { return typedIdentities_; }

    // What Ok left for the main window once the dialog is closed (applyConversionReport); nothing
    // when it was closed without a conversion.
    const std::optional<ConversionReport>& conversion() const { return conversion_; }

private:
    void buildIdentityFrame();
    void buildOptionFrames();
    void layOutControls();
    // Copies the stored identity in order, each box tested right after its copy; the first field
    // that is empty, or longer than its box (then left empty), stops the copy and is given back.
    std::optional<BankIdentityField> copyStoredIdentity();
    BankIdentity shownIdentity() const;
    // The options, or nothing (after saying why) when the closing balance typed is no amount.
    std::optional<OfxConversionOptions> chosenOptions();
    void convert();
    void showMessage(QWidget* parent, const OfxConversionMessage& message);

    Services& services_;
    QString sourcePath_;
    QString destinationPath_;
    bool sourceShown_;
    BankIdentity storedIdentity_;
    AccountingProgram program_;
    std::optional<ConversionReport> conversion_;
    AccountIdentitiesFrame* accountsFrame_ = nullptr;
    GivenIdentities rememberedIdentities_;
    GivenIdentities typedIdentities_;
    bool preferencesUsed_ = true;  // an account is written with the preferences' RIB

    QGroupBox* identityFrame_ = nullptr;
    QLabel* bankCodeLabel_ = nullptr;
    QLabel* branchCodeLabel_ = nullptr;
    QLabel* accountNumberLabel_ = nullptr;
    QLabel* ribKeyLabel_ = nullptr;
    QLineEdit* ofxBankCodeBox_ = nullptr;
    QLineEdit* ofxBranchCodeBox_ = nullptr;
    QLineEdit* ofxAccountNumberBox_ = nullptr;
    QLineEdit* ofxRibKeyBox_ = nullptr;
    QLabel* identityHintLabel_ = nullptr;
    QGroupBox* amountFrame_ = nullptr;
    QCheckBox* invertAmountsBox_ = nullptr;
    QLabel* invertAmountsLabel_ = nullptr;
    QCheckBox* cleanLabelsBox_ = nullptr;  // payee and card date read from the label
    QLabel* cleanLabelsLabel_ = nullptr;
    QGroupBox* commentFrame_ = nullptr;
    QRadioButton* notesOption_ = nullptr;
    QLabel* notesLabel_ = nullptr;
    QRadioButton* nameOption_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* closingBalanceLabel_ = nullptr;
    QLineEdit* closingBalanceBox_ = nullptr;
    QLabel* programLabel_ = nullptr;  // the program the file is written for
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace relvo
