#pragma once

#include <optional>
#include <string>
#include <vector>

#include "statement/CalendarDate.h"
#include "statement/DecimalAmount.h"
#include "text/StatementText.h"

namespace relvo {

// Bytes an importer cannot decode: the five that Windows-1252 leaves undefined and the control
// characters (TAB excepted). Readers put "?" in their place in labels.
constexpr bool isUndecodableByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return (value < 0x20 && value != '\t') || value == 0x7F || value == 0x81 || value == 0x8D || value == 0x8F ||
           value == 0x90 || value == 0x9D;
}

// What an operation is, as its bank's wording of the label tells it. Writers that have a field for
// it (OFX TRNTYPE) use it; a credit is always a deposit, whatever its label.
enum class OperationKind { other, cardWithdrawal, cardPayment, cheque };

// One operation of a statement, as every reader gives it and every writer takes it.
struct Operation {
    CalendarDate date;
    DecimalAmount amount;
    // The whole label: a label over several lines joined by spaces, every byte an importer cannot
    // decode (isUndecodableByte) made "?".
    std::string label;
    std::string bankReference;  // the bank's own identifier of the operation, when its file has one
    OperationKind kind = OperationKind::other;
    std::string chequeNumber;  // empty when the label names none
    // The bytes the FITID is made from: for the same operation, the same bytes in every export.
    std::string fitidSource;
    int lineNumber = 0;     // the file line it starts on, from 1
    int operationLine = 0;  // its place among the statement's operation lines, from 0 ("the first N")

    bool operator==(const Operation&) const = default;
};

// Why an operation line yields no record (an empty line is never reported).
enum class SkipReason {
    tooFewFields,   // fewer fields than the layout's date, label and amount
    noDate,         // the date field does not begin with a real date
    noAmountValue,  // the amount field is empty or is not a number
    zeroAmount,     // OFX only: a transaction of zero at two decimals is not written
};

// An operation line left out, with its line number in the file (from 1).
struct SkippedLine {
    int lineNumber = 0;
    SkipReason reason = SkipReason::tooFewFields;
    int operationLine = 0;  // as in Operation

    // The line number names the line: its place among the operation lines follows from it.
    bool operator==(const SkippedLine& other) const { return lineNumber == other.lineNumber && reason == other.reason; }
};

// The account a file names, when it names one.
struct AccountIdentity {
    std::string bankCode, branchCode, accountNumber, ribKey;
};

// A balance a file carries, with the day it is the balance of.
struct StatementBalance {
    DecimalAmount amount;
    CalendarDate date;
};

// A statement as read from one file, whatever its bank's layout.
struct Statement {
    std::string formatName;                             // the layout that read it
    std::vector<Operation> operations;                  // in file order
    std::vector<SkippedLine> skippedLines;              // in file order
    std::vector<ReplacedCharacter> replacedCharacters;  // characters of the file read as "?"
    // The lines of the operation part of the file, empty ones and closing ones included: what the
    // user is shown as the operation count and what "the first N" counts. 0 for a file with none.
    int operationLineCount = 0;
    std::optional<AccountIdentity> account;
    std::optional<StatementBalance> closingBalance;

    // False for a text no layout recognises, which holds nothing else.
    bool isRecognised() const { return !formatName.empty(); }
};

}  // namespace relvo
