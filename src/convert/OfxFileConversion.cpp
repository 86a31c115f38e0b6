/*
 * Converts a statement file to OFX and delivers the document to a file, to standard output or
 * nowhere. convertFileToOfxBytes reads the statement and passes a byte producer to a delivery
 * callback. convertFileToOfxFile's callback refuses a destination that is the source and otherwise
 * replaces the destination's content, and convertAndWrite chooses between that and a stream
 * writer. convertOfxFile maps the resulting OfxConversionOutcome onto a ConversionReport; the
 * counts, notes and advice are set only for a converted file.
 */
#include "convert/OfxFileConversion.h"

#include "convert/WriteDestination.h"
#include "ofx/OfxConversionMessages.h"
#include "read/StatementFormats.h"
#include "text/FileIoMessages.h"

namespace relvo {
namespace {

using Outcome = ConversionReport::Outcome;
using Kind = OfxConversionOutcome::Kind;

// Each listed kind maps to one report outcome; the final return covers a value outside the listed
// kinds.
Outcome outcomeOf(Kind kind) {
    switch (kind) {
        case Kind::Converted:
            return Outcome::written;
        case Kind::NoSourceOpened:
        case Kind::CannotOpenSource:
            return Outcome::cannotReadSource;
        case Kind::NoOperation:
        case Kind::BankIdentityIncomplete:
        case Kind::BankIdentityInvalid:
        case Kind::TooManyAccounts:
        case Kind::AccountIdentityMissing:
        case Kind::BalanceForSeveralAccounts:
            return Outcome::refused;
        case Kind::DestinationIsSource:
            return Outcome::destinationIsSource;
        case Kind::CannotWriteDestination:
            return Outcome::cannotWriteDestination;
    }
    return Outcome::refused;
}

// An outcome with only its kind set, every other field left at its default.
OfxConversionOutcome outcomeOfKind(Kind kind) {
    OfxConversionOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

// The conversion's outcome, written to standard output when the destination is "-".
OfxConversionOutcome convertAndWrite(const ConversionFiles& files, const OfxConversionOptions& options,
                                     const BankIdentity& identity, const LocalDateTime& now, bool sourceOpened) {
    // With keepsText false the document is handed on as it is made instead of being kept whole.
    const DocumentText text = files.keepsText ? DocumentText::kept : DocumentText::handedOn;
    // Not standard output: the document goes into the destination file, with the same-file check.
    if (!files.writesToStandardOutput()) {
        return convertFileToOfxFile(sourceOpened, files.source, files.destination, options, identity, now, text);
    }
    std::error_code reason;
    OfxConversionOutcome outcome =
        convertFileToOfxBytes(files.source, options, identity, now, text, [&](const ByteProducer& produce) {
            return produce([&](std::string_view bytes) { return writeToOutput(*files.standardOutput, bytes, reason); });
        });
    // When the delivery failed with no cause of its own, the stream's error becomes the cause, so
    // the report can give a system reason.
    if (outcome.kind == Kind::CannotWriteDestination && !outcome.writeFailure.cause)
        outcome.writeFailure.cause = reason;
    return outcome;
}

}  // namespace

OfxConversionOutcome convertFileToOfx(const std::filesystem::path& sourcePath, const OfxConversionOptions& options,
                                      const BankIdentity& identity, const LocalDateTime& now) {
    // The delivery accepts the document and writes it nowhere, so the result is the conversion
    // alone, with the document kept.
    return convertFileToOfxBytes(sourcePath, options, identity, now, DocumentText::kept,
                                 [](const ByteProducer&) { return true; });
}

OfxConversionOutcome convertFileToOfxBytes(const std::filesystem::path& sourcePath, const OfxConversionOptions& options,
                                           const BankIdentity& identity, const LocalDateTime& now,
                                           DocumentText documentText, const DocumentDelivery& deliver) {
    auto statement = readStatementFile(sourcePath, options.format, labelReading(options.cleanLabels));
    // An unreadable file gives CannotOpenSource with its error, and nothing is delivered.
    if (!statement) {
        OfxConversionOutcome outcome = outcomeOfKind(Kind::CannotOpenSource);
        outcome.readError = statement.error();
        return outcome;
    }
    return deliverStatementAsOfx(*statement, options, identity, now, documentText, deliver);
}

OfxConversionOutcome convertFileToOfxFile(bool sourceOpened, const std::filesystem::path& sourcePath,
                                          const std::filesystem::path& destinationPath,
                                          const OfxConversionOptions& options, const BankIdentity& identity,
                                          const LocalDateTime& now, DocumentText documentText) {
    // Without an opened source, nothing is read or written.
    if (!sourceOpened) return outcomeOfKind(Kind::NoSourceOpened);
    bool destinationIsSource = false;
    ReplaceFailure writeFailure;
    OfxConversionOutcome outcome =
        convertFileToOfxBytes(sourcePath, options, identity, now, documentText, [&](const ByteProducer& produce) {
            // Writing the OFX over the statement it comes from would lose the statement.
            destinationIsSource = isSameFile(sourcePath, destinationPath);
            return !destinationIsSource && replaceFileContent(destinationPath, produce, writeFailure);
        });
    if (destinationIsSource) return outcomeOfKind(Kind::DestinationIsSource);
    // The details of how far the replacement went are kept only for a failed write.
    if (outcome.kind == Kind::CannotWriteDestination) {
        outcome.writeFailure = std::move(writeFailure);
    }
    return outcome;
}

ConversionReport convertOfxFile(const ConversionFiles& files, const OfxConversionOptions& options,
                                const BankIdentity& identity, const LocalDateTime& now, bool sourceOpened) {
    OfxConversionOutcome outcome = convertAndWrite(files, options, identity, now, sourceOpened);
    ConversionReport report;
    report.outcome = outcomeOf(outcome.kind);
    report.destinationName = files.destinationName;
    report.problem = ofxConversionMessage(outcome, files.sourceName, files.destinationName);
    // The refused field is kept only for the two identity kinds, and it is what makes
    // refusesChoices true for them.
    if (outcome.kind == Kind::BankIdentityIncomplete || outcome.kind == Kind::BankIdentityInvalid) {
        report.refusedIdentityField = outcome.refusedField;
    }
    report.accountIdentitiesRefused = outcome.kind == Kind::AccountIdentityMissing;
    // The dialog stays open for the identities and the balance, which the user changes there.
    report.refusesChoices = report.refusedIdentityField || outcome.kind == Kind::DestinationIsSource ||
                            report.accountIdentitiesRefused || outcome.kind == Kind::BalanceForSeveralAccounts;
    report.accounts = outcome.accounts;
    report.bankCode = outcome.bankCode;
    report.writeFailure = outcome.writeFailure;
    // The system reason is the read error for an unreadable source, and the write failure's cause
    // otherwise.
    report.systemReason = outcome.kind == Kind::CannotOpenSource ? outcome.readError : outcome.writeFailure.cause;
    if (outcome.kind == Kind::CannotOpenSource) report.terminalDetail = systemReasonSuffix(outcome.readError);
    if (outcome.kind == Kind::CannotWriteDestination)
        report.terminalDetail = replaceFailureDetail(outcome.writeFailure);
    // The details of a written file are moved into the report only when the statement was
    // converted.
    if (outcome.kind == Kind::Converted) {
        report.recordCount = outcome.recordCount;
        report.skippedLines = std::move(outcome.skippedLines);
        report.replacedCharacters = std::move(outcome.replacedCharacters);
        report.resultText = std::move(outcome.ofxText);
        report.balanceMismatch = std::move(outcome.balanceMismatch);
        report.bankName = std::move(outcome.bankName);
        report.readingNotes = std::move(outcome.readingNotes);
        // toOfx is true: the advice is for a file written as OFX.
        report.advice = programAdvice(options.program, true, options.cleanLabels);
    }
    // Not recognised means no operation was found and the outcome carries a refusal text.
    report.notRecognised = outcome.kind == Kind::NoOperation && !outcome.refusal.empty();
    return report;
}

}  // namespace relvo
