#pragma once

#include <string>
#include <string_view>

#include "tsv/Amount.h"
#include "tsv/OutputChoices.h"

namespace relvo {

// The pieces of one operation line as the OFX writer takes them. Labels come cleaned (cleanField).

// YYYYMMDD from a date field that begins with a DD/MM/YYYY date (isDateLine).
std::string ofxDate(std::string_view dateField);

// TRNAMT: two decimals, a point, no leading zero; with `invert` the sign turned over.
std::string ofxAmountText(const DecimalAmount& amount, bool invert);

// TRNTYPE of a non-zero amount by its sign as written (after any inversion) and the label.
std::string_view ofxTransactionType(bool negativeAsWritten, std::string_view cleanLabel);

// The label as SGML text: "&", "<" and ">" as "&amp;", "&lt;" and "&gt;", and every byte an
// importer cannot decode as "?", added at the end of `text`.
void appendOfxLabel(std::string& text, std::string_view cleanLabel);

// One <STMTTRN> record added at the end of `records`, the label in MEMO (notes) or NAME (name). A
// CHECK record with a cheque number carries CHECKNUM, the others do not.
void appendOfxTransactionRecord(std::string& records, std::string_view type, std::string_view postedDate,
                                std::string_view amountText, std::string_view fitid, std::string_view chequeNumber,
                                std::string_view cleanLabel, CommentField labelElement);

}  // namespace relvo
