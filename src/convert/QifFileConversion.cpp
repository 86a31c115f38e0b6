/*
 * Reads a statement file, builds its QIF text and writes it to the destination, with each way that
 * can end recorded in a ConversionReport. convertQifFile checks the requested count, reads the
 * source, hands the statement to buildQifTextFromStatement, and then either refuses or writes.
 * refusal and countTooLarge build the refused reports. writeQifFile picks the bytes written from
 * the encoding option. Once the file has been read, the characters replaced while reading go into
 * the report on every branch, refusals included.
 */
#include "convert/QifFileConversion.h"

#include "convert/WriteDestination.h"
#include "qif/QifMessages.h"
#include "read/StatementFormats.h"

namespace relvo {
namespace {

using Outcome = ConversionReport::Outcome;

// The report is refused with the given message and every other field at its default. The callers
// then add what sets their refusal apart.
ConversionReport refusal(UserMessage message) {
    ConversionReport report;
    report.outcome = Outcome::refused;
    report.problem = std::move(message);
    return report;
}

// It is the same refusal whether it comes before reading or from the builder. refusesChoices is
// set on top of the information message.
ConversionReport countTooLarge() {
    ConversionReport report = refusal({kQifCountTooLargeText, kQifCountTooLargeTitle, MessageIcon::information});
    report.refusesChoices = true;
    return report;
}

// The file's bytes: the text and kQifFileEnd. In Windows-1252 they are written from the text itself,
// not from a copy of it, so that a long statement's text is not held twice.
void writeQifFile(const ConversionFiles& files, const QifConversionOptions& options, std::string& qifText,
                  ConversionReport& report) {
    // In UTF-8, qifFileBytes builds the bytes as a separate string, so qifText is left untouched
    // on this path.
    if (writesUtf8(options))
        return writeDestination(files, qifFileBytes(qifText, options), kQifCannotWriteText, report);
    qifText += kQifFileEnd;
    writeDestination(files, qifText, kQifCannotWriteText, report);
    // Takes kQifFileEnd back off, so qifText again holds only the QIF text. The caller moves it
    // into report.resultText, which would otherwise differ between the two encodings.
    qifText.resize(qifText.size() - kQifFileEnd.size());
}

}  // namespace

ConversionReport convertQifFile(const ConversionFiles& files, const QifConversionOptions& options) {
    // This check applies only when the count is known before reading and not everything is
    // converted. Equal counts are refused too: requestedCount 12 with availableCount 12 gives
    // countTooLarge without opening the file.
    if (!options.availableCountFromStatement && !options.convertAll &&
        options.requestedCount >= options.availableCount) {
        return countTooLarge();
    }
    auto statement = readStatementFile(files.source, options.format, labelReading(options.cleanLabels));
    // A file that cannot be read returns here, before any replaced characters exist to report.
    if (!statement) return unreadableSource(files, statement.error());

    // The copy leaves the caller's options unchanged while the count taken from the statement is
    // put in.
    QifConversionOptions chosen = options;
    // For example, a statement with 30 operation lines makes availableCount 30, whatever the
    // caller passed.
    if (options.availableCountFromStatement) chosen.availableCount = statement->operationLineCount;
    // Both lists are moved out before the statement itself is moved into the builder. After that
    // move they could no longer be reached.
    std::vector<ReplacedCharacter> replacedCharacters = std::move(statement->replacedCharacters);
    std::vector<std::string> readingNotes = std::move(statement->readingNotes);
    QifConversionOutcome outcome = buildQifTextFromStatement(std::move(*statement), chosen);
    ConversionReport report;
    // When the count is known only from the statement, the count check happens here, after
    // reading.
    if (outcome.kind == QifConversionOutcome::Kind::CountTooLarge) {
        report = countTooLarge();
    } else if (outcome.kind != QifConversionOutcome::Kind::Converted) {
        report = refusal({notATsvStatementText(outcome, options.convertAll), kQifNotTsvTitle, MessageIcon::error});
        report.problemStatus = kQifNotTsvStatus;
        // A non-empty outcome.refusal means the format itself was not recognised, so the generic
        // kQifNotTsvStatus is replaced by a more precise status.
        report.notRecognised = !outcome.refusal.empty();
        if (report.notRecognised) report.problemStatus = "Conversion QIF refusée : format de relevé non reconnu";
    } else if (!files.writesToStandardOutput() && isSameFile(files.source, files.destination)) {
        // The destination box can be typed into: writing there must not destroy the statement.
        report.outcome = Outcome::destinationIsSource;
        report.problem = UserMessage{kDestinationIsSourceText, kQifDestinationIsSourceTitle, MessageIcon::warning};
    } else {
        // The report gets its converted fields even when the write fails, so resultText holds the
        // QIF text either way.
        writeQifFile(files, options, outcome.qifText, report);
        report.recordCount = outcome.convertedCount;
        report.skippedLines = std::move(outcome.skippedLines);
        report.resultText = std::move(outcome.qifText);
        report.balanceMismatch = std::move(outcome.balanceMismatch);
        report.bankName = std::move(outcome.bankName);
        report.readingNotes = std::move(readingNotes);
        // Advice is added only when writeQifFile left the outcome at written. A write failure sets
        // cannotWriteDestination, so it gets none.
        if (report.outcome == Outcome::written) report.advice = programAdvice(options.program, false, false);
    }
    // This is reached on every branch after a successful read, refusals included.
    report.replacedCharacters = std::move(replacedCharacters);
    return report;
}

}  // namespace relvo
