#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "statement/CalendarDate.h"
#include "statement/DecimalAmount.h"
#include "statement/LabelDetails.h"

namespace relvo {

// What an operation is, as its bank's wording of the label tells it. Writers that have a field for
// it (OFX TRNTYPE) use it; a credit is always a deposit, whatever its label.
enum class OperationKind : unsigned char { other, cardWithdrawal, cardPayment, cheque };

// A date the bank gives besides the booking date.
using OtherDate = std::optional<CalendarDate>;

// One operation of a statement, as every reader gives it and every writer takes it.
struct Operation {
    CalendarDate date;
    DecimalAmount amount;
    // The whole label: a label over several lines joined by spaces, each TAB made a space, every
    // byte an importer cannot decode (isUndecodableByte) made "?".
    std::string label;
    std::string bankReference;  // the bank's own identifier of the operation, when its file has one
    OperationKind kind = OperationKind::other;
    std::string chequeNumber;  // empty when the label names none
    // A file gives at most one of these: the value date (OFX DTAVAIL), or the day the operation
    // was made, a card used or a transfer ordered (OFX DTUSER).
    OtherDate valueDate;
    OtherDate operationDate;
    LabelDetails details;  // what its bank's label rules read in the label
    int account = 0;       // its index in Statement::accounts (0 for a file that names none)
    // The hash (fnv1a64) of the bytes the FITID is made from: for the same operation, the same
    // bytes in every export.
    std::uint64_t fitidHash = 0;
    int lineNumber = 0;     // the file line it starts on, from 1
    int operationLine = 0;  // its place among the statement's operation lines, from 0 ("the first N")
    int lineCount = 1;      // the file lines it takes: 2 for a label the bank writes over two lines

    bool operator==(const Operation&) const = default;
};

}  // namespace relvo
