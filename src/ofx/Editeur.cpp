/*
 * Builds a fixed-size dialog that shows a document in a text view, with a centred note under it
 * and an Ok button that closes the dialog by accepting it. The widgets are made through
 * WidgetFactory, stacked in one frame, and the dialog is then centred on its screen.
 */
#include "ofx/Editeur.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/StatementView.h"
#include "ui/WidgetFactory.h"

namespace relvo {
namespace {

// The note under the text: three lines joined by CR LF.
const char* const kNote =
    "La modification du fichier OFX a été faite selon vos choix.\r\n"
    "Cette visualisation vous permet de voir le fichier OFX final\r\n"
    "Le fichier OFX final ne possède aucune mise en page.";

}  // namespace

Editeur::Editeur(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Editeur"));
    setWindowTitle(QStringLiteral("Visualisateur du fichier OFX modifié"));
    // With CustomizeWindowHint, only the hints listed appear, so the title bar shows a close
    // button but no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const WidgetFactory make;
    Frame1 = make.frame("Frame1", QStringLiteral("Editeur OFX"));
    Text1 = make.view("Text1", QStringLiteral("Fichier OFX modifié"));
    Text1->setFixedHeight(380);  // the upper three quarters; the width follows the frame
    Label1 = make.label("Label1", QString::fromUtf8(kNote));
    Label1->setAlignment(Qt::AlignCenter);
    QFont noteFont(QStringLiteral("Tahoma"));
    noteFont.setPointSizeF(9.75);
    Label1->setFont(noteFont);
    Label1->setMinimumSize(430, 50);
    Command1 = make.button("Command1", QStringLiteral("Ok"));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Text1);
    // Stretch 1 gives the note the frame's spare height, while the button takes only its own.
    frame->addWidget(Label1, 1, Qt::AlignHCenter);
    frame->addWidget(Command1, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);

    setFixedSize(800, 540);
    // rect() starts at 0,0, so its centre is (399, 269) for 800 by 540, and subtracting it puts
    // the dialog's centre on the available area's centre; without a screen, the dialog stays where
    // it is.
    if (const QScreen* shown = screen()) move(shown->availableGeometry().center() - rect().center());
}

}  // namespace relvo
