#include "gui/qif/QifConversionDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/common/EnterOnOptions.h"
#include "gui/common/FormMessages.h"
#include "gui/common/Services.h"
#include "gui/common/WidgetFactory.h"
#include "gui/common/WindowPlacement.h"
#include "gui/qif/RunQifConversion.h"
#include "qif/CountText.h"

namespace relvo {
namespace {

constexpr int kFrameWidth = 209;

const QString kCountNotANumberText =
    QStringLiteral("Le nombre d'opérations à convertir doit être un nombre entier, par exemple 12.");

// A frame of captionless buttons, each with its label to the right.
void layOutPairs(QGroupBox* frame, std::initializer_list<std::pair<QWidget*, QLabel*>> pairs) {
    auto* grid = new QGridLayout(frame);
    int row = 0;
    for (const auto& [button, label] : pairs) {
        grid->addWidget(button, row, 0, Qt::AlignTop);
        grid->addWidget(label, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
}

int readCountBox(const QLineEdit* box) { return readCountText(box->text().toStdString()); }

}  // namespace

QifConversionDialog::QifConversionDialog(Services& services, QString sourcePath, const QString& operationCountText,
                                         AccountingProgram program, std::function<const Settings&()> readSettings,
                                         QWidget* parent)
    : QDialog(parent),
      services_(services),
      sourcePath_(std::move(sourcePath)),
      program_(program),
      readSettings_(std::move(readSettings)) {
    setObjectName(QStringLiteral("Convert"));
    setWindowTitle(QStringLiteral("Conversion QIF"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildControls();
    layOutControls();

    pointOption_->setChecked(true);
    notesOption_->setChecked(true);
    chequeNumberBox_->setChecked(true);
    allOption_->setChecked(true);
    setCountBoxEnabled(false);
    if (profileOf(program_).qifEncoding == FileEncoding::utf8) {
        // The program reads UTF-8 only: it decides, not the box.
        utf8FileBox_->setChecked(true);
        utf8FileBox_->setEnabled(false);
    }
    // The count the window kept when the statement was opened.
    availableCountBox_->setText(operationCountText);
    connectCommands();
    makeEnterPressTheDefaultButton(*this);
}

void QifConversionDialog::connectCommands() {
    connect(countOption_, &QRadioButton::toggled, this, &QifConversionDialog::setCountBoxEnabled);
    connect(okButton_, &QPushButton::clicked, this, &QifConversionDialog::convert);
    connect(cancelButton_, &QPushButton::clicked, this, &QifConversionDialog::reject);
}

void QifConversionDialog::buildControls() {
    WidgetFactory make;
    optionsFrame_ = make.frame("Frame1", QStringLiteral("Choix des Options :"));

    separatorFrame_ = make.frame("Frame2", QStringLiteral("Séparateur décimal de Windows"));
    pointOption_ = make.option("Option3");
    pointLabel_ = make.label("Label6", QStringLiteral("Point  (exemple : 1230.55)"));
    commaOption_ = make.option("Option4");
    commaLabel_ = make.label("Label5", QStringLiteral("Virgule  (exemple : 1230,55)"));

    commentFrame_ = make.frame("Frame3", QStringLiteral("Commentaires"));
    notesOption_ = make.option("Option1");
    notesLabel_ = make.label("Label1", QStringLiteral("dans le champ \" Notes \""));
    nameOption_ = make.option("Option2");
    nameLabel_ = make.label("Label2", QStringLiteral("dans le champ \" Nom \""));

    amountFrame_ = make.frame("Frame4", QStringLiteral("Transactions"));
    invertAmountsBox_ = make.checkBox("Check1");
    invertAmountsLabel_ = make.label("Label3", QStringLiteral("Inversion des montants"));

    chequeFrame_ = make.frame("Frame5", QStringLiteral("Numéro de chèque"));
    chequeNumberBox_ = make.checkBox("Check2");
    chequeNumberLabel_ = make.label("Label7", QStringLiteral("Récupérer le N° de chèque si celui-ci est disponible"));

    countFrame_ = make.frame("Frame6", QStringLiteral("Conversion"));
    availableCountLabel_ = make.label("Label10", QStringLiteral("Nombre d'opérations présentes dans le relevé :"));
    availableCountBox_ = make.countBox("Text2", availableCountLabel_->text());
    availableCountBox_->setEnabled(true);  // read-only, but its text can still be selected
    howManyLabel_ = make.label("Label11", QStringLiteral("Combien d'opérations voulez vous convertir ?"));
    allOption_ = make.option("Option6");
    allLabel_ = make.label("Label12", QStringLiteral("Toutes"));
    countOption_ = make.option("Option5");
    countLabel_ = make.label("Label13", QStringLiteral("Nombre d'opérations"));
    requestedCountBox_ = make.pathBox("Text3", countLabel_->text());
    requestedCountBox_->setAlignment(Qt::AlignCenter);
    requestedCountBox_->setMaximumWidth(56);  // room for five digits and a sign

    utf8FileBox_ = make.checkBox("Check4");
    utf8FileLabel_ = make.label("Label14", QStringLiteral("Fichier QIF en UTF-8 (GnuCash, Skrooge)"));
    cleanLabelsBox_ = make.checkBox("CheckClean");
    cleanLabelsLabel_ = make.label("LabelClean", QStringLiteral("Bénéficiaire et date de carte"));

    launchFrame_ = make.frame("Frame7", QStringLiteral("Lancement"));
    launchBox_ = make.checkBox("Check3");
    launchLabel_ =
        make.label("Label8", QStringLiteral("Lancement du logiciel de comptabilité à l'issue de la conversion."));
    launchPathLabel_ = make.label("Label4", QStringLiteral("Voir le chemin dans le menu Options"));
    programLabel_ = make.label("LabelLogiciel", writtenForText(program_));

    okButton_ = make.button("Ok", QStringLiteral("Ok"));
    cancelButton_ = make.button("Cancel", QStringLiteral("Annuler"));
    okButton_->setDefault(true);

    const std::pair<QAbstractButton*, QLabel*> pairs[] = {
        {pointOption_, pointLabel_},
        {commaOption_, commaLabel_},
        {notesOption_, notesLabel_},
        {nameOption_, nameLabel_},
        {invertAmountsBox_, invertAmountsLabel_},
        {chequeNumberBox_, chequeNumberLabel_},
        {allOption_, allLabel_},
        {countOption_, countLabel_},
        {utf8FileBox_, utf8FileLabel_},
        {cleanLabelsBox_, cleanLabelsLabel_},
        {launchBox_, launchLabel_},
    };
    for (const auto& [button, label] : pairs) make.pairOption(button, label);
}

void QifConversionDialog::layOutControls() {
    // Only the sentences wrap, between their words; the short labels ("Virgule  (exemple : 1230,55)",
    // "Nombre d'opérations") stay whole on one line, their frames widening when the font needs it.
    for (QLabel* label : {chequeNumberLabel_, availableCountLabel_, howManyLabel_, launchLabel_, launchPathLabel_}) {
        label->setWordWrap(true);
    }
    layOutPairs(separatorFrame_, {{pointOption_, pointLabel_}, {commaOption_, commaLabel_}});
    // The payee read from the label goes with the comment choices; the Conversion frame beside them
    // is the taller, so this row leaves the window's height as it was.
    layOutPairs(commentFrame_,
                {{notesOption_, notesLabel_}, {nameOption_, nameLabel_}, {cleanLabelsBox_, cleanLabelsLabel_}});
    layOutPairs(amountFrame_, {{invertAmountsBox_, invertAmountsLabel_}});
    layOutPairs(chequeFrame_, {{chequeNumberBox_, chequeNumberLabel_}});

    availableCountLabel_->setAlignment(Qt::AlignCenter);
    howManyLabel_->setAlignment(Qt::AlignCenter);
    auto* count = new QGridLayout(countFrame_);
    count->addWidget(availableCountLabel_, 0, 0, 1, 3);
    count->addWidget(availableCountBox_, 1, 0, 1, 3, Qt::AlignHCenter);
    count->addWidget(howManyLabel_, 2, 0, 1, 3);
    count->addWidget(allOption_, 3, 0);
    count->addWidget(allLabel_, 3, 1, 1, 2);
    count->addWidget(countOption_, 4, 0);
    count->addWidget(countLabel_, 4, 1);
    count->addWidget(requestedCountBox_, 4, 2);
    count->setColumnStretch(1, 1);

    auto* launch = new QGridLayout(launchFrame_);
    launch->addWidget(launchBox_, 0, 0, Qt::AlignTop);
    launch->addWidget(launchLabel_, 0, 1);
    launchPathLabel_->setAlignment(Qt::AlignCenter);
    launch->addWidget(launchPathLabel_, 1, 0, 1, 2);
    launch->setColumnStretch(1, 1);

    // Two columns of frames of the same width; long labels wrap inside them. The frames are wider
    // when a caption needs it (a larger font), so that every caption shows whole.
    const std::initializer_list<QGroupBox*> frames = {separatorFrame_, commentFrame_, amountFrame_,
                                                      chequeFrame_,    countFrame_,   launchFrame_};
    int frameWidth = kFrameWidth;
    for (const QGroupBox* frame : frames) frameWidth = std::max(frameWidth, frame->minimumSizeHint().width());
    for (QGroupBox* frame : frames) frame->setFixedWidth(frameWidth);
    auto* frameGrid = new QGridLayout(optionsFrame_);
    frameGrid->addWidget(separatorFrame_, 0, 0);
    frameGrid->addWidget(commentFrame_, 1, 0);
    frameGrid->addWidget(amountFrame_, 2, 0);
    frameGrid->addWidget(chequeFrame_, 3, 0);
    frameGrid->addWidget(countFrame_, 0, 1, 2, 1);
    frameGrid->addWidget(launchFrame_, 2, 1, 2, 1);
    // The file's encoding, under both columns: its label is longer than a frame is wide.
    auto* encoding = new QHBoxLayout;
    encoding->addWidget(utf8FileBox_);
    encoding->addWidget(utf8FileLabel_);
    encoding->addStretch();
    frameGrid->addLayout(encoding, 4, 0, 1, 2);
    frameGrid->setColumnStretch(0, 1);
    frameGrid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addSpacing(24);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optionsFrame_, 1);
    layout->addWidget(programLabel_);
    layout->addLayout(buttons);

    // About 465 by 461 pixels outside at 96 dpi (the old form's 441 and the line of the program),
    // larger when the fonts need it, within the screen.
    placeOnScreen(*this, sizeHint().expandedTo(QSize(449, 422)));
}

QifConversionOptions QifConversionDialog::chosenOptions() const {
    QifConversionOptions options;
    options.convertAll = allOption_->isChecked();
    options.requestedCount = readCountBox(requestedCountBox_);
    options.availableCount = readCountBox(availableCountBox_);
    options.decimalSeparator = pointOption_->isChecked() ? DecimalSeparator::point : DecimalSeparator::comma;
    options.commentField = notesOption_->isChecked() ? CommentField::notes : CommentField::name;
    options.invertAmounts = invertAmountsBox_->isChecked();
    options.takeChequeNumber = chequeNumberBox_->isChecked();
    options.launchAfterConversion = launchBox_->isChecked();
    options.utf8File = utf8FileBox_->isChecked();
    options.cleanLabels = cleanLabelsBox_->isChecked();
    options.program = program_;
    return options;
}

void QifConversionDialog::keyPressEvent(QKeyEvent* event) {
    // No button answers Escape: the dialog closes only by its buttons and its close box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QifConversionDialog::setCountBoxEnabled(bool enabled) {
    requestedCountBox_->setEnabled(enabled);
    QPalette palette = requestedCountBox_->palette();
    const QColor background =
        enabled ? palette.color(QPalette::Active, QPalette::Light) : palette.color(QPalette::Active, QPalette::Button);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
    }
    requestedCountBox_->setPalette(palette);
}

void QifConversionDialog::convert() {
    // Letters would read as a count of 0, which the conversion refuses as a file that is not a
    // statement: the user is told what is wrong with what they typed, and may type it again.
    if (countOption_->isChecked() && !isWholeNumberText(requestedCountBox_->text().toStdString())) {
        services_.showMessage(this, kCountNotANumberText, kErrorTitle, MessageIcon::warning);
        requestedCountBox_->setFocus();
        requestedCountBox_->selectAll();
        return;
    }
    conversion_ = runQifConversion(services_, *this, sourcePath_, destinationPath_, readSettings_, chosenOptions());
}

}  // namespace relvo
