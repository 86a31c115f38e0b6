/*
 * Moves a guessed layout between two shapes: a string key per role, and a role per column that the
 * user edits. columnRoles reads the per-column list off the layout, assignRoles writes an edited
 * list back, and missingRole checks what the layout still lacks before it can be read. singleRole
 * gives each single-column role its field in the layout, so loops over kSingleRoles serve all
 * three. choosableRoles and roleName feed the list the user picks from.
 */
#include "read/guess/ColumnRoles.h"

#include <algorithm>

#include "text/Windows1252.h"

namespace relvo {
namespace {

// The role field of the layout that holds a single column's key, for the roles that have one.
template <typename Layout>
auto* singleRole(Layout& layout, ColumnRole role) {
    using Key = decltype(&layout.date);
    // The pointer is const when the layout is, so columnRoles and missingRole can read through it
    // while assignRoles writes.
    switch (role) {
        case ColumnRole::date:
            return &layout.date;
        case ColumnRole::valueDate:
            return &layout.valueDate;
        case ColumnRole::operationDate:
            return &layout.operationDate;
        case ColumnRole::payee:
            return &layout.payee;
        case ColumnRole::amount:
            return &layout.amount;
        case ColumnRole::debit:
            return &layout.debit;
        case ColumnRole::credit:
            return &layout.credit;
        case ColumnRole::fee:
            return &layout.fee;
        case ColumnRole::balance:
            return &layout.balance;
        case ColumnRole::reference:
            return &layout.reference;
        case ColumnRole::account:
            return &layout.account;
        case ColumnRole::currency:
            return &layout.currency;
        case ColumnRole::status:
            return &layout.status;
        // Label keys live in `labels` and ignored has none, so these give null; only assignRoles
        // reaches this case, and it checks for null.
        case ColumnRole::ignored:
        case ColumnRole::label:
            return Key{};
    }
    // Reached only for a value outside the enumerators.
    return Key{};
}

// Every role with a field of its own: all but ignored and label, with status included.
constexpr ColumnRole kSingleRoles[] = {
    ColumnRole::date,    ColumnRole::valueDate, ColumnRole::operationDate, ColumnRole::payee,   ColumnRole::amount,
    ColumnRole::debit,   ColumnRole::credit,    ColumnRole::fee,           ColumnRole::balance, ColumnRole::reference,
    ColumnRole::account, ColumnRole::currency,  ColumnRole::status,
};

}  // namespace

const std::vector<ColumnRole>& choosableRoles() {
    // Built once on first call, so the returned reference stays good. Status is not among them,
    // though columnRoles may report it.
    static const std::vector<ColumnRole> roles = {
        ColumnRole::date,     ColumnRole::valueDate, ColumnRole::operationDate, ColumnRole::label,
        ColumnRole::payee,    ColumnRole::amount,    ColumnRole::debit,         ColumnRole::credit,
        ColumnRole::balance,  ColumnRole::reference, ColumnRole::account,       ColumnRole::fee,
        ColumnRole::currency, ColumnRole::ignored,
    };
    return roles;
}

std::string_view roleName(ColumnRole role) {
    switch (role) {
        case ColumnRole::ignored:
            return "Ignorée";
        case ColumnRole::date:
            return "Date";
        case ColumnRole::valueDate:
            return "Date de valeur";
        case ColumnRole::operationDate:
            return "Date d'opération";
        case ColumnRole::label:
            return "Libellé";
        case ColumnRole::payee:
            return "Bénéficiaire";
        case ColumnRole::amount:
            return "Montant";
        case ColumnRole::debit:
            return "Débit";
        case ColumnRole::credit:
            return "Crédit";
        case ColumnRole::fee:
            return "Frais";
        case ColumnRole::balance:
            return "Solde";
        case ColumnRole::reference:
            return "Référence";
        case ColumnRole::account:
            return "Compte";
        case ColumnRole::currency:
            return "Devise";
        case ColumnRole::status:
            return "Statut";
    }
    // An empty name for a value outside the enumerators.
    return {};
}

// Every column starts ignored. Labels are marked first, then the single roles in kSingleRoles
// order, so a later role overwrites an earlier one on a shared column. Example: columns
// {"date","libelle","montant"}, labels {"libelle"}, date "date", amount "montant" gives {date,
// label, amount}.
std::vector<ColumnRole> columnRoles(const GuessedLayout& layout) {
    std::vector<ColumnRole> found(layout.columns.size(), ColumnRole::ignored);
    // An empty key, or one no column holds, maps to the column count and is skipped; a key named
    // twice maps to its first column.
    const auto firstColumn = [&layout](const std::string& key) {
        return key.empty() ? layout.columns.size()
                           : static_cast<std::size_t>(std::find(layout.columns.begin(), layout.columns.end(), key) -
                                                      layout.columns.begin());
    };
    for (const std::string& label : layout.labels) {
        if (const std::size_t column = firstColumn(label); column < found.size()) found[column] = ColumnRole::label;
    }
    for (const ColumnRole role : kSingleRoles) {
        if (const std::size_t column = firstColumn(*singleRole(layout, role)); column < found.size()) {
            found[column] = role;
        }
    }
    return found;
}

void assignRoles(GuessedLayout& layout, const std::vector<ColumnRole>& roles) {
    // Kept so a change of status column can be seen once every role has been cleared and given
    // again.
    const std::string status = layout.status;
    for (const ColumnRole role : kSingleRoles) singleRole(layout, role)->clear();
    layout.labels.clear();
    // Bounded by both lengths: extra roles are dropped, and columns past the list's end keep no
    // role.
    for (std::size_t column = 0; column < roles.size() && column < layout.columns.size(); ++column) {
        const std::string& key = layout.columns[column];
        if (key.empty()) continue;  // a column the header does not name cannot be found
        if (roles[column] == ColumnRole::label) {
            layout.labels.push_back(key);
        } else if (std::string* role = singleRole(layout, roles[column]); role && role->empty()) {
            *role = key;
        }
    }
    // The statuses found booked belong to the column they were read in.
    if (layout.status != status) layout.bookedStatuses.clear();
}

// Checks run in this order, and the first lack found is the one returned.
std::string missingRole(const GuessedLayout& layout) {
    if (layout.date.empty()) return "Choisissez la colonne de la date des opérations.";
    // A date alone is not enough: it needs an amount, or both a debit and a credit.
    if (layout.amount.empty() && (layout.debit.empty() || layout.credit.empty())) {
        return "Choisissez la colonne du montant, ou celles du débit et du crédit.";
    }
    // An amount beside even one of debit or credit is refused.
    if (!layout.amount.empty() && !(layout.debit.empty() && layout.credit.empty())) {
        return "Choisissez soit une colonne de montant, soit celles du débit et du crédit, pas les deux.";
    }
    if (layout.labels.empty()) return "Choisissez au moins une colonne de libellé.";
    // The reader finds a column by its name in the header: one without, or one named twice, cannot be told.
    std::vector<std::string> keys = layout.labels;
    for (const ColumnRole role : kSingleRoles) {
        if (!singleRole(layout, role)->empty()) keys.push_back(*singleRole(layout, role));
    }
    for (const std::string& key : keys) {
        // Example: columns {"date","montant","montant"} with amount "montant" counts 2 and is
        // refused. Keys are held in Windows-1252, so they are converted for the UTF-8 message.
        if (std::count(layout.columns.begin(), layout.columns.end(), key) > 1) {
            return "Deux colonnes s'appellent « " + windows1252ToUtf8(key) +
                   " » dans l'en-tête : le rôle de l'une ne peut pas se distinguer de l'autre.";
        }
    }
    // Empty: nothing is missing.
    return {};
}

}  // namespace relvo
