#pragma once

#include <string>

namespace relvo {

// An account's bank identity (RIB): the one a file names, or the one of the preferences. Each part
// is Windows-1252 text kept exactly as read or typed; empty means "not set".
struct AccountIdentity {
    std::string bankCode;
    std::string branchCode;
    std::string accountNumber;
    std::string ribKey;

    bool operator==(const AccountIdentity&) const = default;
};

// The name the preferences and the OFX conversion give it.
using BankIdentity = AccountIdentity;

}  // namespace relvo
