#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "read/guess/LayoutGuess.h"

namespace relvo {

// What a column of a described layout gives, as the user chooses it column by column.
enum class ColumnRole {
    ignored,
    date,
    valueDate,
    operationDate,
    label,
    payee,
    amount,
    debit,
    credit,
    fee,
    balance,
    reference,
    account,
    currency,
    status,  // kept from a guess, with the statuses it found booked; not chosen by hand
};

// The roles a user may give a column, in the order a list shows them.
const std::vector<ColumnRole>& choosableRoles();

// The role's name, as the list shows it (UTF-8).
std::string_view roleName(ColumnRole role);

// Each column's role, in file order.
std::vector<ColumnRole> columnRoles(const GuessedLayout& layout);

// Gives the columns these roles (one per column, in file order): a role given to several columns
// takes the first, but a label, which joins them all; a column the header leaves unnamed gets none.
void assignRoles(GuessedLayout& layout, const std::vector<ColumnRole>& roles);

// What the layout lacks to be read, in French (UTF-8), or nothing: a date, an amount (or a debit and
// a credit, not both), a label, and a name the header gives no other column for each one with a role.
std::string missingRole(const GuessedLayout& layout);

}  // namespace relvo
