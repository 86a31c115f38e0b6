#include "convert/ConversionReport.h"

#include "text/FileIoMessages.h"

namespace relvo {

std::optional<UserMessage> programAdvice(AccountingProgram program, bool toOfx, bool cleanLabels) {
    std::string text = conversionAdvice(program, toOfx, cleanLabels);
    if (text.empty()) return std::nullopt;
    return UserMessage{std::move(text), std::string(profileOf(program).name), MessageIcon::information};
}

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
