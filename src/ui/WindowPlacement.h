#pragma once

class QWidget;

namespace relvo {

// Moves the window so that it is centred on the available area of its screen (the primary
// screen while it is not shown yet).
void centreOnScreen(QWidget& window);

}  // namespace relvo
