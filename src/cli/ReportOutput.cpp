/*
 * Turns a ConversionReport into text on the error stream and into an exit status: the warnings
 * first, then the problem followed by its terminal detail.
 */
#include "cli/ReportOutput.h"

#include "cli/CliCommands.h"
#include "text/TextReplace.h"

namespace relvo::cli {
namespace {

// The window's message texts, with plain line ends for a terminal.
std::string forTerminal(const std::string& message) { return replaceAll(message, "\r\n", "\n") + "\n"; }

// notRecognised takes precedence over the outcome, so an unrecognised file gets its own status
// rather than kRefused.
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
    // Reached only for a value outside the listed outcomes.
    return kFileError;
}

}  // namespace

int printReport(const ConversionReport& report, std::ostream& err) {
    for (const UserMessage& warning : warningsOf(report)) err << forTerminal(warning.text);
    if (report.problem) err << forTerminal(report.problem->text + report.terminalDetail);
    return exitStatusOf(report);
}

}  // namespace relvo::cli
