#include "convert/ConversionReport.h"

#include "text/FileIoMessages.h"

namespace relvo {

ConversionReport unreadableSource(const ConversionFiles& files, const std::error_code& error) {
    ConversionReport report;
    report.outcome = ConversionReport::Outcome::cannotReadSource;
    report.systemReason = error;
    report.problem =
        UserMessage{kCannotOpenFileMessage + files.sourceName, "Ouverture de fichier...", MessageIcon::information};
    report.terminalDetail = systemReasonSuffix(error);
    return report;
}

}  // namespace relvo
