/*
 * Implements the preferences form: the accounting program's path and choice, and the four boxes of
 * the bank identity. The constructor builds the controls, fills them from the given Settings and
 * connects the buttons. Ok runs passesChecks, then typedSettings, then saveSettings, and only
 * after all three succeed does it set savedSettings_ and accept. The account identities given with
 * the shown settings are not displayed; they are copied at construction and written back unchanged
 * with the rest.
 */
#include "gui/settings/PreferencesDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>
#include <tuple>

#include "gui/common/CommonDialog.h"
#include "gui/common/FormMessages.h"
#include "gui/common/QtText.h"
#include "gui/common/Services.h"
#include "gui/common/WidgetFactory.h"
#include "gui/common/WindowPlacement.h"
#include "statement/BankIdentityChecks.h"
#include "statement/BankIdentityLengths.h"
#include "text/FileIoMessages.h"

namespace relvo {
namespace {

// Two filter entries for the file dialog, each written as a description and a pattern separated by
// "|".
const QString kExecutableFilter = QStringLiteral("Exécutable (*.exe;)|*.exe|Tous les fichiers (*.*)|*.*");
const QString kFiveDigitsTip = QStringLiteral("5 chiffres (11111)");

// A box's text as the bank identity checks read it: in Windows-1252, or, when it holds a character
// Windows-1252 lacks, as many "?" (not empty, not digits), so that the checks give the same answer and
// the saving then names the character the configuration file cannot hold.
std::string checkedText(const QString& text) {
    if (std::optional<std::string> bytes = toWindows1252(text)) return std::move(*bytes);
    return std::string(static_cast<std::size_t>(text.size()), '?');
}

// A box of the bank identity: centred, limited in length, named after the label above it.
QLineEdit* ribBox(const WidgetFactory& make, const char* name, const QLabel* label, int maxLength,
                  const QString& toolTip) {
    // The line edit is named after the label's text, so the box carries the same field name the
    // user reads above it.
    QLineEdit* box = make.pathBox(name, label->text());
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignCenter);
    box->setToolTip(toolTip);
    return box;
}

// The text as it goes into the file: Windows-1252, and no CR, which would end its line early.
std::optional<std::string> fileText(const QString& text) {
    // A CR is refused before the encoding, so a typed value can never split a line of the
    // configuration file.
    if (text.contains(QLatin1Char('\r'))) return std::nullopt;
    return toWindows1252(text);
}

}  // namespace

PreferencesDialog::PreferencesDialog(Services& services, const Settings& shown, std::filesystem::path settingsFile,
                                     QWidget* parent)
    : QDialog(parent),
      services_(services),
      settingsFile_(std::move(settingsFile)),
      accountIdentities_(shown.accountIdentities) {
    setObjectName(QStringLiteral("Pref"));
    setWindowTitle(QStringLiteral("Paramètres..."));
    // Only the title, system menu and close button are asked for, so the window has no minimise or
    // maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildControls();
    showValues(shown);

    connect(browseButton_, &QPushButton::clicked, this, &PreferencesDialog::chooseProgram);
    // textEdited fires only on the user's own typing, not on setText. Filling the box in
    // showValues therefore leaves the saved program choice alone.
    connect(programPathBox_, &QLineEdit::textEdited, this, &PreferencesDialog::followProgramPath);
    connect(okButton_, &QPushButton::clicked, this, &PreferencesDialog::saveAndClose);
    connect(cancelButton_, &QPushButton::clicked, this, &PreferencesDialog::reject);
}

void PreferencesDialog::buildControls() {
    WidgetFactory make;
    pathFrame_ = make.frame("Frame1", QStringLiteral("Options de chemin :"));
    programPathLabel_ = make.label("Label9", QStringLiteral("Chemin de votre logiciel de comptabilité :"));
    programPathBox_ = make.pathBox("Text1", programPathLabel_->text());
    browseButton_ = make.button("Chercher", QStringLiteral("Chercher..."));
    accountingProgramLabel_ = make.label("Label12", QStringLiteral("Logiciel de comptabilité :"));
    accountingProgramChoice_ = make.choiceBox("Combo1", QStringLiteral("Logiciel de comptabilité"));
    for (const AccountingProgramProfile& profile : accountingPrograms()) {
        // Each item stores its AccountingProgram as int data; showProgram and chosenProgram
        // translate through that data, not through the item's position.
        accountingProgramChoice_->addItem(programName(profile.program), static_cast<int>(profile.program));
    }
    accountingProgramLabel_->setBuddy(accountingProgramChoice_);
    identityFrame_ = make.frame("Frame8", QStringLiteral("Relevé d'Identité Bancaire (RIB/RIP)"));
    // The limits stop typing; a longer value from the file is left out by showValues, never cut.
    bankCodeLabel_ = make.label("Label7", QStringLiteral("Banque"));
    bankCodeBox_ = ribBox(make, "Text10", bankCodeLabel_, kBankCodeLength, kFiveDigitsTip);
    branchCodeLabel_ = make.label("Label8", QStringLiteral("Guichet"));
    branchCodeBox_ = ribBox(make, "Text11", branchCodeLabel_, kBranchCodeLength, kFiveDigitsTip);
    accountNumberLabel_ = make.label("Label2", QStringLiteral("N° de compte"));
    accountNumberBox_ = ribBox(make, "Text12", accountNumberLabel_, kAccountNumberLength,
                               QStringLiteral("7 chiffres, 1 lettre, 3 chifrres (1234567A123)"));
    ribKeyLabel_ = make.label("Label11", QStringLiteral("Clé"));
    ribKeyBox_ = ribBox(make, "Text13", ribKeyLabel_, kRibKeyLength, QStringLiteral("2 chiffres (11)"));
    okButton_ = make.button("Ok", QStringLiteral("Ok"));
    cancelButton_ = make.button("Annuler", QStringLiteral("Annuler"));

    // Enter anywhere in the form cancels: only cancelButton_ may take it, even when okButton_ has the focus.
    okButton_->setAutoDefault(false);
    // Keeps the browse button from taking Enter as well, so Enter reaches only the cancel button.
    browseButton_->setAutoDefault(false);
    cancelButton_->setDefault(true);

    auto* path = new QGridLayout(pathFrame_);
    path->addWidget(programPathLabel_, 0, 0, 1, 2);
    path->addWidget(programPathBox_, 1, 0);
    path->addWidget(browseButton_, 1, 1);
    auto* program = new QHBoxLayout;
    program->addWidget(accountingProgramLabel_);
    program->addWidget(accountingProgramChoice_);
    program->addStretch();
    path->addLayout(program, 2, 0, 1, 2);
    // Only the path column grows, so the browse button keeps its width.
    path->setColumnStretch(0, 1);

    auto* rib = new QGridLayout(identityFrame_);
    const std::pair<QLabel*, QLineEdit*> columns[] = {{bankCodeLabel_, bankCodeBox_},
                                                      {branchCodeLabel_, branchCodeBox_},
                                                      {accountNumberLabel_, accountNumberBox_},
                                                      {ribKeyLabel_, ribKeyBox_}};
    // Columns share the width in proportion 5:5:11:3, close to the lengths the tooltips give: 5, 5
    // and 11 characters, and 2 for the key.
    const int stretches[] = {5, 5, 11, 3};
    // The loop bound of 4 matches both arrays above; a new identity field needs an entry in each.
    for (int column = 0; column < 4; ++column) {
        const auto& [label, box] = columns[column];
        label->setBuddy(box);
        rib->addWidget(label, 0, column, Qt::AlignHCenter);
        rib->addWidget(box, 1, column);
        rib->setColumnStretch(column, stretches[column]);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addStretch();
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pathFrame_);
    layout->addWidget(identityFrame_);
    layout->addStretch();
    layout->addLayout(buttons);

    // About 440 by 275 pixels outside at 96 dpi, larger when the fonts need it, within the screen.
    placeOnScreen(*this, minimumSizeHint().expandedTo(QSize(432, 244)));
}

void PreferencesDialog::showValues(const Settings& settings) {
    const BankIdentity& bank = settings.bankIdentity;
    programPathBox_->setText(fromWindows1252(settings.accountingProgramPath));
    // The choice comes from the settings' own program entry, not from the path. A path that names
    // another program does not change it until the user edits the path.
    showProgram(accountingProgramOf(settings));
    const std::tuple<BankIdentityField, const std::string*, QLineEdit*> parts[] = {
        {BankIdentityField::bankCode, &bank.bankCode, bankCodeBox_},
        {BankIdentityField::branchCode, &bank.branchCode, branchCodeBox_},
        {BankIdentityField::accountNumber, &bank.accountNumber, accountNumberBox_},
        {BankIdentityField::ribKey, &bank.ribKey, ribKeyBox_},
    };
    for (const auto& [field, value, box] : parts) {
        // A value longer than its box is left out rather than cut, and said: a shortened account
        // number names another account. The empty box then stops Ok until the value is typed again.
        if (value->size() > static_cast<std::size_t>(box->maxLength())) {
            // One message is shown for each field that is too long, so a file with several such
            // values shows several messages in turn.
            const BankIdentityCheckMessage message = bankIdentityCheckMessage({field, BankIdentityProblem::tooLong});
            services_.showMessage(parentWidget(), QString::fromStdString(message.text),
                                  QString::fromStdString(message.title), MessageIcon::information);
            // The box is left empty; since the checks run on Ok, the form cannot be saved until
            // the value is retyped.
            continue;
        }
        box->setText(fromWindows1252(*value));
    }
}

void PreferencesDialog::chooseProgram() {
    // A cancelled file dialog gives nothing, and the box and choice stay as they were.
    const std::optional<QString> chosen = CommonDialog(services_, this).showOpen(kExecutableFilter, QString(), this);
    if (!chosen) return;
    programPathBox_->setText(*chosen);
    // setText does not emit textEdited, so the path chosen here is followed by this explicit call.
    followProgramPath(*chosen);
}

void PreferencesDialog::followProgramPath(const QString& path) {
    const AccountingProgram named = programOfExecutable(path.toStdString());
    // A path that names no known program keeps the user's current choice rather than resetting it
    // to "Autre".
    if (named != AccountingProgram::other) showProgram(named);
}

void PreferencesDialog::showProgram(AccountingProgram program) {
    // findData looks the program up by the int stored when the list was filled.
    accountingProgramChoice_->setCurrentIndex(accountingProgramChoice_->findData(static_cast<int>(program)));
}

AccountingProgram PreferencesDialog::chosenProgram() const {
    return static_cast<AccountingProgram>(accountingProgramChoice_->currentData().toInt());
}

bool PreferencesDialog::passesChecks() {
    // The texts go through checkedText, so a character the file cannot hold fails like a wrong
    // character; typedSettings then names the exact field.
    const BankIdentity identity{checkedText(bankCodeBox_->text()), checkedText(branchCodeBox_->text()),
                                checkedText(accountNumberBox_->text()), checkedText(ribKeyBox_->text())};
    const std::optional<BankIdentityRefusal> refusal = checkBankIdentity(identity);
    if (!refusal) return true;
    const BankIdentityCheckMessage message = bankIdentityCheckMessage(*refusal);
    services_.showMessage(this, QString::fromStdString(message.text), QString::fromStdString(message.title),
                          MessageIcon::information);
    return false;
}

std::optional<Settings> PreferencesDialog::typedSettings() {
    // Order matters: values[0..4] below follow this order: the path, then bank, branch, account
    // number and key.
    const std::pair<const QLineEdit*, QString> boxes[] = {
        {programPathBox_, QStringLiteral("Chemin de votre logiciel de comptabilité")},
        {bankCodeBox_, bankCodeLabel_->text()},
        {branchCodeBox_, branchCodeLabel_->text()},
        {accountNumberBox_, accountNumberLabel_->text()},
        {ribKeyBox_, ribKeyLabel_->text()},
    };
    std::string values[5];
    for (int index = 0; index < 5; ++index) {
        const auto& [box, name] = boxes[index];
        std::optional<std::string> value = fileText(box->text());
        if (!value) {
            // The first box that cannot be written stops the loop, so only one field is named per
            // Ok.
            services_.showMessage(
                this,
                QStringLiteral("Le champ \"%1\" contient un caractère qui ne peut pas être enregistré dans le "
                               "fichier de configuration.")
                    .arg(name),
                kErrorTitle, MessageIcon::error);
            return std::nullopt;
        }
        values[index] = std::move(*value);
    }
    // The program entry starts empty and is filled below, unless it should stay empty.
    Settings settings{values[0], BankIdentity{values[1], values[2], values[3], values[4]}, std::string(),
                      accountIdentities_};
    // "Autre" with a path that names no program leaves the line empty, as the files before the
    // choice have it: both read as "Autre".
    const AccountingProgram program = chosenProgram();
    // For example, "Autre" chosen with a path to an unknown program leaves the entry empty.
    // "Autre" with a path that names a known program writes the "Autre" key, so the explicit
    // choice wins when the file is read back.
    const bool readsAsAutreUnsaid = program == AccountingProgram::other &&
                                    programOfExecutable(settings.accountingProgramPath) == AccountingProgram::other;
    if (!readsAsAutreUnsaid) settings.accountingProgram = profileOf(program).key;
    return settings;
}

void PreferencesDialog::saveAndClose() {
    // The checks run first so that a wrong identity is reported before any encoding problem with
    // the same text.
    if (!passesChecks()) return;
    const std::optional<Settings> settings = typedSettings();
    if (!settings) return;
    ReplaceFailure failure;
    // saveSettings fills failure with the detail that is added after the path in the message.
    if (!saveSettings(settingsFile_, *settings, failure)) {
        // The form stays open with what was typed, so nothing is lost.
        const QString path = fromFileSystemPath(settingsFile_);
        services_.showMessage(this,
                              QStringLiteral("Impossible d'enregistrer la configuration : ") + path +
                                  QString::fromStdString(replaceFailureDetail(failure)),
                              kErrorTitle, MessageIcon::error);
        return;
    }
    // Set only after a successful save, so a caller that sees savedSettings knows the file holds
    // these values.
    savedSettings_ = settings;
    accept();
}

}  // namespace relvo
