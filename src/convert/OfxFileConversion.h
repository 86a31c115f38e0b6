#pragma once

#include "convert/ConversionReport.h"
#include "ofx/ConvertToOfx.h"

namespace relvo {

// Reads the statement at `sourcePath` again (readStatementFile) and writes its OFX document to
// `destinationPath`, in this order: no source opened, the file read, not a statement, the identity (first empty part,
// then the checks of the preferences), the destination (not the source itself), then the document
// written whole (never half) and `Converted`. Nothing is written on any other outcome, and the
// source file is never written.
OfxConversionOutcome convertFileToOfxFile(bool sourceOpened, const std::filesystem::path& sourcePath,
                                          const std::filesystem::path& destinationPath,
                                          const OfxConversionOptions& options, const BankIdentity& identity,
                                          const LocalDateTime& now, DocumentText documentText = DocumentText::kept);

// Reads the statement at `sourcePath` and, unless it is refused, gives its document to `deliver`:
// `CannotWriteDestination` when that fails, else `Converted`, with the document when it is kept.
OfxConversionOutcome convertFileToOfxBytes(const std::filesystem::path& sourcePath, const OfxConversionOptions& options,
                                           const BankIdentity& identity, const LocalDateTime& now,
                                           DocumentText documentText, const DocumentDelivery& deliver);

// Reads the statement at `sourcePath` (in any encoding) and converts it, writing nothing:
// `CannotOpenSource` with the system's reason, or what convertStatementToOfx gives, with the
// characters the reading replaced.
OfxConversionOutcome convertFileToOfx(const std::filesystem::path& sourcePath, const OfxConversionOptions& options,
                                      const BankIdentity& identity, const LocalDateTime& now);

// Converts the statement file to OFX and writes it, in the order of convertFileToOfxFile; the
// identity and a destination that is the source are refusals of the dialog's choices. The result
// text is the document written.
ConversionReport convertOfxFile(const ConversionFiles& files, const OfxConversionOptions& options,
                                const BankIdentity& identity, const LocalDateTime& now, bool sourceOpened = true);

}  // namespace relvo
