#pragma once

#include <string>
#include <string_view>

#include "statement/Statement.h"

namespace relvo {

// The fields of the bank's export: DD/MM/YYYY date, label, amount, TAB between them.

// True when the text starts with DD/MM/YYYY: digits and slashes, a real date or not.
bool startsWithDateShape(std::string_view text);

// True when the text's first ten characters are a real calendar date written DD/MM/YYYY.
bool isDateLine(std::string_view text);

// Where the double quote that closes the one at `open` stands in `text`, or npos when none does.
// Two quotes in a row stand for one quote of the field, as a spreadsheet writes it, and close nothing.
std::size_t closingQuote(std::string_view text, std::size_t open);

// The date at the start of a text that passes isDateLine.
CalendarDate dateAtStart(std::string_view text);

// A field with its double quotes removed and each LF (a quoted field over two lines) made one space.
std::string cleanField(std::string_view field);
// The same into `clean`, whose room is used again from one field to the next.
void assignCleanField(std::string& clean, std::string_view field);

// Makes every TAB of a clean label (one inside its quotes) a space, and every byte an importer
// cannot decode a "?".
void makeDecodable(std::string& label);

// The cheque number of a label beginning with "CHEQUE N°": the digits after it and any spaces;
// empty for any other label.
std::string_view chequeNumberOf(std::string_view label);

// What the bank's wording at the start of a label says the operation is.
OperationKind operationKindOf(std::string_view label);

}  // namespace relvo
