/*
 * Computes the WCAG relative luminance and contrast ratio of colours, and uses them to pick text
 * colours that read on a background. contrastRatio feeds both readsOn and standingOut. standingOut
 * moves a colour towards a target in twentieths, mixing the gamma-encoded sRGB channels, until the
 * required ratio is met. makeGreyedTextReadable applies this to the disabled text of a widget's
 * own palette. No state is kept between calls.
 */
#include "gui/common/ReadableColours.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace relvo {
namespace {

// Undoes the sRGB gamma of a channel in 0..1: values up to 0.04045 are scaled linearly, brighter
// ones follow the 2.4 power curve, so 0.5 gives about 0.214.
double linearChannel(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// toRgb first, so a colour held as HSV or CMYK still yields RGB channels; white gives 1 and black
// 0.
double relativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF()) +
           0.0722 * linearChannel(rgb.blueF());
}

// Blends the gamma-encoded channels, not linear light: share 0 gives `from` and 1 gives `to`. The
// three-channel fromRgbF leaves the result opaque.
QColor mixed(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(static_cast<float>(channel(from.redF(), to.redF())),
                            static_cast<float>(channel(from.greenF(), to.greenF())),
                            static_cast<float>(channel(from.blueF(), to.blueF())));
}

}  // namespace

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // The lighter luminance always goes on top, so the order of the arguments does not matter:
    // black on white gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool readsOn(const QColor& text, const QColor& background) {
    return contrastRatio(text, background) >= kReadableContrast;
}

QColor standingOut(const QColor& from, const QColor& towards, const QColor& against, double ratio, double firstShare) {
    QColor colour = firstShare > 0 ? mixed(from, towards, firstShare) : from;
    // From firstShare 0 this tries 0.05, 0.1, ... up to 1.0, which is `towards` itself. If even
    // that falls short of `ratio`, the last mix is returned anyway.
    for (int step = 1; contrastRatio(colour, against) < ratio && firstShare + step / 20.0 <= 1.0; ++step) {
        colour = mixed(from, towards, firstShare + step / 20.0);
    }
    return colour;
}

void makeGreyedTextReadable(QWidget& box) {
    QPalette palette = box.palette();
    const QColor background = palette.color(QPalette::Disabled, QPalette::Base);
    const QColor themeText = palette.color(QPalette::Disabled, QPalette::Text);
    // Black or white, whichever stands out more, when even the normal text is too faint.
    QColor strongest = palette.color(QPalette::Active, QPalette::Text);
    // Ties between black and white go to black.
    if (contrastRatio(strongest, background) < kReadableContrast) {
        strongest = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                                 : QColor(Qt::white);
    }
    // When the theme's disabled text already reaches 4.5, the loop never runs and that colour is
    // kept as it is.
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     standingOut(themeText, strongest, background, kReadableContrast));
    box.setPalette(palette);
}

}  // namespace relvo
