/*
 * Wraps Fusion in a proxy style that lets Fusion draw each scroll bar first. On enabled bars that
 * have something to scroll, it then paints the groove over in the plain button colour and draws a
 * rounded thumb whose colour is worked out from the palette to contrast 3:1 with that groove.
 * makeScrollBarThumbsVisible installs the proxy as the application style, but only when Fusion is
 * already the style in use.
 */
#include "gui/common/ScrollBarThumbs.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include "gui/common/ReadableColours.h"

namespace relvo {
namespace {

// The contrast of a thumb with its groove, as asked of the parts of a control that must be seen.
constexpr double kThumbContrast = 3.0;

class VisibleThumbsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        // Fusion draws first, so arrows and every other part stay its own; only the groove and
        // thumb are painted over afterwards.
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ScrollBar || !(option->state & State_Enabled)) return;
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        // Equal minimum and maximum means there is nothing to scroll, so Fusion's drawing is left
        // untouched.
        if (!bar || bar->minimum == bar->maximum) return;
        const QRect groove = subControlRect(control, option, SC_ScrollBarGroove, widget);
        const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
        if (thumb.isEmpty()) return;
        // The groove in the button colour, plain, so that the thumb's contrast with it is known.
        const QPalette& palette = option->palette;
        const QColor grooveColour = palette.color(QPalette::Button);
        const QColor fill =
            standingOut(grooveColour, palette.color(QPalette::WindowText), grooveColour, kThumbContrast, 0.4);
        const bool active = option->activeSubControls & SC_ScrollBarSlider;
        painter->save();
        painter->fillRect(groove, grooveColour);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        // A hovered or pressed thumb goes another 10 % or more towards the window text, until it
        // contrasts at least 1.3 with the normal fill.
        painter->setBrush(active ? standingOut(fill, palette.color(QPalette::WindowText), fill, 1.3, 0.1) : fill);
        // The 2-pixel inset leaves a band of groove around the thumb; the corners are rounded with
        // a 3-pixel radius.
        painter->drawRoundedRect(QRectF(thumb).adjusted(2, 2, -2, -2), 3, 3);
        painter->restore();
    }
};

}  // namespace

void makeScrollBarThumbsVisible() {
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) return;
    // QProxyStyle takes ownership of the Fusion base style, and QApplication takes ownership of
    // the proxy.
    QApplication::setStyle(new VisibleThumbsStyle(QStyleFactory::create(QStringLiteral("fusion"))));
}

}  // namespace relvo
