#pragma once

#include <string_view>

#include "statement/Statement.h"

namespace relvo {

// The bank's export: a heading block, then one operation a line from the first line that starts
// with a DD/MM/YYYY date (isDateLine): date, label and amount separated by TABs, further fields
// ignored, a quoted label possibly over two lines (TsvLineReader) and holding TABs, closing lines
// after them.

inline constexpr std::string_view kTsvFormatName = "TSV";

// True when a line of the text starts with a date, the operations beginning there, and TABs
// separate fields from there on.
bool recognisesTsvStatement(std::string_view text);

// Every line from the first one starting with a date is an operation line: one with a date, a
// label and an amount that are read gives an operation (a zero amount included); any other one
// that is not empty is a line left out, with its reason, and so is each of the two file lines of
// one that holds a label over two lines. A last line "Solde..." with an amount (empty lines may follow
// it) is the balance after the latest operation, not a line left out.
Statement readTsvStatement(std::string_view text, LabelReading labels = LabelReading::read);

}  // namespace relvo
