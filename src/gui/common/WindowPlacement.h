#pragma once

#include <QSize>

class QWidget;

namespace relvo {

// Room left around a window for the border and title bar that the window manager adds, which a
// window not yet shown cannot measure.
inline constexpr QSize kWindowFrameAllowance(16, 40);

// The largest size a top-level window may take on the screen it opens on, its frame left aside.
QSize roomOnScreen(const QWidget& window);

// Gives a top-level window its starting size and place on the screen it opens on (its parent's, or
// the primary screen): `preferred` where the screen's available area has room for it and its frame,
// never smaller than its layout needs, centred, its title bar and left edge on the screen.
void placeOnScreen(QWidget& window, QSize preferred);

}  // namespace relvo
