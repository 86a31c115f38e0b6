#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ofx/ConvertToOfx.h"
#include "text/UserMessage.h"

namespace relvo {

// The French messages of the OFX conversion, shared by the dialog and the command line.
using OfxConversionMessage = UserMessage;

// The message of an outcome; nothing for Converted. The paths are shown as the user gave them.
std::optional<OfxConversionMessage> ofxConversionMessage(const OfxConversionOutcome& outcome,
                                                         std::string_view sourcePath, std::string_view destinationPath);

// What the field must hold, the first line of the identity messages.
std::string bankIdentityFieldSentence(BankIdentityField field);

// The message of the first empty identity field, as the dialog also gives it when it opens.
OfxConversionMessage bankIdentityMessage(BankIdentityField refusedField);

// The accounts that cannot be written, one a line, each with why (UTF-8, CR LF between lines).
std::string accountsWithoutIdentityText(const std::vector<AccountIdentityChoice>& accounts, std::string_view bankCode);

// The accounts written, one a line, each with its operation count and its identity's source.
std::string writtenAccountsText(const std::vector<AccountIdentityChoice>& accounts);
inline constexpr std::string_view kWrittenAccountsTitle = "Comptes du relevé";

// The refusal of a closing balance that is not an amount, or one of an amount with that fault
// (readClosingBalance): the dialog stays open.
OfxConversionMessage closingBalanceUnreadableMessage(AmountFault fault = AmountFault::none);

}  // namespace relvo
