/*
 * Writes a guessed layout back out in two ways: as format-file TOML text, and as a French one-line
 * summary of which column gave which role. Roles are held as column keys, so titleOf maps each one
 * back to its header title in UTF-8, and the file names columns as the header writes them.
 */
#include "read/guess/GuessFormatFile.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "read/formats/FormatFile.h"
#include "read/guess/ColumnRoles.h"
#include "text/Windows1252.h"

namespace relvo {
namespace {

// The header's text of the column whose key is `key`, in UTF-8, as the file names it.
std::string titleOf(const GuessedLayout& layout, const std::string& key) {
    const auto column = std::find(layout.columns.begin(), layout.columns.end(), key);
    // A key no column holds is written as the key itself.
    if (column == layout.columns.end()) return windows1252ToUtf8(key);
    // `titles` runs parallel to `columns`, so the key's index finds its title.
    return windows1252ToUtf8(layout.titles[static_cast<std::size_t>(column - layout.columns.begin())]);
}

}  // namespace

std::string guessedFormatFile(const GuessedLayout& layout, std::string_view name) {
    toml::table file;
    file.insert("name", std::string(name));
    file.insert("separator", std::string(1, layout.separator));
    // The heading lines a guess does not read; the header is then looked for as the layout names it.
    file.insert("heading", "skipped");
    // Trailing columns the header leaves unnamed are dropped; inner ones stay so positions hold.
    // Example: keys {"date","montant",""} write two columns.
    std::size_t columnCount = layout.columns.size();
    while (columnCount > 0 && layout.columns[columnCount - 1].empty()) --columnCount;
    toml::array columns;
    for (std::size_t column = 0; column < columnCount; ++column) {
        columns.push_back(windows1252ToUtf8(layout.titles[column]));
    }
    file.insert("columns", std::move(columns));
    file.insert("dateShape", std::string(dateShapeName(layout.dateForm)));
    file.insert("decimalMark", std::string(1, layout.decimalMark));
    // Zero means the balance uses the amounts' mark, so the key is written only when the two
    // differ.
    if (layout.balanceDecimalMark != 0) file.insert("balanceDecimalMark", std::string(1, layout.balanceDecimalMark));
    if (layout.runningBalance) file.insert("runningBalance", true);
    if (!layout.bookedStatuses.empty()) {
        toml::array statuses;
        for (const std::string& status : layout.bookedStatuses) statuses.push_back(windows1252ToUtf8(status));
        file.insert("bookedStatuses", std::move(statuses));
    }
    toml::table roles;
    // An empty key means the role went to no column, so it is left out of the file.
    const auto role = [&](std::string_view key, const std::string& column) {
        if (!column.empty()) roles.insert(key, titleOf(layout, column));
    };
    role("date", layout.date);
    role("valueDate", layout.valueDate);
    role("operationDate", layout.operationDate);
    toml::array labels;
    for (const std::string& label : layout.labels) labels.push_back(titleOf(layout, label));
    // Written even when empty, unlike the single roles.
    roles.insert("labels", std::move(labels));
    role("payee", layout.payee);
    role("amount", layout.amount);
    role("debit", layout.debit);
    role("credit", layout.credit);
    role("fee", layout.fee);
    role("balance", layout.balance);
    role("reference", layout.reference);
    role("account", layout.account);
    role("currency", layout.currency);
    role("status", layout.status);
    file.insert("roles", std::move(roles));
    std::ostringstream text;
    // toml++ streams the table as TOML text; the newline ends the file.
    text << file << '\n';
    return text.str();
}

// Columns with no role are skipped; the rest are joined by ", " in file order, e.g. « Date » :
// date, « Montant » : montant.
std::string guessedRolesText(const GuessedLayout& layout) {
    const std::vector<ColumnRole> roles = columnRoles(layout);
    std::string text;
    for (std::size_t column = 0; column < roles.size(); ++column) {
        if (roles[column] == ColumnRole::ignored) continue;
        if (!text.empty()) text += ", ";
        text += "« " + windows1252ToUtf8(layout.titles[column]) + " » : ";
        std::string name(roleName(roles[column]));
        // "Date de valeur" reads "date de valeur" inside a sentence.
        if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        text += name;
    }
    return text;
}

}  // namespace relvo
