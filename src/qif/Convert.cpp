/*
 * Builds and runs the QIF conversion dialog. buildControls creates every frame, option and label
 * through WidgetFactory and pairs each button with its label, then layOutControls places them in
 * two columns of fixed-width frames inside Frame1 and fixes the dialog's size. The constructor
 * sets the starting choices and ties Option5 to the count box, so the box is editable only while a
 * count is chosen. On Ok, chosenOptions reads the controls into a QifConversionOptions, and
 * convert passes it to runQifConversion with the texts of the main window's Text4 and Text3 boxes.
 */
#include "qif/Convert.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/WidgetFactory.h"
#include "app/frmMain.h"
#include "qif/CountText.h"
#include "qif/RunQifConversion.h"

namespace relvo {
namespace {

// Width shared by the six inner frames, so both columns line up and long labels wrap instead of
// widening their frame.
constexpr int kFrameWidth = 209;

// A frame of captionless buttons, each with its label to the right.
void layOutPairs(QGroupBox* frame, std::initializer_list<std::pair<QWidget*, QLabel*>> pairs) {
    // The grid is created with the frame as parent, so it becomes the frame's layout. Buttons sit
    // top-aligned beside the first line of a wrapped label, and only column 1 stretches, giving
    // the labels the spare width.
    auto* grid = new QGridLayout(frame);
    int row = 0;
    for (const auto& [button, label] : pairs) {
        grid->addWidget(button, row, 0, Qt::AlignTop);
        grid->addWidget(label, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
}

// Empty, non-numeric or out-of-range text reads as 0 through readCountText; for example "abc" or
// "70000" both give 0.
int readCountBox(const QLineEdit* box) { return readCountText(box->text().toStdString()); }

}  // namespace

Convert::Convert(frmMain& window) : QDialog(&window), window_(window) {
    setObjectName(QStringLiteral("Convert"));
    setWindowTitle(QStringLiteral("Conversion QIF"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    buildControls();
    layOutControls();

    // These run after layOutControls has put each pair into its frame's grid, so each radio
    // excludes only the others in its own frame. The starting choices are point separator, Notes
    // field, cheque number taken and all operations, matching the QifConversionOptions defaults.
    Option3->setChecked(true);
    Option1->setChecked(true);
    Check2->setChecked(true);
    Option6->setChecked(true);
    // Called directly because Option5 starts unchecked and is not yet connected, so no toggled
    // signal would disable the box.
    setCountBoxEnabled(false);

    // toggled fires on both checking and unchecking, so choosing Option6 disables the box again.
    connect(Option5, &QRadioButton::toggled, this, &Convert::setCountBoxEnabled);
    connect(Ok, &QPushButton::clicked, this, &Convert::convert);
    connect(Cancel, &QPushButton::clicked, this, &Convert::reject);
}

void Convert::buildControls() {
    WidgetFactory make;
    Frame1 = make.frame("Frame1", QStringLiteral("Choix des Options :"));

    Frame2 = make.frame("Frame2", QStringLiteral("Séparateur décimal de Windows"));
    Option3 = make.option("Option3");
    Label6 = make.label("Label6", QStringLiteral("Point  (exemple : 1230.55)"));
    Option4 = make.option("Option4");
    Label5 = make.label("Label5", QStringLiteral("Virgule  (exemple : 1230,55)"));

    Frame3 = make.frame("Frame3", QStringLiteral("Commentaires"));
    Option1 = make.option("Option1");
    Label1 = make.label("Label1", QStringLiteral("dans le champ \" Notes \""));
    Option2 = make.option("Option2");
    Label2 = make.label("Label2", QStringLiteral("dans le champ \" Nom \""));

    Frame4 = make.frame("Frame4", QStringLiteral("Transactions"));
    Check1 = make.checkBox("Check1");
    Label3 = make.label("Label3", QStringLiteral("Inversion des montants"));

    Frame5 = make.frame("Frame5", QStringLiteral("Numéro de chèque"));
    Check2 = make.checkBox("Check2");
    Label7 = make.label("Label7", QStringLiteral("Récupérer le N° de chèque si celui-ci est disponible"));

    Frame6 = make.frame("Frame6", QStringLiteral("Conversion"));
    Label10 = make.label("Label10", QStringLiteral("Nombre d'opérations présentes dans le relevé :"));
    Text2 = make.countBox("Text2", Label10->text());
    Text2->setEnabled(true);  // read-only, but its text can still be selected
    Label11 = make.label("Label11", QStringLiteral("Combien d'opérations voulez vous convertir ?"));
    Option6 = make.option("Option6");
    Label12 = make.label("Label12", QStringLiteral("Toutes"));
    Option5 = make.option("Option5");
    Label13 = make.label("Label13", QStringLiteral("Nombre d'opérations"));
    Text3 = make.pathBox("Text3", Label13->text());
    Text3->setAlignment(Qt::AlignCenter);
    Text3->setMaximumWidth(56);  // room for five digits and a sign

    Frame7 = make.frame("Frame7", QStringLiteral("Lancement"));
    Check3 = make.checkBox("Check3");
    Label8 = make.label("Label8", QStringLiteral("Lancement du logiciel de comptabilité à l'issue de la conversion."));
    Label4 = make.label("Label4", QStringLiteral("Voir le chemin dans le menu Options"));

    Ok = make.button("Ok", QStringLiteral("Ok"));
    Cancel = make.button("Cancel", QStringLiteral("Annuler"));
    Ok->setDefault(true);

    const std::pair<QAbstractButton*, QLabel*> pairs[] = {
        {Option3, Label6}, {Option4, Label5},  {Option1, Label1},  {Option2, Label2}, {Check1, Label3},
        {Check2, Label7},  {Option6, Label12}, {Option5, Label13}, {Check3, Label8},
    };
    for (const auto& [button, label] : pairs) make.pairOption(button, label);
}

void Convert::layOutControls() {
    // Needed because every frame has a fixed width: without wrapping, a long label would be cut
    // off rather than widen the frame.
    for (QLabel* label :
         {Label6, Label5, Label1, Label2, Label3, Label7, Label10, Label11, Label12, Label13, Label8, Label4}) {
        label->setWordWrap(true);
    }
    layOutPairs(Frame2, {{Option3, Label6}, {Option4, Label5}});
    layOutPairs(Frame3, {{Option1, Label1}, {Option2, Label2}});
    layOutPairs(Frame4, {{Check1, Label3}});
    layOutPairs(Frame5, {{Check2, Label7}});

    Label10->setAlignment(Qt::AlignCenter);
    Label11->setAlignment(Qt::AlignCenter);
    // Both labels and Text2 span all three columns. Row 4 puts Option5, Label13 and Text3 side by
    // side, and column 1 stretches.
    auto* count = new QGridLayout(Frame6);
    count->addWidget(Label10, 0, 0, 1, 3);
    count->addWidget(Text2, 1, 0, 1, 3, Qt::AlignHCenter);
    count->addWidget(Label11, 2, 0, 1, 3);
    count->addWidget(Option6, 3, 0);
    count->addWidget(Label12, 3, 1, 1, 2);
    count->addWidget(Option5, 4, 0);
    count->addWidget(Label13, 4, 1);
    count->addWidget(Text3, 4, 2);
    count->setColumnStretch(1, 1);

    auto* launch = new QGridLayout(Frame7);
    launch->addWidget(Check3, 0, 0, Qt::AlignTop);
    launch->addWidget(Label8, 0, 1);
    Label4->setAlignment(Qt::AlignCenter);
    launch->addWidget(Label4, 1, 0, 1, 2);
    launch->setColumnStretch(1, 1);

    // Two columns of frames of the same width; long labels wrap inside them.
    for (QGroupBox* frame : {Frame2, Frame3, Frame4, Frame5, Frame6, Frame7}) frame->setFixedWidth(kFrameWidth);
    auto* frames = new QGridLayout(Frame1);
    frames->addWidget(Frame2, 0, 0);
    frames->addWidget(Frame3, 1, 0);
    frames->addWidget(Frame4, 2, 0);
    frames->addWidget(Frame5, 3, 0);
    // Frame6 and Frame7 each span two rows, so the right column is as tall as the four frames on
    // the left.
    frames->addWidget(Frame6, 0, 1, 2, 1);
    frames->addWidget(Frame7, 2, 1, 2, 1);
    frames->setColumnStretch(0, 1);
    frames->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ok);
    buttons->addSpacing(24);
    buttons->addWidget(Cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);

    // About 465 by 441 pixels outside at 96 dpi, larger when the fonts need it; centred on the screen.
    adjustSize();
    // Each side is the larger of the size hint and the minimum: a hint of 430 by 420 gives 449 by
    // 420.
    setFixedSize(sizeHint().expandedTo(QSize(449, 402)));
    // Moves the dialog by the gap between the screen's free-area centre and its own centre. When
    // the dialog has no screen it keeps its place.
    if (const QScreen* shownOn = screen()) move(shownOn->availableGeometry().center() - rect().center());
}

QifConversionOptions Convert::chosenOptions() const {
    QifConversionOptions options;
    // Both counts are read whatever the mode. Text2 holds whatever text was put there, so anything
    // that is not a whole number gives 0. Fields not set here keep their defaults.
    options.convertAll = Option6->isChecked();
    options.requestedCount = readCountBox(Text3);
    options.availableCount = readCountBox(Text2);
    options.decimalSeparator = Option3->isChecked() ? DecimalSeparator::point : DecimalSeparator::comma;
    options.commentField = Option1->isChecked() ? CommentField::notes : CommentField::name;
    options.invertAmounts = Check1->isChecked();
    options.takeChequeNumber = Check2->isChecked();
    options.launchAfterConversion = Check3->isChecked();
    return options;
}

void Convert::keyPressEvent(QKeyEvent* event) {
    // No button answers Escape: the dialog closes only by its buttons and its close box.
    if (event->key() == Qt::Key_Escape) {
        // Accepting and returning keeps QDialog::keyPressEvent from treating Escape as a reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Convert::setCountBoxEnabled(bool enabled) {
    Text3->setEnabled(enabled);
    QPalette palette = Text3->palette();
    // Light when editable, Button when not. The colour is set for all three groups so a disabled
    // box shows the Button colour and not the style's own disabled base.
    const QColor background =
        enabled ? palette.color(QPalette::Active, QPalette::Light) : palette.color(QPalette::Active, QPalette::Button);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
    }
    Text3->setPalette(palette);
}

void Convert::convert() {
    // The dialog is passed along so runQifConversion can use it as the message boxes' parent and
    // close it.
    runQifConversion(window_, *this, window_.Text4->text(), window_.Text3->text(), chosenOptions());
}

}  // namespace relvo
