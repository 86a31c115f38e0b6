/*
 * Rewrites an OFX statement file in place. modifyOfxFile reads the text with readSourceText and
 * passes it to modifyOfxStatement. modifyOfxFileInPlace turns that result into a report: it
 * refuses a file that is not an OFX statement, writes the modified text over the source, then
 * calls onceWritten and counts the transactions.
 */
#include "convert/OfxFileModification.h"

#include "convert/WriteDestination.h"
#include "ofx/OfxLayout.h"
#include "read/SourceText.h"
#include "text/FileIoMessages.h"

namespace relvo {

FileResult<ModifiedOfxStatement> modifyOfxFile(const std::filesystem::path& path, CommentField commentField,
                                               DecimalSeparator decimalSeparator) {
    const auto source = readSourceText(path);
    if (!source) return source.error();
    return modifyOfxStatement(source->text, commentField, decimalSeparator);
}

ConversionReport modifyOfxFileInPlace(const ConversionFiles& files, CommentField commentField,
                                      DecimalSeparator decimalSeparator,
                                      const std::function<void(const std::string& viewText)>& onceWritten) {
    using Outcome = ConversionReport::Outcome;
    ConversionReport report;
    // The file rewritten is the source itself, so it is also the destination named in the report.
    report.destinationName = files.sourceName;
    const auto statement = modifyOfxFile(files.source, commentField, decimalSeparator);
    if (!statement) return unreadableSource(files, statement.error());
    if (!statement->isOfxStatement) {
        report.outcome = Outcome::refused;
        report.problem = UserMessage{kNotAnOfxStatementText, kNotAnOfxStatementTitle, MessageIcon::warning};
        // The terminal line names the refused file in parentheses after the message.
        report.terminalDetail = " (" + files.sourceName + ")";
        return report;
    }
    // On a failed write, reportWriteFailure fills the report and onceWritten is not called.
    if (!writeModifiedOfx(files.source, statement->modifiedText, report.writeFailure)) {
        reportWriteFailure(files, kCannotWriteFileMessage, report);
        return report;
    }
    if (onceWritten) onceWritten(statement->viewText);
    // The count is taken from the modified text that was written, not from the source as it was
    // read.
    report.recordCount = countOfxTransactions(statement->modifiedText);
    report.keptForPayee = statement->keptForPayee;
    return report;
}

}  // namespace relvo
