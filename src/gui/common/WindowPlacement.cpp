#include "gui/common/WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace relvo {
namespace {

// The screen's area that panels and docks leave free; an empty area when there is no screen.
QRect availableArea(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? QRect() : screen->availableGeometry();
}

}  // namespace

QSize roomOnScreen(const QWidget& window) {
    const QRect area = availableArea(window);
    if (area.isEmpty()) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return (area.size() - kWindowFrameAllowance).expandedTo(QSize(0, 0));
}

void placeOnScreen(QWidget& window, QSize preferred) {
    // Wrapped texts grow taller as the window narrows: at its narrowest it still shows them whole.
    if (QLayout* layout = window.layout(); layout != nullptr && layout->hasHeightForWidth()) {
        const QSize least = layout->totalMinimumSize();
        window.setMinimumSize(least.width(), std::max(least.height(), layout->totalHeightForWidth(least.width())));
    }
    const QRect area = availableArea(window);
    const QSize size =
        preferred.boundedTo(roomOnScreen(window)).expandedTo(window.minimumSizeHint()).expandedTo(window.minimumSize());
    window.resize(size);
    if (area.isEmpty()) return;
    window.resize(size);
    // The frame is centred with the window; a window taller or wider than the screen keeps its
    // top left corner, where the title bar and the menus are, on the screen.
    QRect framed(QPoint(), size + kWindowFrameAllowance);
    framed.moveCenter(area.center());
    window.move(std::max(framed.left(), area.left()), std::max(framed.top(), area.top()));
}

}  // namespace relvo
