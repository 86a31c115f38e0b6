/*
 * Builds the OFX conversion dialog with fixed geometry given in twips, shows the preferences' bank
 * identity in four disabled boxes, and offers amount inversion and a choice of NAME or MEMO for
 * the label line. The constructor only builds widgets, so fillIdentityAtOpening must run before
 * the dialog is shown. Ok runs convert, which copies the identity again, passes it and the chosen
 * options to convertTsvToOfx, and turns the outcome into a message, closing or keeping the dialog
 * depending on its kind.
 */
#include "ofx/ConvertOFX.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <cmath>

#include "ui/QtText.h"
#include "ui/Services.h"
#include "ui/StatementView.h"
#include "ui/WidgetFactory.h"
#include "app/frmMain.h"
#include "ofx/OfxConversionMessages.h"
#include "settings/Pref.h"
#include "settings/PrefAccess.h"

namespace relvo {
namespace {

// Shared by the bank and branch code boxes, which both take five digits.
const QString kFiveDigitsTip = QStringLiteral("5 chiffres (11111)");

// The form is laid out in twips, 15 to a pixel at 96 dots per inch.
QRect twips(int left, int top, int width, int height) {
    // Each value is divided by 15 and rounded to the nearest pixel, halves away from zero: the
    // 1095 by 375 twip buttons become 73 by 25 pixels.
    const auto pixels = [](int value) { return static_cast<int>(std::lround(value / 15.0)); };
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

template <typename Widget>
Widget* place(Widget* widget, QWidget* container, const QRect& geometry) {
    // The parent is set before the geometry, so the rectangle is taken relative to the container;
    // returning the widget lets building and placing fit in one assignment.
    widget->setParent(container);
    widget->setGeometry(geometry);
    return widget;
}

QLabel* centredLabel(const WidgetFactory& make, const char* name, const QString& text) {
    QLabel* label = make.label(name, text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A box of the identity: shown, centred, never edited here (the preferences change it).
QLineEdit* identityBox(const WidgetFactory& make, const char* name, const QLabel* heading, const QString& toolTip) {
    // Its text is set only by copyIdentityFromPreferences; being read-only and disabled, it cannot
    // be changed by the user here.
    QLineEdit* box = make.pathBox(name, heading->text());
    box->setReadOnly(true);
    box->setEnabled(false);
    box->setAlignment(Qt::AlignCenter);
    box->setToolTip(toolTip);
    return box;
}

MessageIcon iconOf(OfxConversionMessage::Icon icon) {
    switch (icon) {
        case OfxConversionMessage::Icon::information:
            return MessageIcon::information;
        case OfxConversionMessage::Icon::warning:
            return MessageIcon::warning;
        case OfxConversionMessage::Icon::error:
            return MessageIcon::error;
    }
    return MessageIcon::information;
}

}  // namespace

ConvertOFX::ConvertOFX(frmMain& window) : QDialog(&window), window_(window) {
    setObjectName(QStringLiteral("ConvertOFX"));
    setWindowTitle(QStringLiteral("Modification OFX"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont formFont;
    formFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    formFont.setPointSizeF(8.25);
    setFont(formFont);

    buildIdentityFrame();
    buildOptionFrames();
    const WidgetFactory make;
    Ok2 = place(make.button("Ok2", QStringLiteral("Ok")), this, twips(1320, 3000, 1095, 375));
    Cancel2 = place(make.button("Cancel2", QStringLiteral("Annuler")), this, twips(3120, 3000, 1095, 375));
    Ok2->setDefault(true);
    connect(Ok2, &QPushButton::clicked, this, &ConvertOFX::convert);
    connect(Cancel2, &QPushButton::clicked, this, &ConvertOFX::reject);

    // 5655 by 3630 twips gives a fixed 377 by 242 pixel dialog; the centring below uses rect(), so
    // it must come after this size is set.
    setFixedSize(twips(0, 0, 5655, 3630).size());
    // Centred on the available area of its screen; with no screen, the dialog keeps its default
    // position.
    if (const QScreen* shownOn = screen()) move(shownOn->availableGeometry().center() - rect().center());
}

void ConvertOFX::buildIdentityFrame() {
    const WidgetFactory make;
    Frame8 = place(make.frame("Frame8", QStringLiteral("Relevé d'Identité Bancaire (RIB/RIP)")), this,
                   twips(120, 240, 5415, 1335));
    Label7 = place(centredLabel(make, "Label7", QStringLiteral("Banque")), Frame8, twips(960, 360, 615, 255));
    Label8 = place(centredLabel(make, "Label8", QStringLiteral("Guichet")), Frame8, twips(1800, 360, 615, 255));
    Label9 = place(centredLabel(make, "Label9", QStringLiteral("N° de compte")), Frame8, twips(2640, 360, 1275, 255));
    Label11 = place(centredLabel(make, "Label11", QStringLiteral("Clé")), Frame8, twips(4000, 360, 255, 255));
    Text10 = place(identityBox(make, "Text10", Label7, kFiveDigitsTip), Frame8, twips(960, 615, 615, 285));
    Text11 = place(identityBox(make, "Text11", Label8, kFiveDigitsTip), Frame8, twips(1800, 615, 615, 285));
    Text12 =
        place(identityBox(make, "Text12", Label9, QStringLiteral("7 chiffres, 1 lettre, 3 chifrres (1234567A123)")),
              Frame8, twips(2640, 615, 1275, 285));  // wide enough for 11 characters on Linux fonts
    Text13 = place(identityBox(make, "Text13", Label11, QStringLiteral("2 chiffres (11)")), Frame8,
                   twips(3960, 615, 375, 285));
    Label1 = place(centredLabel(make, "Label1",
                                QStringLiteral("Pour changer les coordonnées bancaires, allez dans le menu Options")),
                   Frame8, twips(120, 960, 5175, 255));
}

void ConvertOFX::buildOptionFrames() {
    const WidgetFactory make;
    Frame6 = place(make.frame("Frame6", QStringLiteral("Transactions TSV")), this, twips(120, 1680, 2535, 1095));
    Check1 = place(make.checkBox("Check1"), Frame6, twips(240, 480, 255, 255));
    Label12 =
        place(make.label("Label12", QStringLiteral("Inversion des montants")), Frame6, twips(600, 480, 1815, 255));
    make.pairOption(Check1, Label12);

    Frame10 = place(make.frame("Frame10", QStringLiteral("Commentaires")), this, twips(2880, 1680, 2655, 1095));
    // Both radio buttons have Frame10 as parent, so Qt makes them exclusive: checking one unchecks
    // the other. Each sits to the right of its label.
    Option1 = place(make.option("Option1"), Frame10, twips(2160, 300, 255, 375));
    Label13 =
        place(make.label("Label13", QStringLiteral("dans le champ \" Notes \"")), Frame10, twips(240, 360, 1860, 255));
    Option2 = place(make.option("Option2"), Frame10, twips(2160, 650, 255, 375));
    Label14 =
        place(make.label("Label14", QStringLiteral("dans le champ \" Nom \"")), Frame10, twips(240, 720, 1860, 255));
    make.pairOption(Option1, Label13);
    make.pairOption(Option2, Label14);

    // Every opening starts with the label line in MEMO and no inversion.
    Option1->setChecked(true);
    Check1->setChecked(false);
}

void ConvertOFX::fillIdentityAtOpening() {
    // The message goes to the main window because the dialog is not yet shown; the dialog still
    // opens afterwards, with the boxes copied so far.
    if (const auto emptyField = copyIdentityFromPreferences()) showMessage(&window_, bankIdentityMessage(*emptyField));
}

std::optional<BankIdentityField> ConvertOFX::copyIdentityFromPreferences() {
    const Pref& preferences = loadedPreferences(window_);
    // Each pair is a preferences box and its copy here, in the order of `fields`, so one index
    // gives both the boxes and the field reported.
    const std::pair<QLineEdit*, QLineEdit*> copies[] = {{preferences.Text10, Text10},
                                                        {preferences.Text11, Text11},
                                                        {preferences.Text12, Text12},
                                                        {preferences.Text13, Text13}};
    const BankIdentityField fields[] = {BankIdentityField::bankCode, BankIdentityField::branchCode,
                                        BankIdentityField::accountNumber, BankIdentityField::ribKey};
    for (int index = 0; index < 4; ++index) {
        const auto& [from, to] = copies[index];
        to->setText(from->text());
        // The copy is tested, not the source: with an empty branch code, the bank code and the
        // empty branch code are copied, and the account number and key keep their earlier text.
        if (to->text().isEmpty()) return fields[index];
    }
    return std::nullopt;
}

BankIdentity ConvertOFX::shownIdentity() const {
    // The preferences hold what their file held, which is Windows-1252 text.
    const auto fileText = [](const QLineEdit* box) { return toWindows1252(box->text()).value_or(std::string()); };
    return {fileText(Text10), fileText(Text11), fileText(Text12), fileText(Text13)};
}

OfxConversionOptions ConvertOFX::chosenOptions() const {
    // With Option2 checked the label goes to NAME; otherwise, including with the default Option1,
    // it goes to notes.
    return {Check1->isChecked(), Option2->isChecked() ? CommentField::name : CommentField::notes, std::nullopt};
}

void ConvertOFX::convert() {
    // The identity is read again; an empty field stops the copy as it did at the opening.
    copyIdentityFromPreferences();
    const QString sourcePath = window_.Text5->text();
    const QString destinationPath = window_.Text8->text();
    // The first argument tells whether the main window's statement view holds a statement.
    const OfxConversionOutcome outcome =
        convertTsvToOfx(!window_.Text6->isEmptyStatement(), toFileSystemPath(sourcePath),
                        toFileSystemPath(destinationPath), chosenOptions(), shownIdentity(), currentLocalDateTime());
    const auto message = ofxConversionMessage(outcome, sourcePath.toStdString(), destinationPath.toStdString());

    using Kind = OfxConversionOutcome::Kind;
    switch (outcome.kind) {
        case Kind::Converted:
            // The dialog closes before the converted text is shown in the main window, and any
            // warning about lines without an amount appears over the main window.
            accept();
            window_.Text9->showStatement(outcome.displayText);
            if (const auto warning = linesWithoutAmountWarning(outcome.linesWithoutAmount))
                showMessage(&window_, *warning);
            return;
        case Kind::NoSourceOpened:
        case Kind::CannotOpenSource:
            // The order sets where the message appears: here over the still-open dialog, which is
            // rejected afterwards; below, the dialog is rejected first and the message goes over
            // the main window.
            showMessage(this, *message);
            reject();
            return;
        case Kind::NotATsvStatement:
        case Kind::CannotWriteDestination:
            reject();
            showMessage(&window_, *message);
            return;
        case Kind::BankIdentityIncomplete:
            // The dialog stays open with the user's choices.
            showMessage(this, *message);
            return;
    }
}

void ConvertOFX::showMessage(QWidget* parent, const OfxConversionMessage& message) {
    // The text and title arrive as UTF-8 and are turned into QString before the main window's
    // services show them with the matching icon.
    window_.services().showMessage(parent, QString::fromStdString(message.text), QString::fromStdString(message.title),
                                   iconOf(message.icon));
}

}  // namespace relvo
