#include "cli/ReportOutput.h"

#include "cli/CliCommands.h"
#include "ofx/ModifyOfxStatement.h"
#include "statement/SkippedLinesText.h"
#include "text/StatementText.h"
#include "text/TextReplace.h"

namespace relvo::cli {
namespace {

// The window's message texts, with plain line ends for a terminal.
std::string forTerminal(const std::string& message) { return replaceAll(message, "\r\n", "\n") + "\n"; }

int exitStatusOf(const ConversionReport& report) {
    using Outcome = ConversionReport::Outcome;
    if (report.notRecognised) return kNotRecognised;
    switch (report.outcome) {
        case Outcome::written:
            return kDone;
        case Outcome::refused:
            return kRefused;
        case Outcome::destinationIsSource:
            return kDestinationIsSource;
        case Outcome::cannotReadSource:
        case Outcome::cannotWriteDestination:
            return kFileError;
    }
    return kFileError;
}

}  // namespace

int printReport(const ConversionReport& report, std::ostream& err) {
    if (const auto warning = replacedCharactersWarning(report.replacedCharacters)) err << forTerminal(*warning);
    if (report.problem) {
        err << forTerminal(report.problem->text + report.terminalDetail);
    } else {
        if (!report.skippedLines.empty()) err << forTerminal(skippedLinesText(report.skippedLines));
        if (report.balanceMismatch) err << forTerminal(balanceMismatchText(*report.balanceMismatch));
        if (report.keptForPayee > 0) err << forTerminal(keptForPayeeText(report.keptForPayee));
        if (report.advice) err << forTerminal(report.advice->text);
    }
    return exitStatusOf(report);
}

}  // namespace relvo::cli
