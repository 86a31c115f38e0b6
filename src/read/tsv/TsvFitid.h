#pragma once

#include <string>
#include <string_view>

#include "statement/CalendarDate.h"
#include "statement/DecimalAmount.h"

namespace relvo {

// The bytes an operation of the bank's export makes its FITID from: its date, label and amount
// written back as the bank writes them, TAB between them. A line of the bank's own export gives
// its own bytes, so its FITIDs stay the ones users hold; the same operation saved again by a
// spreadsheet (amount "-61,2", "-61.20", " -0061,20", quotes around a field) gives the same bytes.
// The bank writes the date DD/MM/YYYY; the label as it is, in double quotes when it runs over two
// lines; the amount with "-" for a debit, its integer digits without grouping, "," and two decimals
// (more only when they are not zeros).
std::string tsvFitidSource(const CalendarDate& date, std::string_view labelField, const DecimalAmount& amount);

}  // namespace relvo
