#pragma once

#include <QPixmap>

namespace relvo {

// The About box's picture, drawn here rather than shipped as a file: a statement sheet whose
// lines turn into the entries of a register, on a blue square.
QPixmap drawAboutPicture(int side);

}  // namespace relvo
