#pragma once

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "tsv/Amount.h"
#include "tsv/OutputChoices.h"

namespace relvo {

// The pieces of one operation line as the OFX writer takes them. Labels come cleaned (cleanField).

// A date as OFX writes it, YYYYMMDD; dates compare in time order.
struct OfxDate {
    std::array<char, 8> digits{};

    std::string_view view() const { return {digits.data(), digits.size()}; }
    bool operator<(const OfxDate& other) const {
        return std::memcmp(digits.data(), other.digits.data(), digits.size()) < 0;
    }
};

// The OFX date of a date field that begins with a DD/MM/YYYY date (isDateLine).
OfxDate ofxDate(std::string_view dateField);

// TRNTYPE of a non-zero amount by its sign as written (after any inversion) and the label.
std::string_view ofxTransactionType(bool negativeAsWritten, std::string_view cleanLabel);

// The label as SGML text: "&", "<" and ">" as "&amp;", "&lt;" and "&gt;", and every byte an
// importer cannot decode as "?", added at the end of `text`.
void appendOfxLabel(std::string& text, std::string_view cleanLabel);

// The pieces of one <STMTTRN> record.
struct OfxTransactionRecord {
    std::string_view type;
    OfxDate postedDate;
    std::string_view amountText;  // TRNAMT
    std::string_view fitid;
    std::string_view chequeNumber;  // chequeNumberOf the label; written for a CHECK record only
    std::string_view cleanLabel;
};

// One <STMTTRN> record added at the end of `records`, the label in MEMO (notes) or NAME (name). A
// CHECK record with a cheque number carries CHECKNUM, the others do not.
void appendOfxTransactionRecord(std::string& records, const OfxTransactionRecord& record, CommentField labelElement);

}  // namespace relvo
