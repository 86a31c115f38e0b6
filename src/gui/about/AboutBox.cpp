/*
 * Builds the About dialog: a description and a disclaimer in a column of texts, beside a drawn
 * picture with the version and date, then a mail link, an Ok button and a trademarks line. The
 * constructor creates and lays out every widget, then sizes and places the box from the laid-out
 * texts through sizeForText. The mail link is a plain label. eventFilter catches a left-button
 * release on it and calls writeToAuthors, which hands a mailto link to Services and shows the
 * address in a message when no mail program takes it.
 */
#include "gui/about/AboutBox.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/about/AboutPicture.h"
#include "gui/common/ReadableColours.h"
#include "gui/common/Services.h"
#include "gui/common/WidgetFactory.h"
#include "gui/common/WindowPlacement.h"

#ifndef RELVO_VERSION
#error "RELVO_VERSION is set by the build, from the project's version"
#endif
#ifndef RELVO_CONTACT_ADDRESS
#error "RELVO_CONTACT_ADDRESS is set by the build (CMake cache variable of the same name)"
#endif

namespace relvo {
namespace {

// Side in pixels of the drawn pixmap and of the label that shows it.
constexpr int kPictureSide = 113;
// Base size of the box; sizeForText also keeps its 455:280 ratio as the widest the box may be for
// its height.
constexpr QSize kBoxSize(455, 280);

const QString kDescription = QStringLiteral(
    "Ce programme permet de convertir des relevés bancaires (TSV) au format QIF ou OFX. "
    "Il permet également de modifier des relevés OFX");
const QString kDisclaimer = QStringLiteral(
    "Ce programme est distribué gratuitement. Ses auteurs ne peuvent être tenus pour responsables de son "
    "utilisation ni des erreurs qui pourraient en résulter. Il a été testé avec les relevés d'une banque "
    "française, sous Debian GNU/Linux.");
const QString kTrademarks = QStringLiteral("Les marques citées appartiennent à leurs propriétaires respectifs.");

QFont fontOf(const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

}  // namespace

// The value is fixed by the build-time macro checked above.
QString contactAddress() { return QStringLiteral(RELVO_CONTACT_ADDRESS); }

AboutBox::AboutBox(Services& services, QString address, QWidget* parent)
    : QDialog(parent), services_(services), address_(std::move(address)) {
    setObjectName(QStringLiteral("Apropos"));
    setWindowTitle(QStringLiteral("A propos ?"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    WidgetFactory make;

    descriptionLabel_ = make.label("Label1", kDescription);
    QFont descriptionFont = fontOf(QStringLiteral("MS Sans Serif"), 8.25);
    descriptionFont.setBold(true);
    descriptionLabel_->setFont(descriptionFont);
    descriptionLabel_->setAlignment(Qt::AlignCenter);
    descriptionLabel_->setWordWrap(true);

    disclaimerLabel_ = make.label("Label5", kDisclaimer);
    disclaimerLabel_->setAlignment(Qt::AlignCenter);
    disclaimerLabel_->setWordWrap(true);

    pictureFrame_ = new QFrame;
    pictureFrame_->setObjectName(QStringLiteral("Picture1"));
    pictureFrame_->setFrameShape(QFrame::Panel);
    pictureFrame_->setFrameShadow(QFrame::Sunken);
    pictureLabel_ = make.label("Image1", QString());
    pictureLabel_->setAccessibleName(QStringLiteral("Relvo"));
    pictureLabel_->setPixmap(drawAboutPicture(kPictureSide));
    pictureLabel_->setScaledContents(true);
    pictureLabel_->setFixedSize(kPictureSide, kPictureSide);
    (new QVBoxLayout(pictureFrame_))->addWidget(pictureLabel_);
    pictureFrame_->layout()->setContentsMargins(1, 1, 1, 1);

    versionLabel_ = make.label("Label7", QStringLiteral("Version : " RELVO_VERSION));
    versionLabel_->setAlignment(Qt::AlignCenter);
    dateLabel_ = make.label("Label4", QStringLiteral("Mai 2007"));
    dateLabel_->setAlignment(Qt::AlignCenter);

    mailCaptionLabel_ = make.label("Label3", QStringLiteral("M'écrire :"));
    mailLinkLabel_ = make.label("Label2", QStringLiteral("L'équipe Relvo"));
    QFont linkFont = fontOf(QStringLiteral("Tahoma"), 8.25);
    linkFont.setBold(true);
    linkFont.setItalic(true);
    linkFont.setUnderline(true);
    mailLinkLabel_->setFont(linkFont);
    // Blue where it reads on the box's background; otherwise the theme's own link colour, or its text.
    QPalette linkPalette = mailLinkLabel_->palette();
    const QColor background = linkPalette.color(QPalette::Window);
    // Plain blue is tried first, then the theme's link colour. If neither reads on the window
    // background, WindowText keeps the theme's text colour.
    for (const QColor& link : {QColor(Qt::blue), linkPalette.color(QPalette::Link)}) {
        if (readsOn(link, background)) {
            linkPalette.setColor(QPalette::WindowText, link);
            break;
        }
    }
    mailLinkLabel_->setPalette(linkPalette);
    mailLinkLabel_->setAlignment(Qt::AlignCenter);
    mailLinkLabel_->setCursor(Qt::PointingHandCursor);
    mailLinkLabel_->setToolTip(QStringLiteral("mailto:") + address_);
    // Without the filter the label would take clicks without any effect, since a QLabel has no
    // clicked signal.
    mailLinkLabel_->installEventFilter(this);
    // A build without a contact address shows no link rather than one that leads nowhere.
    mailCaptionLabel_->setVisible(!address_.isEmpty());
    mailLinkLabel_->setVisible(!address_.isEmpty());

    okButton_ = make.button("Command1", QStringLiteral("Ok"));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    trademarksLabel_ = make.label("Label6", kTrademarks);
    trademarksLabel_->setAlignment(Qt::AlignCenter);

    // The link's row is one widget, hidden as a whole without an address: an empty row of hidden
    // labels would leave the column of texts its narrowest width beside the picture.
    auto* mailRow = new QWidget;
    auto* mail = new QHBoxLayout(mailRow);
    mail->setContentsMargins(0, 0, 0, 0);
    mail->addWidget(mailCaptionLabel_);
    mail->addWidget(mailLinkLabel_, 1);
    mailRow->setVisible(!address_.isEmpty());
    auto* text = new QVBoxLayout;
    text->addWidget(descriptionLabel_);
    text->addWidget(disclaimerLabel_, 1);
    text->addWidget(mailRow);
    auto* side = new QVBoxLayout;
    side->addWidget(pictureFrame_, 0, Qt::AlignHCenter);
    side->addWidget(versionLabel_);
    side->addWidget(dateLabel_);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(text, 2);
    top->addLayout(side, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(okButton_, 0, Qt::AlignHCenter);
    layout->addWidget(trademarksLabel_);

    // The computed size is a starting size: placeOnScreen sets it along with the box's position.
    placeOnScreen(*this, sizeForText(*layout));
}

QSize AboutBox::sizeForText(QLayout& layout) const {
    // About 455 by 280 pixels at 96 dpi. Larger text widens the box in the same proportions rather
    // than wrapping the texts into a tall, narrow column; the wrapped texts decide the height.
    const int widest = std::max(kBoxSize.width(), roomOnScreen(*this).width());
    // Starts at the base width, or wider if the laid-out widgets cannot fit in it.
    int width = std::max(kBoxSize.width(), layout.totalMinimumSize().width());
    // The box widens while it is taller than 280/455 of its width. At width 455 with a height of
    // 320: 320*455 = 145600 > 455*280 = 127400, so it grows to 477. If the height there is 290:
    // 290*455 = 131950 < 477*280 = 133560, and the loop stops.
    while (width < widest && layout.totalHeightForWidth(width) * kBoxSize.width() > width * kBoxSize.height()) {
        // The step is 455/20 = 22 pixels, with the last step clamped to the widest allowed width.
        width = std::min(widest, width + kBoxSize.width() / 20);
    }
    // The height comes from the wrapped texts at the chosen width, but is never below 280.
    return {width, std::max(kBoxSize.height(), layout.totalHeightForWidth(width))};
}

void AboutBox::writeToAuthors() {
    // Without an address the link is hidden anyway; this also covers a direct call.
    if (address_.isEmpty()) return;
    // When the handler opens the link, nothing more is shown.
    if (services_.openMailLink(QUrl(QStringLiteral("mailto:") + address_))) return;
    services_.showMessage(
        this, QStringLiteral("Aucun programme de messagerie n'a pu ouvrir le lien.\nÉcrivez à : ") + address_,
        QStringLiteral("M'écrire"), MessageIcon::information);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the link label counts. A press alone, or another button,
    // passes through.
    if (watched == mailLinkLabel_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        writeToAuthors();
        // The event is consumed, so the label does nothing else with the click.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace relvo
