/*
 * Shows a rewritten OFX statement read-only: a framed text view, a centred note below it, and an
 * Ok button that accepts the dialog. The constructor builds the widgets, stacks them in the frame,
 * places the window at 800 by 540, and then hands the text to the view.
 */
#include "gui/ofx/ModifiedOfxViewer.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/StatementView.h"
#include "gui/common/WidgetFactory.h"
#include "gui/common/WindowPlacement.h"

namespace relvo {
namespace {

// The note under the text: three lines joined by CR LF.
const char* const kNote =
    "La modification du fichier OFX a été faite selon vos choix.\r\n"
    "Cette visualisation vous permet de voir le fichier OFX final\r\n"
    "Le fichier OFX final ne possède aucune mise en page.";

}  // namespace

ModifiedOfxViewer::ModifiedOfxViewer(const std::string& viewText, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Editeur"));
    setWindowTitle(QStringLiteral("Visualisateur du fichier OFX modifié"));
    // Title and close box only, with no minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const WidgetFactory make;
    frame_ = make.frame("Frame1", QStringLiteral("Editeur OFX"));
    textView_ = make.view("Text1", QStringLiteral("Fichier OFX modifié"));
    noteLabel_ = make.label("Label1", QString::fromUtf8(kNote));
    noteLabel_->setAlignment(Qt::AlignCenter);
    QFont noteFont(QStringLiteral("Tahoma"));
    noteFont.setPointSizeF(9.75);
    noteLabel_->setFont(noteFont);
    // At least 430 by 50 pixels, larger when the three-line note in Tahoma needs it.
    noteLabel_->setMinimumSize(QSize(430, 50).expandedTo(noteLabel_->sizeHint()));
    okButton_ = make.button("Command1", QStringLiteral("Ok"));
    // As the default button, Ok is what Enter presses.
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto* frame = new QVBoxLayout(frame_);
    // The text takes what the window gains or loses; at the starting size, its upper three quarters.
    frame->addWidget(textView_, 1);
    frame->addWidget(noteLabel_, 0, Qt::AlignHCenter);
    frame->addWidget(okButton_, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);

    placeOnScreen(*this, QSize(800, 540));
    textView_->showStatement(viewText);
}

}  // namespace relvo
