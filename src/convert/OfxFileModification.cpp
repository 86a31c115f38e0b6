#include "convert/OfxFileModification.h"

#include "ofx/OfxLayout.h"
#include "text/FileIoMessages.h"

namespace relvo {

ConversionReport modifyOfxFileInPlace(const ConversionFiles& files, CommentField commentField,
                                      DecimalSeparator decimalSeparator,
                                      const std::function<void(const std::string& viewText)>& beforeWriting) {
    using Outcome = ConversionReport::Outcome;
    ConversionReport report;
    report.destinationName = files.sourceName;
    const auto statement = modifyOfxFile(files.source, commentField, decimalSeparator);
    if (!statement) {
        report.outcome = Outcome::cannotReadSource;
        report.systemReason = statement.error();
        report.problem =
            UserMessage{kCannotOpenFileMessage + files.sourceName, "Ouverture de fichier...", MessageIcon::information};
        report.terminalDetail = systemReasonSuffix(statement.error());
        return report;
    }
    if (!statement->isOfxStatement) {
        report.outcome = Outcome::refused;
        report.problem = UserMessage{kNotAnOfxStatementText, kNotAnOfxStatementTitle, MessageIcon::warning};
        report.terminalDetail = " (" + files.sourceName + ")";
        return report;
    }
    if (beforeWriting) beforeWriting(statement->viewText);
    if (!writeModifiedOfx(files.source, statement->modifiedText, report.writeFailure)) {
        report.outcome = Outcome::cannotWriteDestination;
        report.systemReason = report.writeFailure.cause;
        report.problem = UserMessage{kCannotWriteFileMessage + files.sourceName, "Erreur !", MessageIcon::error};
        report.terminalDetail = replaceFailureDetail(report.writeFailure);
        return report;
    }
    report.recordCount = countOfxTransactions(statement->modifiedText);
    report.keptForPayee = statement->keptForPayee;
    return report;
}

}  // namespace relvo
