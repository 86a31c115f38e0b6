#pragma once

#include <QString>

#include "convert/ConversionReport.h"

class QWidget;

namespace relvo {

class Services;
class StatementView;

// How the main window applies the report of any conversion once its dialog closed: the result text
// in `resultView` (when there is one of each), then the problem over `window` unless the dialog
// showed it, or the warnings of a file written (warningsOf), a box each. Gives back
// the one line the status bar shows: what was written, or what failed.
QString applyConversionReport(Services& services, QWidget& window, StatementView* resultView,
                              const ConversionReport& report);

}  // namespace relvo
