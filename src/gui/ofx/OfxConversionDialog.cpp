#include "gui/ofx/OfxConversionDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/common/EnterOnOptions.h"
#include "gui/common/FormMessages.h"
#include "gui/common/QtText.h"
#include "gui/common/Services.h"
#include "gui/common/WidgetFactory.h"
#include "gui/common/WindowPlacement.h"
#include "gui/ofx/AccountIdentitiesFrame.h"
#include "ofx/OfxLayout.h"
#include "statement/BankIdentityLengths.h"
#include "text/FileIoMessages.h"

namespace relvo {
namespace {

const QString kFiveDigitsTip = QStringLiteral("5 chiffres (11111)");

QLabel* centredLabel(const WidgetFactory& make, const char* name, const QString& text) {
    QLabel* label = make.label(name, text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A box of the identity: shown, centred, never edited here (the preferences change it). It holds
// as many characters as the preferences' box, and is wide enough to show them.
QLineEdit* identityBox(const WidgetFactory& make, const char* name, const QLabel* heading, int maxLength,
                       const QString& toolTip) {
    QLineEdit* box = make.greyedPathBox(name, heading->text());
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setToolTip(toolTip);
    box->setMaxLength(maxLength);
    // Room for the digits and a letter, plus the box's frame and margins.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(maxLength + 3, QLatin1Char('0'))));
    return box;
}

}  // namespace

OfxConversionDialog::OfxConversionDialog(Services& services, QString sourcePath, QString destinationPath,
                                         bool sourceShown, const BankIdentity& storedIdentity,
                                         AccountingProgram program, QWidget* parent)
    : QDialog(parent),
      services_(services),
      sourcePath_(std::move(sourcePath)),
      destinationPath_(std::move(destinationPath)),
      sourceShown_(sourceShown),
      storedIdentity_(storedIdentity),
      program_(program) {
    setObjectName(QStringLiteral("ConvertOFX"));
    setWindowTitle(QStringLiteral("Modification OFX"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildIdentityFrame();
    buildOptionFrames();
    const WidgetFactory make;
    okButton_ = make.button("Ok2", QStringLiteral("Ok"));
    cancelButton_ = make.button("Cancel2", QStringLiteral("Annuler"));
    okButton_->setDefault(true);
    layOutControls();
    makeEnterPressTheDefaultButton(*this);
    // A program that reads the label from one element only decides where it goes. The options are
    // in their frame by now, so that checking one unchecks the other.
    const OfxLabelPlace labelPlace = profileOf(program_).ofxLabelPlace;
    if (labelPlace != OfxLabelPlace::asChosen) {
        (labelPlace == OfxLabelPlace::name ? nameOption_ : notesOption_)->setChecked(true);
        notesOption_->setEnabled(false);
        nameOption_->setEnabled(false);
    }
    connect(okButton_, &QPushButton::clicked, this, &OfxConversionDialog::convert);
    connect(cancelButton_, &QPushButton::clicked, this, &OfxConversionDialog::reject);
}

void OfxConversionDialog::buildIdentityFrame() {
    const WidgetFactory make;
    identityFrame_ = make.frame("Frame8", QStringLiteral("Relevé d'Identité Bancaire (RIB/RIP)"));
    bankCodeLabel_ = centredLabel(make, "Label7", QStringLiteral("Banque"));
    branchCodeLabel_ = centredLabel(make, "Label8", QStringLiteral("Guichet"));
    accountNumberLabel_ = centredLabel(make, "Label9", QStringLiteral("N° de compte"));
    ribKeyLabel_ = centredLabel(make, "Label11", QStringLiteral("Clé"));
    ofxBankCodeBox_ = identityBox(make, "Text10", bankCodeLabel_, kBankCodeLength, kFiveDigitsTip);
    ofxBranchCodeBox_ = identityBox(make, "Text11", branchCodeLabel_, kBranchCodeLength, kFiveDigitsTip);
    ofxAccountNumberBox_ = identityBox(make, "Text12", accountNumberLabel_, kAccountNumberLength,
                                       QStringLiteral("7 chiffres, 1 lettre, 3 chifrres (1234567A123)"));
    ofxRibKeyBox_ = identityBox(make, "Text13", ribKeyLabel_, kRibKeyLength, QStringLiteral("2 chiffres (11)"));
    identityHintLabel_ = centredLabel(
        make, "Label1", QStringLiteral("Pour changer les coordonnées bancaires, allez dans le menu Options"));
}

void OfxConversionDialog::buildOptionFrames() {
    const WidgetFactory make;
    amountFrame_ = make.frame("Frame6", QStringLiteral("Transactions TSV"));
    invertAmountsBox_ = make.checkBox("Check1");
    invertAmountsLabel_ = make.label("Label12", QStringLiteral("Inversion des montants"));
    make.pairOption(invertAmountsBox_, invertAmountsLabel_);
    cleanLabelsBox_ = make.checkBox("CheckClean");
    cleanLabelsLabel_ = make.label("LabelClean", QStringLiteral("Bénéficiaire et date de carte"));
    make.pairOption(cleanLabelsBox_, cleanLabelsLabel_);

    commentFrame_ = make.frame("Frame10", QStringLiteral("Commentaires"));
    notesOption_ = make.option("Option1");
    notesLabel_ = make.label("Label13", QStringLiteral("dans le champ \" Notes \""));
    nameOption_ = make.option("Option2");
    nameLabel_ = make.label("Label14", QStringLiteral("dans le champ \" Nom \""));
    make.pairOption(notesOption_, notesLabel_);
    make.pairOption(nameOption_, nameLabel_);

    closingBalanceLabel_ = make.label("Label15", QStringLiteral("Solde en fin de relevé (facultatif) :"));
    closingBalanceBox_ = make.pathBox("Text14", closingBalanceLabel_->text());
    closingBalanceLabel_->setBuddy(closingBalanceBox_);

    // Every opening starts with the label line in MEMO, no inversion, whole labels and no balance.
    notesOption_->setChecked(true);
    invertAmountsBox_->setChecked(false);
    cleanLabelsBox_->setChecked(false);
    programLabel_ = make.label("LabelLogiciel", writtenForText(program_));
    programLabel_->setWordWrap(true);
}

void OfxConversionDialog::layOutControls() {
    // The identity: each heading above its box, the hint below them all.
    auto* identity = new QGridLayout(identityFrame_);
    const std::pair<QLabel*, QLineEdit*> columns[] = {{bankCodeLabel_, ofxBankCodeBox_},
                                                      {branchCodeLabel_, ofxBranchCodeBox_},
                                                      {accountNumberLabel_, ofxAccountNumberBox_},
                                                      {ribKeyLabel_, ofxRibKeyBox_}};
    identity->setColumnStretch(0, 1);
    for (int index = 0; index < 4; ++index) {
        const auto& [heading, box] = columns[index];
        identity->addWidget(heading, 0, index + 1);
        identity->addWidget(box, 1, index + 1);
    }
    identity->setColumnStretch(5, 1);
    identity->addWidget(identityHintLabel_, 2, 0, 1, 6);

    auto* amounts = new QHBoxLayout(amountFrame_);
    amounts->addWidget(invertAmountsBox_);
    amounts->addWidget(invertAmountsLabel_, 1);

    // The comment options stand to the right of their labels.
    auto* comments = new QGridLayout(commentFrame_);
    comments->addWidget(notesLabel_, 0, 0);
    comments->addWidget(notesOption_, 0, 1);
    comments->addWidget(nameLabel_, 1, 0);
    comments->addWidget(nameOption_, 1, 1);
    comments->setColumnStretch(0, 1);

    auto* options = new QHBoxLayout;
    options->addWidget(amountFrame_, 1);
    options->addWidget(commentFrame_, 1);

    auto* cleanLabels = new QHBoxLayout;
    cleanLabels->addWidget(cleanLabelsBox_);
    cleanLabels->addWidget(cleanLabelsLabel_);
    cleanLabels->addStretch();

    auto* balance = new QHBoxLayout;
    balance->addWidget(closingBalanceLabel_);
    balance->addWidget(closingBalanceBox_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addSpacing(47);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(identityFrame_);
    layout->addLayout(options, 1);
    layout->addLayout(cleanLabels);
    layout->addLayout(balance);
    layout->addWidget(programLabel_);
    layout->addLayout(buttons);

    // About 377 by 242 pixels at 96 dpi, larger when the fonts need it, within the screen.
    placeOnScreen(*this, sizeHint().expandedTo(QSize(377, 242)));
}

void OfxConversionDialog::sayIdentityIsTheStatements() {
    identityHintLabel_->setText(
        QStringLiteral("Coordonnées bancaires lues dans le relevé : le menu Options ne les change pas"));
}

void OfxConversionDialog::showAccounts(const std::vector<AccountIdentityChoice>& accounts, const std::string& bankCode,
                                       const GivenIdentities& remembered) {
    rememberedIdentities_ = remembered;
    preferencesUsed_ = std::any_of(accounts.begin(), accounts.end(), [](const AccountIdentityChoice& account) {
        return account.fault == IdentityFault::none && account.source == IdentitySource::preferences;
    });
    accountsFrame_ = new AccountIdentitiesFrame(accounts, bankCode, this);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(layout->indexOf(identityFrame_) + 1, accountsFrame_);
    identityHintLabel_->setText(
        QStringLiteral("RIB des préférences (menu Options) : il ne sert qu'au compte du relevé qui a son numéro"));
    placeOnScreen(*this, sizeHint().expandedTo(QSize(377, 242)));
}

void OfxConversionDialog::fillIdentityAtOpening() {
    const auto refusedField = copyStoredIdentity();
    // The preferences' RIB that no account is written with is not asked for.
    if (refusedField && preferencesUsed_) showMessage(parentWidget(), bankIdentityMessage(*refusedField));
}

std::optional<BankIdentityField> OfxConversionDialog::copyStoredIdentity() {
    const BankIdentity& stored = storedIdentity_;
    const std::pair<const std::string*, QLineEdit*> copies[] = {{&stored.bankCode, ofxBankCodeBox_},
                                                                {&stored.branchCode, ofxBranchCodeBox_},
                                                                {&stored.accountNumber, ofxAccountNumberBox_},
                                                                {&stored.ribKey, ofxRibKeyBox_}};
    const BankIdentityField fields[] = {BankIdentityField::bankCode, BankIdentityField::branchCode,
                                        BankIdentityField::accountNumber, BankIdentityField::ribKey};
    for (int index = 0; index < 4; ++index) {
        const auto& [from, to] = copies[index];
        // A value longer than its box is left out rather than cut: a shortened account number
        // names another account. The box stays empty, so the conversion is refused too.
        if (from->size() > static_cast<std::size_t>(to->maxLength())) return fields[index];
        to->setText(fromWindows1252(*from));
        if (to->text().isEmpty()) return fields[index];
    }
    return std::nullopt;
}

BankIdentity OfxConversionDialog::shownIdentity() const {
    // The settings hold what their file held, which is Windows-1252 text.
    const auto fileText = [](const QLineEdit* box) { return toWindows1252(box->text()).value_or(std::string()); };
    return {fileText(ofxBankCodeBox_), fileText(ofxBranchCodeBox_), fileText(ofxAccountNumberBox_),
            fileText(ofxRibKeyBox_)};
}

std::optional<OfxConversionOptions> OfxConversionDialog::chosenOptions() {
    OfxConversionOptions options;
    options.invertAmounts = invertAmountsBox_->isChecked();
    options.commentField = nameOption_->isChecked() ? CommentField::name : CommentField::notes;
    options.cleanLabels = cleanLabelsBox_->isChecked();
    options.program = program_;
    // A character Windows-1252 lacks cannot be part of an amount.
    const auto typed = toWindows1252(closingBalanceBox_->text());
    const ClosingBalanceReading reading =
        typed ? readClosingBalance(*typed) : ClosingBalanceReading{ClosingBalanceReading::Kind::Unreadable, {}};
    if (reading.kind == ClosingBalanceReading::Kind::Unreadable) {
        showMessage(this, closingBalanceUnreadableMessage(reading.fault));
        closingBalanceBox_->setFocus();
        return std::nullopt;
    }
    options.closingBalance = reading.balance;
    return options;
}

void OfxConversionDialog::convert() {
    // An unreadable balance keeps the dialog open before anything is read or written.
    auto options = chosenOptions();
    if (!options) return;
    GivenIdentities typed;
    if (accountsFrame_ != nullptr) {
        // Each RIB typed is checked as the preferences check theirs, before anything is read.
        const auto identities =
            accountsFrame_->typedIdentities([this](const std::string& text, const std::string& title) {
                showMessage(this, OfxConversionMessage{text, title, MessageIcon::information});
            });
        if (identities.refused) return;
        typed = identities.identities;
        options->givenIdentities = rememberedIdentities_;
        for (const auto& [name, identity] : typed) options->givenIdentities[name] = identity;
    }
    // The identity is copied again; an empty field stops the copy as it did at the opening.
    copyStoredIdentity();
    const ConversionFiles files{toFileSystemPath(sourcePath_), toFileSystemPath(destinationPath_),
                                sourcePath_.toStdString(), destinationPath_.toStdString()};
    ConversionReport report = convertOfxFile(files, *options, shownIdentity(), currentLocalDateTime(), sourceShown_);
    if (report.refusesChoices) {
        // The dialog stays open with the user's choices.
        showMessage(this, *report.problem);
        return;
    }
    if (report.outcome == ConversionReport::Outcome::cannotReadSource) {
        showMessage(this, *report.problem);
        report.problemShown = true;
    }
    const bool written = report.outcome == ConversionReport::Outcome::written;
    if (written) {
        // The document is its own layout reference, as when an OFX file is opened, so both look alike.
        report.resultText = layoutOfxForDisplay(*report.resultText, *report.resultText);
    }
    conversion_ = std::move(report);
    if (written) {
        typedIdentities_ = std::move(typed);
        accept();
    } else {
        reject();
    }
}

void OfxConversionDialog::showMessage(QWidget* parent, const OfxConversionMessage& message) {
    services_.showMessage(parent, QString::fromStdString(message.text), QString::fromStdString(message.title),
                          message.icon);
}

}  // namespace relvo
