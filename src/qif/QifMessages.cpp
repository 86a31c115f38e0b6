/*
 * Builds the French texts the QIF conversion reports, the refusals and the converted count, from a
 * conversion outcome and the mode.
 */
#include "qif/QifMessages.h"

#include "statement/SkippedLinesText.h"

namespace relvo {

// The two modes differ only in their line breaks: CR LF pairs when all operations are converted,
// and bare LF with leading spaces otherwise.
std::string notATsvStatementText(bool convertAll) {
    const std::string first = "Ce n'est pas un fichier conforme aux fichiers bancaires TSV";
    if (convertAll) return first + "\r\n\r\nIl ne peut pas être converti !";
    return first + "\n\n                  Il ne peut pas être converti !";
}

std::string qifSkippedLinesText(const QifConversionOutcome& outcome) { return skippedLinesText(outcome.skippedLines); }

std::string notATsvStatementText(const QifConversionOutcome& outcome, bool convertAll) {
    // The checks run in this order: a bank layout's empty reason first, then the mode's text when
    // the file had operation lines, then the refusal, then a fixed text.
    if (!outcome.emptyReason.empty()) return outcome.emptyReason + "\r\n\r\nIl ne peut pas être converti !";
    if (!outcome.noOperationLine) return notATsvStatementText(convertAll);
    // A file no layout reads: what was seen and what to do.
    if (!outcome.refusal.empty()) return outcome.refusal + "\r\n\r\nIl ne peut pas être converti !";
    return "Ce n'est pas un fichier conforme aux fichiers bancaires TSV\n\n\r\nIl ne peut pas être converti !";
}

std::string convertedCountText(int convertedCount) {
    // The plural is used from 2 upward: 1 gives "1 opération convertie..." and 0 gives "0
    // opération convertie...".
    return std::to_string(convertedCount) +
           (convertedCount >= 2 ? " opérations converties..." : " opération convertie...");
}

}  // namespace relvo
