#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tsv/OperationFields.h"
#include "tsv/OutputChoices.h"
#include "tsv/TsvStatement.h"

namespace relvo {

// The choices of one QIF conversion, as the Convert dialog or the command line give them.
struct QifConversionOptions {
    bool convertAll = true;
    int requestedCount = 0;  // how many of the first operations to convert; without convertAll only
    int availableCount = 0;  // the operation count the user was shown; without convertAll only
    DecimalSeparator decimalSeparator = DecimalSeparator::point;
    CommentField commentField = CommentField::notes;
    bool invertAmounts = false;
    bool takeChequeNumber = true;
    bool launchAfterConversion = false;  // read by the window's command only
    bool utf8File = false;               // the file in UTF-8 without BOM (qifFileBytes), for GnuCash and Skrooge
};

struct QifConversionOutcome {
    enum class Kind {
        Converted,
        CountTooLarge,     // the requested count is not below the count shown
        NotATsvStatement,  // no operation line at all (noOperationLine), or the first operations yield no record
        CannotOpenSource,  // the statement file cannot be read (any more)
    };
    Kind kind = Kind::Converted;
    std::string qifText;     // with Converted: header, records and a final CR LF
    int convertedCount = 0;  // with Converted: the number of records written
    // With Converted: the selected operation lines that yield no record, empty lines excepted.
    std::vector<SkippedLine> skippedLines;
    // With NotATsvStatement: no line of the file passes isDateLine.
    bool noOperationLine = false;
    // By buildQifText: the statement's characters that Windows-1252 lacks, read as "?".
    std::vector<ReplacedCharacter> replacedCharacters;
};

// Reads the TSV statement at `sourcePath` and converts it. The count is checked before the file
// is read, so a count too large is refused even when the file has gone.
QifConversionOutcome buildQifText(const std::filesystem::path& sourcePath, const QifConversionOptions& options);

// The same conversion of a statement already read.
QifConversionOutcome buildQifTextFromStatement(const TsvStatement& statement, const QifConversionOptions& options);

// The bytes of the QIF file for a converted text: the text followed by one more CR LF.
std::string qifFileBytes(std::string_view qifText);

// The same bytes in the encoding the options ask for: Windows-1252, or UTF-8 without BOM.
std::string qifFileBytes(std::string_view qifText, const QifConversionOptions& options);

// The text of a record's "T" line for an amount field: two decimals, no leading zero, the sign
// turned over with `invert`. A field that is not a number (which yields no record) is given back unchanged.
std::string qifAmountText(std::string_view amount, DecimalSeparator separator, bool invert);

}  // namespace relvo
