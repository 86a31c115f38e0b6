#pragma once

#include <QString>

#include "tsv/OutputChoices.h"

class QWidget;

namespace relvo {

class Services;

// After the tab guard: rewrites the OFX statement at `shownPath` with the options, showing the
// result in the viewer first. Messages go over `window`.
void runModifyOfxCommand(Services& services, QWidget& window, const QString& shownPath, CommentField commentField,
                         DecimalSeparator decimalSeparator);

}  // namespace relvo
