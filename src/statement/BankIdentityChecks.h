#pragma once

#include <optional>
#include <string>

#include "statement/AccountIdentity.h"

namespace relvo {

// The parts of the bank identity, in the order they are checked.
enum class BankIdentityField { bankCode, branchCode, accountNumber, ribKey };

enum class BankIdentityProblem {
    empty,
    notFiveDigits,       // the bank code only: it must be five digits "0" to "9"
    tooLong,             // more characters than the forms' box holds (BankIdentityLengths.h)
    unwritableCharacter  // a control character, "<", ">" or "&", which would break the OFX file
};

struct BankIdentityRefusal {
    BankIdentityField field;
    BankIdentityProblem problem;
};

// How many characters the part holds, as the forms' boxes do.
int bankIdentityFieldLength(BankIdentityField field);

// The checks of the preferences' Ok, applied to every identity before it reaches an OFX file,
// whether typed, read from the configuration file or given on the command line: the bank code is
// five digits, the other parts are not empty, none is longer than its box, and no part holds a character the file
// cannot carry. The first part that fails, in the order of BankIdentityField; nothing when all pass.
std::optional<BankIdentityRefusal> checkBankIdentity(const BankIdentity& identity);

// The preferences' message for a refusal: its text and its title (UTF-8).
struct BankIdentityCheckMessage {
    std::string text;
    std::string title;
};
BankIdentityCheckMessage bankIdentityCheckMessage(const BankIdentityRefusal& refusal);

}  // namespace relvo
