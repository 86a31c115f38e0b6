#pragma once

#include "convert/ConversionReport.h"
#include "qif/BuildQifText.h"

namespace relvo {

// Converts the statement file to QIF and writes it, in this order: a count too large (before
// reading, unless the statement gives the count), the file read, the statement's refusals, the
// destination that is the source itself, the file written. The result text is the QIF text
// whenever the statement was converted, written or not.
ConversionReport convertQifFile(const ConversionFiles& files, const QifConversionOptions& options);

}  // namespace relvo
