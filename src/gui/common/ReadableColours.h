#pragma once

#include <QColor>

class QWidget;

namespace relvo {

// The WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& first, const QColor& second);

// The smallest ratio a greyed box's text keeps against its background.
inline constexpr double kReadableContrast = 4.5;

// True when text of the colour reads on the background: they contrast at least kReadableContrast.
bool readsOn(const QColor& text, const QColor& background);

// `from` moved towards `towards` (by `firstShare` of the way at least, then by twentieths) until it
// contrasts at least `ratio` with `against`; `towards` itself when nothing before it does.
QColor standingOut(const QColor& from, const QColor& towards, const QColor& against, double ratio,
                   double firstShare = 0);

// Gives a disabled (greyed) box a text colour readable on its background: the theme's own disabled
// text when it contrasts enough, otherwise that colour moved towards the theme's normal text until it
// contrasts at least kReadableContrast. The box still looks greyed.
void makeGreyedTextReadable(QWidget& box);

}  // namespace relvo
