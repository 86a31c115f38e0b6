#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "read/StatementFormats.h"
#include "statement/AccountingPrograms.h"
#include "statement/OutputChoices.h"
#include "statement/Statement.h"

namespace relvo {

// The choices of one QIF conversion, as the Convert dialog or the command line give them.
struct QifConversionOptions {
    bool convertAll = true;
    int requestedCount = 0;  // how many of the first operations to convert; without convertAll only
    int availableCount = 0;  // the operation count the user was shown; without convertAll only
    // The command line shows no count: the statement's own operation line count stands for it.
    bool availableCountFromStatement = false;
    DecimalSeparator decimalSeparator = DecimalSeparator::point;
    CommentField commentField = CommentField::notes;
    bool invertAmounts = false;
    bool takeChequeNumber = true;
    bool launchAfterConversion = false;       // read by the window's command only
    bool cleanLabels = false;                 // P the payee the label's rules read, M the whole label
    bool utf8File = false;                    // the file in UTF-8 without BOM (qifFileBytes), for GnuCash and Skrooge
    const StatementFormat* format = nullptr;  // the layout to read the file with; by default the one that recognises it
    // The program the file is for: its row sets the encoding and the order of the dates.
    AccountingProgram program = AccountingProgram::other;
};

struct QifConversionOutcome {
    enum class Kind {
        Converted,
        CountTooLarge,     // the requested count is not below the count shown
        NoOperation,       // no operation line at all (noOperationLine), or the selected lines yield no record
        CannotOpenSource,  // the statement file cannot be read (any more)
    };
    Kind kind = Kind::Converted;
    std::string qifText;     // with Converted: header, records and a final CR LF
    int convertedCount = 0;  // with Converted: the number of records written
    // With Converted: the selected operation lines that yield no record, empty lines excepted.
    SkippedLines skippedLines;
    // With NoOperation: no layout recognises the file (it has no operation line).
    bool noOperationLine = false;
    // By buildQifText: the statement's characters that Windows-1252 lacks, read as "?".
    std::vector<ReplacedCharacter> replacedCharacters;
    // With Converted: where the file's balances or count disagree with its operations, and its bank's name.
    std::optional<BalanceMismatch> balanceMismatch;
    std::string bankName;
    // With NoOperation, for a file no layout reads: what was seen and what to do (UTF-8).
    std::string refusal;
    // With NoOperation, for a file a bank's layout read without any operation line: what it lacks.
    std::string emptyReason;
};

// Reads the statement at `sourcePath` (readStatementFile) and converts it. The count is checked before the file
// is read, so a count too large is refused even when the file has gone.
QifConversionOutcome buildQifText(const std::filesystem::path& sourcePath, const QifConversionOptions& options);

// The same conversion of a statement already read. The first N operations are the operations
// and lines left out among the statement's first N operation lines.
QifConversionOutcome buildQifTextFromStatement(const Statement& statement, const QifConversionOptions& options);

// The same, the statement's lines left out moved into the outcome rather than copied: for a caller
// done with the statement.
QifConversionOutcome buildQifTextFromStatement(Statement&& statement, const QifConversionOptions& options);

// What the QIF file has after the converted text: one more CR LF.
inline constexpr std::string_view kQifFileEnd = "\r\n";

// The bytes of the QIF file for a converted text: the text followed by kQifFileEnd.
std::string qifFileBytes(std::string_view qifText);

// Whether the options ask for the file in UTF-8: the user's choice, or the program's.
bool writesUtf8(const QifConversionOptions& options);

// The same bytes in the encoding the options ask for: Windows-1252, or UTF-8 without BOM.
std::string qifFileBytes(std::string_view qifText, const QifConversionOptions& options);

}  // namespace relvo
