/*
 * Runs the preferences dialog that edits the accounting program's path and the four parts of the
 * bank identity. The constructor builds the widgets first, then fills them from the configuration
 * file, so the length limits already apply to the values read back. Chercher fills the path box
 * from the main window's open dialog. Ok runs three steps in order and stops at the first that
 * fails: the entry checks, the conversion of each box to file text, then the save; only a
 * successful save closes the dialog with accept.
 */
#include "settings/Pref.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/CommonDialog.h"
#include "ui/QtText.h"
#include "ui/Services.h"
#include "ui/WidgetFactory.h"
#include "app/frmMain.h"

namespace relvo {
namespace {

// Filter text in the pipe-separated form that CommonDialog1->showOpen is given.
const QString kExecutableFilter = QStringLiteral("Exécutable (*.exe;)|*.exe|Tous les fichiers (*.*)|*.*");
const QString kFiveDigitsTip = QStringLiteral("5 chiffres (11111)");

// Counts UTF-16 units and accepts only '0' to '9': "12345" passes, while "1234", "12a45" and
// digits from other scripts fail.
bool isFiveAsciiDigits(const QString& text) {
    return text.size() == 5 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Any non-empty text passes, a single space included; the lengths are bounded by the boxes'
// maximum lengths, not here.
bool isFilled(const QString& text) { return !text.isEmpty(); }

// A box of the bank identity: centred, limited in length, named after the label above it.
QLineEdit* ribBox(const WidgetFactory& make, const char* name, const QLabel* label, int maxLength,
                  const QString& toolTip) {
    // The box is named after the label's text through pathBox; setMaxLength then cuts any longer
    // text given by setText, whether typed or loaded.
    QLineEdit* box = make.pathBox(name, label->text());
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignCenter);
    box->setToolTip(toolTip);
    return box;
}

// The text as it goes into the file: Windows-1252, and no CR, which would end its line early.
std::optional<std::string> fileText(const QString& text) {
    // Refused even when the rest would encode; otherwise the result is whatever toWindows1252
    // gives for the text.
    if (text.contains(QLatin1Char('\r'))) return std::nullopt;
    return toWindows1252(text);
}

}  // namespace

// buildControls must run before loadValues: loadValues writes into the boxes it creates, and the
// length limits must already be set.
Pref::Pref(frmMain& window) : QDialog(&window), window_(window) {
    setObjectName(QStringLiteral("Pref"));
    setWindowTitle(QStringLiteral("Paramètres..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    buildControls();
    loadValues();

    connect(Chercher, &QPushButton::clicked, this, &Pref::chooseProgram);
    connect(Ok, &QPushButton::clicked, this, &Pref::saveAndClose);
    connect(Annuler, &QPushButton::clicked, this, &Pref::reject);
}

void Pref::buildControls() {
    WidgetFactory make;
    Frame1 = make.frame("Frame1", QStringLiteral("Options de chemin :"));
    Label9 = make.label("Label9", QStringLiteral("Chemin de votre logiciel de comptabilité :"));
    Text1 = make.pathBox("Text1", Label9->text());
    Chercher = make.button("Chercher", QStringLiteral("Chercher..."));
    Frame8 = make.frame("Frame8", QStringLiteral("Relevé d'Identité Bancaire (RIB/RIP)"));
    // The limits are set before any value goes in, so that values from the file are cut too.
    Label7 = make.label("Label7", QStringLiteral("Banque"));
    Text10 = ribBox(make, "Text10", Label7, 5, kFiveDigitsTip);
    Label8 = make.label("Label8", QStringLiteral("Guichet"));
    Text11 = ribBox(make, "Text11", Label8, 5, kFiveDigitsTip);
    Label2 = make.label("Label2", QStringLiteral("N° de compte"));
    Text12 = ribBox(make, "Text12", Label2, 11, QStringLiteral("7 chiffres, 1 lettre, 3 chifrres (1234567A123)"));
    Label11 = make.label("Label11", QStringLiteral("Clé"));
    Text13 = ribBox(make, "Text13", Label11, 2, QStringLiteral("2 chiffres (11)"));
    Ok = make.button("Ok", QStringLiteral("Ok"));
    Annuler = make.button("Annuler", QStringLiteral("Annuler"));

    // Enter anywhere in the form cancels: only Annuler may take it, even when Ok has the focus.
    Ok->setAutoDefault(false);
    Chercher->setAutoDefault(false);
    Annuler->setDefault(true);

    // The label spans both columns above the path box and Chercher; only column 0 stretches, so
    // extra width goes to the path box.
    auto* path = new QGridLayout(Frame1);
    path->addWidget(Label9, 0, 0, 1, 2);
    path->addWidget(Text1, 1, 0);
    path->addWidget(Chercher, 1, 1);
    path->setColumnStretch(0, 1);

    auto* rib = new QGridLayout(Frame8);
    // Each label sits above its box in the same column, and the four boxes share extra width in
    // the ratio 5:5:11:3, so the account number box takes 11/24 of it.
    const std::pair<QLabel*, QLineEdit*> columns[] = {
        {Label7, Text10}, {Label8, Text11}, {Label2, Text12}, {Label11, Text13}};
    const int stretches[] = {5, 5, 11, 3};
    for (int column = 0; column < 4; ++column) {
        const auto& [label, box] = columns[column];
        label->setBuddy(box);
        rib->addWidget(label, 0, column, Qt::AlignHCenter);
        rib->addWidget(box, 1, column);
        rib->setColumnStretch(column, stretches[column]);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Ok);
    buttons->addStretch();
    buttons->addWidget(Annuler);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame8);
    layout->addStretch();
    layout->addLayout(buttons);

    // About 440 by 275 pixels outside at 96 dpi, larger when the fonts need it; centred on the screen.
    setFixedSize(minimumSizeHint().expandedTo(QSize(432, 244)));
    // Placed after setFixedSize so that rect() has its final size; screen() may give null, and the
    // dialog then stays where it is. Example: a 432 by 244 dialog has rect().center() at
    // (215,121); on a 1920 by 1040 available area at the origin, the centre is (959,519), so the
    // dialog moves to (744,398).
    if (const QScreen* shownOn = screen()) move(shownOn->availableGeometry().center() - rect().center());
}

void Pref::loadValues() {
    const Settings settings = loadSettings(window_.programFolder());
    const BankIdentity& bank = settings.bankIdentity;
    // Each value is decoded from Windows-1252 and then cut by its box's maximum length: a bank
    // code of 7 characters in the file shows only its first 5.
    Text1->setText(fromWindows1252(settings.accountingProgramPath));
    Text10->setText(fromWindows1252(bank.bankCode));
    Text11->setText(fromWindows1252(bank.branchCode));
    Text12->setText(fromWindows1252(bank.accountNumber));
    Text13->setText(fromWindows1252(bank.ribKey));
}

void Pref::chooseProgram() {
    const std::optional<QString> chosen = window_.CommonDialog1->showOpen(kExecutableFilter, QString(), this);
    // An empty result means the dialog was cancelled, and the box keeps its text; a chosen path is
    // not checked here, only when saving.
    if (chosen) Text1->setText(*chosen);
}

bool Pref::passesChecks() {
    struct Check {
        const QLineEdit* box;
        bool (*passes)(const QString&);
        QString message;
        QString title;
    };
    const Check checks[] = {
        {Text10, isFiveAsciiDigits, QStringLiteral("Vous devez entrer 5 caractères numériques pour le code Banque"),
         QStringLiteral("Code Banque")},
        {Text11, isFilled, QStringLiteral("Vous devez rentrer les informations concernant le code Guichet"),
         QStringLiteral("Code Guichet")},
        {Text12, isFilled, QStringLiteral("Vous devez rentrer les informations concernant le N° de compte"),
         QStringLiteral("Numéro de compte")},
        {Text13, isFilled, QStringLiteral("Vous devez rentrer les informations concernant la clé"),
         QStringLiteral("Code Clé")},
    };
    // The checks run in the array's order, and only the first failure is reported. For example,
    // with Text10 "1234" and Text13 empty, only the bank code message appears. Only the bank code
    // is checked for content; the other three only have to be non-empty.
    for (const Check& check : checks) {
        if (!check.passes(check.box->text())) {
            window_.services().showMessage(this, check.message, check.title, MessageIcon::information);
            return false;
        }
    }
    return true;
}

std::optional<Settings> Pref::typedSettings() {
    const std::pair<const QLineEdit*, QString> boxes[] = {
        {Text1, QStringLiteral("Chemin de votre logiciel de comptabilité")},
        {Text10, Label7->text()},
        {Text11, Label8->text()},
        {Text12, Label2->text()},
        {Text13, Label11->text()},
    };
    // values[0] holds the path and values[1] to values[4] hold the bank code, branch code, account
    // number and key, in the same order as boxes.
    std::string values[5];
    for (int index = 0; index < 5; ++index) {
        const auto& [box, name] = boxes[index];
        std::optional<std::string> value = fileText(box->text());
        // A box with a CR, or whose text does not encode, stops the whole conversion, so the
        // configuration is never written partly.
        if (!value) {
            window_.services().showMessage(
                this,
                QStringLiteral("Le champ \"%1\" contient un caractère qui ne peut pas être enregistré dans le "
                               "fichier de configuration.")
                    .arg(name),
                QStringLiteral("Erreur !"), MessageIcon::error);
            return std::nullopt;
        }
        values[index] = std::move(*value);
    }
    return Settings{values[0], BankIdentity{values[1], values[2], values[3], values[4]}};
}

void Pref::saveAndClose() {
    // The checks come before the encoding, so a refused entry gets its own message before any
    // encoding error is shown.
    if (!passesChecks()) return;
    const std::optional<Settings> settings = typedSettings();
    if (!settings) return;
    if (!saveSettings(window_.programFolder(), *settings)) {
        // The form stays open with what was typed, so nothing is lost.
        const QString path = fromFileSystemPath(settingsFilePath(window_.programFolder()));
        window_.services().showMessage(this, QStringLiteral("Impossible d'enregistrer la configuration : ") + path,
                                       QStringLiteral("Erreur !"), MessageIcon::error);
        return;
    }
    // Only reached after a successful save; every failure above returns with the dialog still
    // open.
    accept();
}

}  // namespace relvo
