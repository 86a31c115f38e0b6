#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "statement/AccountIdentity.h"
#include "statement/Operations.h"
#include "statement/SkippedLines.h"
#include "text/StatementText.h"

namespace relvo {

// Bytes an importer cannot decode: the five that Windows-1252 leaves undefined and the control
// characters (TAB excepted: readers make a label's TAB a space). Readers put "?" in their place
// in labels.
constexpr bool isUndecodableByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return (value < 0x20 && value != '\t') || value == 0x7F || value == 0x81 || value == 0x8D || value == 0x8F ||
           value == 0x90 || value == 0x9D;
}

// Whether a reader reads each label with its bank's rules (LabelDetails), or leaves the details
// empty for a writer that does not use them.
enum class LabelReading { read, skip };
constexpr LabelReading labelReading(bool cleanLabels) { return cleanLabels ? LabelReading::read : LabelReading::skip; }

// The payee its label rules read, or the whole label.
inline std::string_view payeeOf(const Operation& operation) {
    return operation.details.payee.empty() ? std::string_view(operation.label)
                                           : std::string_view(operation.details.payee);
}

// A balance a file carries, with the day it is the balance of.
struct StatementBalance {
    DecimalAmount amount;
    CalendarDate date;
};

// One account of a statement file: most files hold one, some hold every account of the customer.
struct StatementAccount {
    std::string number;                              // as the file writes it; empty when it names none
    std::string label;                               // the account's name in the file, if any
    std::optional<AccountIdentity> identity;         // when the file gives a whole RIB or IBAN
    std::optional<StatementBalance> closingBalance;  // when the file carries one

    // What tells the account apart in the file: its number, else its name (N26 names its spaces).
    const std::string& writtenName() const { return number.empty() ? label : number; }
};

// Where what a file says of itself (a balance, a running balance, an operation count) disagrees
// with its operations.
struct BalanceMismatch {
    int lineNumber = 0;       // the first line where they disagree
    std::string description;  // what disagrees, in French (UTF-8)
};

// A statement as read from one file, whatever its bank's layout.
struct Statement {
    std::string formatName;                             // the layout that read it
    std::string bankName;                               // its bank, as users name it (UTF-8); empty for the TSV export
    Operations operations;                              // in file order
    SkippedLines skippedLines;                          // in file order
    std::vector<ReplacedCharacter> replacedCharacters;  // characters of the file read as "?"
    // The lines of the operation part of the file, empty ones and closing ones included: what the
    // user is shown as the operation count and what "the first N" counts. 0 for a file with none.
    int operationLineCount = 0;
    // The accounts the file names, in the order it names them; none for a file that names none,
    // whose operations belong to the account of the preferences.
    std::vector<StatementAccount> accounts;
    // The bank's code when one code serves every account of the bank (BoursoBank's); else empty.
    std::string bankCode;
    std::optional<BalanceMismatch> balanceMismatch;
    // What the reading chose or forgave that the user should know, in French (UTF-8): a user's
    // format taken over a built-in one, a header read despite a difference.
    std::vector<std::string> readingNotes;

    // For a text no layout reads: what was seen and what to do, in French (UTF-8).
    std::string refusal;
    // For a text a bank's layout read without finding one operation line: the layout and what it
    // looked for, in French (UTF-8), for the refusal of its conversion.
    std::string emptyReason;

    // False for a text no layout recognises, which holds nothing else.
    bool isRecognised() const { return !formatName.empty(); }
};

}  // namespace relvo
