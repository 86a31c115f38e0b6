#pragma once

#include <optional>
#include <string>

#include "statement/CalendarDate.h"

namespace relvo {

// What an operation is, as its label says it in its bank's words.
enum class LabelKind { unknown, cardPayment, cashWithdrawal, directDebit, transfer, cheque, fee, interest };

// What a label tells besides itself: who was paid or paid, the day the card was used, and what
// identifies the operation. A label its bank's rules do not read keeps itself as payee.
struct LabelDetails {
    std::string payee;  // empty when no reader filled it: the whole label stands for it
    std::optional<CalendarDate> cardDate;
    LabelKind kind = LabelKind::unknown;
    std::string card;       // the card's last digits
    std::string reference;  // the SEPA creditor or mandate reference, the bank's transfer or cheque number
    std::string reason;     // a transfer's reason ("SALAIRE MARS")

    bool operator==(const LabelDetails&) const = default;
};

}  // namespace relvo
