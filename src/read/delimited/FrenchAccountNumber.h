#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "statement/Statement.h"

namespace relvo {

// The RIB key of a bank code, branch code and account number (letters of the account number
// counted as French banks count them): two digits, "01" to "97".
std::optional<std::string> ribKey(std::string_view bankCode, std::string_view branchCode,
                                  std::string_view accountNumber);

// The identity a French RIB ("30004 01234 00012345678 90", spaces optional) or IBAN ("FR76 3000
// 4012 3400 0123 4567 890", spaces optional) gives; nothing when its RIB key or IBAN check digits
// are wrong, or when it is neither.
std::optional<AccountIdentity> readFrenchAccountNumber(std::string_view text);

// What an account number a file writes is: a RIB or an IBAN whose check holds (with its identity
// when it is French; a foreign IBAN has none), one whose RIB key or IBAN check digits (ISO 13616,
// modulo 97) are wrong, or neither (a plain number, a masked one, a name).
struct AccountNumberReading {
    enum class Kind { neither, checked, wrongCheck };
    Kind kind = Kind::neither;
    std::optional<AccountIdentity> identity;
};
AccountNumberReading readAccountNumber(std::string_view text);

// The identity of an account whose bank, branch and number a file gives without the key: the key computed.
std::optional<AccountIdentity> identityWithKey(std::string_view bankCode, std::string_view branchCode,
                                               std::string_view accountNumber);

}  // namespace relvo
