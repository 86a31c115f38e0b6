/*
 * Builds the user messages of a conversion report, shared by the window and the terminal.
 * warningsOf orders the warnings, programAdvice titles a program's advice with its name, and
 * unreadableSource fills the report of a source that cannot be read.
 */
#include "convert/ConversionReport.h"

#include "ofx/ModifyOfxStatement.h"
#include "ofx/OfxConversionMessages.h"
#include "statement/SkippedLinesText.h"
#include "text/FileIoMessages.h"
#include "text/StatementText.h"

namespace relvo {

std::vector<UserMessage> warningsOf(const ConversionReport& report) {
    std::vector<UserMessage> warnings;
    const auto warn = [&warnings](std::string text) {
        warnings.push_back(UserMessage{std::move(text), "Attention !", MessageIcon::warning});
    };
    // The replaced-characters warning is kept even when there is a problem, because it comes
    // before the early return below.
    if (auto replaced = replacedCharactersWarning(report.replacedCharacters)) {
        warnings.push_back(UserMessage{std::move(*replaced), kReplacedCharactersTitle, MessageIcon::warning});
    }
    // With a problem, the remaining warnings, which describe a written file, are left out.
    if (report.problem) return warnings;
    for (const std::string& note : report.readingNotes) warn(note);
    if (namesAccounts(report.accounts)) {
        warnings.push_back(UserMessage{writtenAccountsText(report.accounts), std::string(kWrittenAccountsTitle),
                                       MessageIcon::information});
    }
    if (!report.skippedLines.empty()) warn(skippedLinesText(report.skippedLines));
    if (report.balanceMismatch) warn(balanceMismatchText(*report.balanceMismatch));
    if (report.keptForPayee > 0) warn(keptForPayeeText(report.keptForPayee));
    if (report.advice) warnings.push_back(*report.advice);
    return warnings;
}

std::optional<UserMessage> programAdvice(AccountingProgram program, bool toOfx, bool cleanLabels) {
    std::string text = conversionAdvice(program, toOfx, cleanLabels);
    // An empty advice text means there is nothing to tell, so no message.
    if (text.empty()) return std::nullopt;
    return UserMessage{std::move(text), std::string(profileOf(program).name), MessageIcon::information};
}

ConversionReport unreadableSource(const ConversionFiles& files, const std::error_code& error) {
    ConversionReport report;
    report.outcome = ConversionReport::Outcome::cannotReadSource;
    report.systemReason = error;
    // The message names the source as the user wrote it; the terminal gets the system's reason
    // through terminalDetail.
    report.problem =
        UserMessage{kCannotOpenFileMessage + files.sourceName, "Ouverture de fichier...", MessageIcon::information};
    report.terminalDetail = systemReasonSuffix(error);
    return report;
}

}  // namespace relvo
