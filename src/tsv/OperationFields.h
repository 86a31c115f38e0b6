#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tsv/Amount.h"

namespace relvo {

// Why an operation line yields no record in a conversion (an empty line is never reported).
enum class SkipReason {
    tooFewFields,   // fewer than three TAB-separated fields
    noDate,         // the date field does not begin with a real DD/MM/YYYY date
    noAmountValue,  // the amount field is empty or is not a number
    zeroAmount,     // OFX only: a transaction of zero is not written
};

// An operation line left out, with its line number in the file (from 1).
struct SkippedLine {
    int lineNumber = 0;
    SkipReason reason = SkipReason::tooFewFields;
    bool operator==(const SkippedLine&) const = default;
};

// The warning that lists the lines left out, one line each ("ligne 12 : ..."), in UTF-8 with CR LF
// between lines; empty when none was left out.
std::string skippedLinesText(const std::vector<SkippedLine>& skippedLines);

// A field as the conversions read it: double quotes removed and each LF (a quoted field over two
// lines) made one space. The field itself when it holds neither, else the text written in `buffer`.
std::string_view cleanField(std::string_view field, std::string& buffer);

// The clean date field when it begins with a real DD/MM/YYYY date (isDateLine); empty otherwise.
std::string_view readDate(std::string_view dateField, std::string& buffer);

// The value of the clean amount field (parseAmount) read into `amount`; false when it has none.
bool readAmount(std::string_view amountField, std::string& buffer, DecimalAmount& amount);

// Bytes an importer cannot decode: the five that Windows-1252 leaves undefined and the control
// characters (TAB excepted). The conversions write "?" in their place.
constexpr bool isUndecodableByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return (value < 0x20 && value != '\t') || value == 0x7F || value == 0x81 || value == 0x8D || value == 0x8F ||
           value == 0x90 || value == 0x9D;
}

// A label field as cleanField makes it, with every undecodable byte made "?", added at the end of `text`.
void appendCleanLabel(std::string& text, std::string_view label);

// The cheque number of a clean label beginning with "CHEQUE N°": the digits after it and any
// spaces; empty for any other label.
std::string_view chequeNumberOf(std::string_view cleanLabel);

}  // namespace relvo
