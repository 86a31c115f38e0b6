#pragma once

#include <string>
#include <string_view>

#include "tsv/Amount.h"

namespace relvo {

// The pieces of one operation line as the OFX writer takes them.

// A field with every LF made the two characters "&C" and every double quote removed.
std::string cleanOfxField(std::string_view field);
// The same without a copy when there is nothing to take out: the field itself, or else the
// cleaned text written into `buffer`, whose room is kept from one operation line to the next.
std::string_view cleanOfxFieldView(std::string_view field, std::string& buffer);

// YYYYMMDD from a DD/MM/YYYY date field by character positions: from the 7th on (at most ten
// characters), then the 4th and 5th, then the 1st and 2nd; a short field gives what it has.
std::string ofxDate(std::string_view dateField);

// The label up to its first "&C" (its first line in the file).
std::string_view ofxLabelLine(std::string_view cleanLabel);

// The cheque number of a label beginning with "CHEQUE N°": its characters 11 to 18; empty otherwise.
std::string_view ofxChequeNumber(std::string_view cleanLabel);

// TRNAMT: two decimals, a point, no leading zero; with `invert` the sign turned over.
std::string ofxAmountText(const DecimalAmount& amount, bool invert);

// TRNTYPE chosen by the amount's sign as read (before any inversion) and the label line; empty for
// a zero amount, which gives no record.
std::string_view ofxTransactionType(const DecimalAmount& amount, std::string_view labelLine);

// One <STMTTRN> record added at the end of `records`, its label in NAME (the whole list is moved
// to MEMO afterwards when asked). A CHECK record carries CHECKNUM, the others do not.
void appendOfxTransactionRecord(std::string& records, std::string_view type, std::string_view postedDate,
                                std::string_view amountText, std::string_view fitid, std::string_view chequeNumber,
                                std::string_view labelLine);

}  // namespace relvo
