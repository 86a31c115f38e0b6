#pragma once

#include <QString>

#include "statement/OutputChoices.h"

class QWidget;

namespace relvo {

class Services;

// What the modification gives back: what the status bar says (the file written and its operations,
// or what failed), and whether the file was rewritten.
struct OfxModification {
    QString status;
    bool written = false;
};

// After the tab guard: rewrites the OFX statement at `shownPath` with the options, showing the
// result in the viewer first. Messages go over `window`.
OfxModification runModifyOfxCommand(Services& services, QWidget& window, const QString& shownPath,
                                    CommentField commentField, DecimalSeparator decimalSeparator);

}  // namespace relvo
