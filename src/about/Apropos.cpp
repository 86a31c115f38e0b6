/*
 * Builds the About dialog: a description and disclaimer beside a drawn picture with version
 * labels, a clickable mail label and an Ok button, sized to fit its wrapped text and centred on
 * its screen. The contact address comes from the RELVO_CONTACT_ADDRESS macro, which the build must
 * define, and the caller passes it into the constructor. A left click on the mail label goes
 * through eventFilter to writeToAuthors, which asks Services to open a mailto link. If no program
 * takes the link, it shows the address in a message instead. An empty address hides the link and
 * makes writeToAuthors do nothing.
 */
#include "about/Apropos.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "about/AboutPicture.h"
#include "ui/Services.h"
#include "ui/WidgetFactory.h"

#ifndef RELVO_CONTACT_ADDRESS
#error "RELVO_CONTACT_ADDRESS is set by the build (CMake cache variable of the same name)"
#endif

namespace relvo {
namespace {

// The picture is drawn at this side and its label is fixed to the same size, so setScaledContents
// never stretches the pixmap.
constexpr int kPictureSide = 113;
// A floor, not a fixed size: width and height grow beyond these values only when the layout needs
// more room.
constexpr QSize kBoxSize(455, 280);

const QString kDescription = QStringLiteral(
    "Ce programme permet de convertir des relevés bancaires (TSV) au format QIF ou OFX. "
    "Il permet également de modifier des relevés OFX");
const QString kDisclaimer = QStringLiteral(
    "Ce programme est distribué gratuitement. Ses auteurs ne peuvent être tenus pour responsables de son "
    "utilisation ni des erreurs qui pourraient en résulter. Il a été testé avec les relevés d'une banque "
    "française, sous Debian GNU/Linux.");
const QString kTrademarks = QStringLiteral("Les marques citées appartiennent à leurs propriétaires respectifs.");

// Sets a fractional point size, such as the 8.25 used below, on a font of the given family.
QFont fontOf(const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

}  // namespace

// The #error above stops any build where the macro is undefined; a macro defined as an empty
// string literal gives an empty address, which the dialog treats as having no link.
QString contactAddress() { return QStringLiteral(RELVO_CONTACT_ADDRESS); }

// Only a reference to services is kept, so the Services object must outlive the dialog.
Apropos::Apropos(Services& services, QString address, QWidget* parent)
    : QDialog(parent), services_(services), address_(std::move(address)) {
    setObjectName(QStringLiteral("Apropos"));
    setWindowTitle(QStringLiteral("A propos ?"));
    // Only a title, a system menu and a close button are requested, so the box has no minimise or
    // maximise buttons; the fixed-size hint matches the setFixedSize call at the end.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    WidgetFactory make;

    Label1 = make.label("Label1", kDescription);
    QFont descriptionFont = fontOf(QStringLiteral("MS Sans Serif"), 8.25);
    descriptionFont.setBold(true);
    Label1->setFont(descriptionFont);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    Label5 = make.label("Label5", kDisclaimer);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);

    Picture1 = new QFrame;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Image1 = make.label("Image1", QString());
    Image1->setAccessibleName(QStringLiteral("Relvo"));
    Image1->setPixmap(drawAboutPicture(kPictureSide));
    Image1->setScaledContents(true);
    Image1->setFixedSize(kPictureSide, kPictureSide);
    (new QVBoxLayout(Picture1))->addWidget(Image1);
    // One-pixel margins keep the sunken panel frame tight around the image.
    Picture1->layout()->setContentsMargins(1, 1, 1, 1);

    Label7 = make.label("Label7", QStringLiteral("Version : 1.72"));
    Label7->setAlignment(Qt::AlignCenter);
    Label4 = make.label("Label4", QStringLiteral("Mai 2007"));
    Label4->setAlignment(Qt::AlignCenter);

    Label3 = make.label("Label3", QStringLiteral("M'écrire :"));
    Label2 = make.label("Label2", QStringLiteral("L'équipe Relvo"));
    QFont linkFont = fontOf(QStringLiteral("Tahoma"), 8.25);
    linkFont.setBold(true);
    linkFont.setItalic(true);
    linkFont.setUnderline(true);
    Label2->setFont(linkFont);
    QPalette linkPalette = Label2->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    Label2->setPalette(linkPalette);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setCursor(Qt::PointingHandCursor);
    // The tooltip shows the full mailto link that a click would open.
    Label2->setToolTip(QStringLiteral("mailto:") + address_);
    // A QLabel emits no click signal, so its mouse events are routed through this dialog's
    // eventFilter.
    Label2->installEventFilter(this);
    // A build without a contact address shows no link rather than one that leads nowhere.
    Label3->setVisible(!address_.isEmpty());
    Label2->setVisible(!address_.isEmpty());

    Command1 = make.button("Command1", QStringLiteral("Ok"));
    // As the default button, Ok also accepts the dialog when the user presses Enter.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    Label6 = make.label("Label6", kTrademarks);
    Label6->setAlignment(Qt::AlignCenter);

    auto* mail = new QHBoxLayout;
    mail->addWidget(Label3);
    mail->addWidget(Label2, 1);
    auto* text = new QVBoxLayout;
    text->addWidget(Label1);
    text->addWidget(Label5, 1);
    text->addLayout(mail);
    auto* side = new QVBoxLayout;
    side->addWidget(Picture1, 0, Qt::AlignHCenter);
    side->addWidget(Label7);
    side->addWidget(Label4);
    side->addStretch();
    auto* top = new QHBoxLayout;
    // Stretch factors 2 and 1 give the text column about two thirds of the width and the picture
    // column the rest; Label5's stretch takes any extra height.
    top->addLayout(text, 2);
    top->addLayout(side, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    layout->addWidget(Label6);

    // About 455 by 280 pixels; the wrapped texts decide the height their width needs.
    const int width = std::max(kBoxSize.width(), layout->totalMinimumSize().width());
    // totalHeightForWidth gives the height that the wrapped labels need at the chosen width. For
    // example, with a minimum width of 400 and a wrapped height of 300 at 455, the box is fixed at
    // 455 by 300.
    setFixedSize(width, std::max(kBoxSize.height(), layout->totalHeightForWidth(width)));
    // When screen() returns null, the move is skipped and the window system places the box.
    if (const QScreen* shown = screen()) move(shown->availableGeometry().center() - rect().center());
}

// Does nothing without an address. When openMailLink reports success, it returns quietly;
// otherwise the message shows the address so the user can write by hand.
void Apropos::writeToAuthors() {
    if (address_.isEmpty()) return;
    if (services_.openMailLink(QUrl(QStringLiteral("mailto:") + address_))) return;
    services_.showMessage(
        this, QStringLiteral("Aucun programme de messagerie n'a pu ouvrir le lien.\nÉcrivez à : ") + address_,
        QStringLiteral("M'écrire"), MessageIcon::information);
}

// Only a left-button release on Label2 counts as a click; it is consumed by returning true, and
// every other event goes on to QDialog's filter.
bool Apropos::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        writeToAuthors();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace relvo
