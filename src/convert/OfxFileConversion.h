#pragma once

#include "convert/ConversionReport.h"
#include "ofx/ConvertToOfx.h"

namespace relvo {

// Converts the statement file to OFX and writes it, in the order of convertFileToOfxFile; the
// identity and a destination that is the source are refusals of the dialog's choices. The result
// text is the document written.
ConversionReport convertOfxFile(const ConversionFiles& files, const OfxConversionOptions& options,
                                const BankIdentity& identity, const LocalDateTime& now, bool sourceOpened = true);

}  // namespace relvo
