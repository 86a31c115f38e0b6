#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "statement/AccountingPrograms.h"
#include "statement/OutputChoices.h"
#include "statement/Statement.h"

namespace relvo {

// TRNTYPE of a non-zero amount by its sign as written (after any inversion) and its kind.
std::string_view ofxTransactionType(bool negativeAsWritten, OperationKind kind);

// TRNTYPE by the kind of operation its label names; CREDIT or DEBIT, by the sign, for a label of
// no known kind.
std::string_view ofxTransactionType(bool negativeAsWritten, LabelKind kind);

// The label as SGML text: "&", "<" and ">" as "&amp;", "&lt;" and "&gt;", added at the end of `text`.
void appendOfxLabel(std::string& text, std::string_view label);

// The pieces of one <STMTTRN> record.
struct OfxTransactionRecord {
    std::string_view type;
    CalendarDate postedDate;
    OtherDate userDate;           // DTUSER: the day the operation was made (a card used), when known
    OtherDate availableDate;      // DTAVAIL: the value date, when the file gives one
    std::string_view amountText;  // TRNAMT
    std::string_view fitid;
    std::string_view chequeNumber;  // written for a CHECK record only
    std::string_view label;
    // With a payee: NAME the payee (when not empty) and MEMO the whole label, whatever the label element.
    std::optional<std::string_view> payee = std::nullopt;
};

// The longest start of a NAME that importers keep whole: at most kOfxNameBytes once in UTF-8, cut
// on a character.
std::string_view ofxNameText(std::string_view name);

// One <STMTTRN> record added at the end of `records`, the label in MEMO (notes) or NAME (name); an
// empty label gives no NAME element, and a NAME too long to be kept whole (ofxNameText) is cut, the
// whole label then in MEMO too. A CHECK record with a cheque number carries CHECKNUM, the others do not.
void appendOfxTransactionRecord(std::string& records, const OfxTransactionRecord& record, CommentField labelElement);

}  // namespace relvo
