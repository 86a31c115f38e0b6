#include "read/delimited/ColumnReader.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "read/delimited/RowsWithoutAccount.h"
#include "statement/Fnv1a64.h"
#include "text/Characters.h"
#include "text/Windows1252.h"

namespace relvo {
namespace {

// A header line stands among the first records, after the bank's heading.
constexpr std::size_t kHeaderSearch = 40;

// The statuses (as keys) of rows the bank declined, and of rows it made then cancelled or reverted.
constexpr std::string_view kDeclined[] = {"declined", "refuse", "refusee", "rejected", "rejete", "rejetee"};
constexpr std::string_view kCancelled[] = {"reverted", "reversed", "canceled", "cancelled", "annule", "annulee"};

// A field that only says it is empty: a dash, "N/A".
bool isEmptinessMark(std::string_view part) {
    return part == "-" || part == "\x96" || part == "\x97" || columnKey(part) == "n/a";
}

// The record's keys, without the empty ones a trailing separator leaves. A column's name is short:
// the start of a long field (a label of megabytes) is key enough.
std::vector<std::string> recordKeys(const DelimitedRecord& record) {
    constexpr std::size_t kLongestKeyRead = 200;
    std::vector<std::string> keys;
    for (const std::string& field : record.fields) {
        keys.push_back(columnKey(std::string_view(field).substr(0, kLongestKeyRead)));
    }
    while (!keys.empty() && keys.back().empty()) keys.pop_back();
    return keys;
}

bool isHeader(const ColumnLayout& layout, const std::vector<std::string>& keys) {
    if (!layout.columnsByName)
        return std::equal(keys.begin(), keys.end(), layout.columns.begin(), layout.columns.end());
    return std::all_of(layout.columns.begin(), layout.columns.end(), [&](std::string_view column) {
        return std::find(keys.begin(), keys.end(), column) != keys.end();
    });
}

// A header key that is the layout's column with letters lost to a bad re-save: each "?" (or U+FFFD,
// which the text holds as "?") stands for one letter.
bool isSpoiltName(std::string_view key, std::string_view column) {
    if (key.size() != column.size() || key.find('?') == std::string_view::npos) return false;
    for (std::size_t index = 0; index < key.size(); ++index) {
        if (key[index] != column[index] && key[index] != '?') return false;
    }
    return true;
}

std::vector<std::string_view> roleColumns(const ColumnLayout& layout) {
    std::vector<std::string_view> roles = {layout.date,    layout.valueDate,    layout.operationDate, layout.amount,
                                           layout.debit,   layout.credit,       layout.fee,           layout.balance,
                                           layout.account, layout.accountLabel, layout.reference,     layout.payee,
                                           layout.status,  layout.currency};
    roles.insert(roles.end(), layout.labels.begin(), layout.labels.end());
    std::erase_if(roles, [](std::string_view role) { return role.empty(); });
    return roles;
}

// How a header differs from the layout's, when the difference is one the reading forgives: every
// column a role reads is there (its name perhaps spoilt), at most one column more or fewer that no
// role reads, in any order. `keys` become the layout's names of the columns found under spoilt ones.
// With `missingRoles`, that many columns a role reads may be missing too: not to read the file, but
// to tell that it is the layout's bank's.
struct ForgivenHeader {
    std::vector<std::string> keys;
    std::string difference;     // in French, for the reading notes
    std::size_t unmatched = 0;  // the columns more or fewer
};

std::optional<ForgivenHeader> forgivenHeader(const ColumnLayout& layout, const std::vector<std::string>& keys,
                                             std::size_t missingRoles = 0) {
    if (layout.headerLine == ColumnLayout::Header::none || keys.empty()) return std::nullopt;
    // Most headers tried are other layouts': told at once by their number of columns.
    const std::size_t allowed = 1 + missingRoles;
    if (!layout.columnsByName &&
        (keys.size() > layout.columns.size() + allowed || keys.size() + allowed < layout.columns.size())) {
        return std::nullopt;
    }
    const std::vector<std::string_view> roles = roleColumns(layout);
    ForgivenHeader forgiven{keys, {}};
    std::vector<bool> found(keys.size(), false);
    std::vector<std::string_view> lacking;
    std::string renamed;
    std::size_t previous = 0;
    bool reordered = false;
    for (const std::string_view column : layout.columns) {
        auto at = std::find(keys.begin(), keys.end(), column);
        if (at == keys.end()) {
            at = std::find_if(keys.begin(), keys.end(), [&](const std::string& key) {
                return !found[static_cast<std::size_t>(&key - keys.data())] && isSpoiltName(key, column);
            });
        }
        if (at == keys.end()) {
            if (std::find(roles.begin(), roles.end(), column) != roles.end()) {
                if (missingRoles == 0) return std::nullopt;
                --missingRoles;
                continue;
            }
            lacking.push_back(column);
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(at - keys.begin());
        reordered = reordered || index < previous;
        previous = index;
        found[index] = true;
        if (*at != column) {
            renamed += (renamed.empty() ? "" : ", ") + ("« " + windows1252ToUtf8(*at) + " » lu comme « ") +
                       std::string(column) + " »";
            forgiven.keys[index] = std::string(column);
        }
    }
    std::vector<std::string_view> besides;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        if (!found[index] && !keys[index].empty()) besides.push_back(keys[index]);
    }
    const std::size_t further = layout.columnsByName ? 0 : besides.size();
    if (lacking.size() + further > 1) return std::nullopt;
    forgiven.unmatched = lacking.size() + besides.size();
    const auto quoted = [](std::string_view key) { return "« " + windows1252ToUtf8(key) + " »"; };
    std::vector<std::string> parts;
    if (!renamed.empty()) parts.push_back("des lettres perdues (" + renamed + ")");
    if (!lacking.empty()) parts.push_back("la colonne " + quoted(lacking.front()) + " en moins");
    if (further == 1) parts.push_back("la colonne " + quoted(besides.front()) + " en plus");
    if (reordered && !layout.columnsByName) parts.push_back("un autre ordre des colonnes");
    for (std::size_t part = 0; part < parts.size(); ++part) {
        forgiven.difference += part == 0 ? "" : (part + 1 == parts.size() ? " et " : ", ");
        forgiven.difference += parts[part];
    }
    return forgiven;
}

// The same bank's header in a variant the layout does not know: its first three columns, not all
// (two, "Date" and "Libellé", are every bank's); or a header the reading would forgive, but for one
// column a role reads.
bool isHeaderVariant(const ColumnLayout& layout, const std::vector<std::string>& keys) {
    if (layout.columns.size() > 3 && keys.size() >= 3 &&
        std::equal(keys.begin(), keys.begin() + 3, layout.columns.begin()))
        return true;
    return layout.columns.size() > 3 && forgivenHeader(layout, keys, 1).has_value();
}

bool allBlank(std::span<const DelimitedRecord> records) {
    return std::all_of(records.begin(), records.end(), [](const DelimitedRecord& record) { return record.isBlank(); });
}

bool preambleHolds(const ColumnLayout& layout, std::span<const DelimitedRecord> records, LayoutFacts& facts) {
    return layout.preamble != nullptr ? layout.preamble(records, facts) : allBlank(records);
}

// Where the rows begin: after the header line, or at the first row of a layout without one;
// nothing when the first records are not the layout's.
// With `forgive`, a header line may be one forgivenHeader takes.
std::optional<std::size_t> rowsStart(const ColumnLayout& layout, const TextHead& head, LayoutFacts& facts,
                                     bool forgive = false) {
    const std::vector<DelimitedRecord>& records = head.records;
    const std::size_t searched = std::min(records.size(), kHeaderSearch);
    if (layout.headerLine != ColumnLayout::Header::none) {
        for (std::size_t index = 0; index < searched; ++index) {
            if (isHeader(layout, head.keys[index]) || (forgive && forgivenHeader(layout, head.keys[index]))) {
                if (!preambleHolds(layout, std::span(records).first(index), facts)) return std::nullopt;
                return index + 1;
            }
        }
        if (layout.headerLine == ColumnLayout::Header::required || forgive) return std::nullopt;
    }
    for (std::size_t index = 0; index < searched; ++index) {
        if (layout.isRow(records[index])) {
            if (!preambleHolds(layout, std::span(records).first(index), facts)) return std::nullopt;
            return index;
        }
    }
    return std::nullopt;
}

// The first records of the reader, enough to find the header and heading, with their keys.
TextHead readHead(DelimitedReader& reader) {
    TextHead head;
    for (DelimitedRecord record; head.records.size() < kHeaderSearch && reader.next(record);) {
        head.keys.push_back(recordKeys(record));
        head.records.push_back(std::move(record));
    }
    return head;
}

// Where each role's column stands: in the file's header line, or in the layout's columns; npos
// for a role the layout does not have.
struct ColumnPositions {
    std::vector<std::string> keys;
    std::size_t operator()(std::string_view name) const {
        if (name.empty()) return std::string::npos;
        const auto found = std::find(keys.begin(), keys.end(), name);
        return found == keys.end() ? std::string::npos : static_cast<std::size_t>(found - keys.begin());
    }
};

// A row read: the operations it gave and the balance written beside it.
struct ReadRow {
    int lineNumber = 0;
    int account = 0;
    CalendarDate date;
    long long totalCents = 0;
    std::optional<long long> balanceCents;
    bool unreadableBalance = false;  // a balance written that is no amount Relvo checks
};

class LayoutReader {
public:
    LayoutReader(const ColumnLayout& layout, Statement& statement, LabelReading labels)
        : layout_(layout), statement_(statement), labels_(labels) {}

    // The columns as the file's header line names them, or as the layout does without one.
    void setColumns(const DelimitedRecord* header) {
        if (header != nullptr) {
            position_.keys = recordKeys(*header);
            // A header read despite a difference: its spoilt names stand for the layout's.
            if (!isHeader(layout_, position_.keys)) {
                if (auto forgiven = forgivenHeader(layout_, position_.keys)) position_.keys = std::move(forgiven->keys);
            }
            columnNames_ = header->fields;
        } else {
            position_.keys.assign(layout_.columns.begin(), layout_.columns.end());
            columnNames_ = position_.keys;
        }
        columnNames_.resize(std::max(columnNames_.size(), position_.keys.size()));
        requiredFields_ = position_.keys.size();
        headerless_ = header == nullptr;
    }

    // True for a file line that, read alone, starts one of the table's rows: the shape the layout
    // gives its rows, or the header's columns with a real date in the date one; a label opened in
    // the line and going on over the next ones holds the columns the line lacks.
    bool startsRow(std::string_view line) const {
        DelimitedReader reader(line, layout_.separator);
        DelimitedRecord record;
        if (!reader.next(record)) return false;
        if (layout_.isRow != nullptr) return layout_.isRow(record);
        const std::size_t date = position_(layout_.date);
        const bool columns =
            record.fields.size() + 1 >= requiredFields_ || (record.unclosedQuote && date + 1 < record.fields.size());
        return columns && readDate(trimmed(record.field(date)), layout_.dateForm).has_value();
    }

    void readRow(const DelimitedRecord& record, int operationLine) {
        const auto skip = [&](SkipReason reason, std::string_view role = {}) {
            const std::size_t column = position_(role);
            statement_.skippedLines.push_back(
                {record.lineNumber, reason, operationLine, column == std::string::npos ? "" : columnNames_[column]});
        };
        // A quote left open up to the next row: its fields are not the row's.
        if (record.endsBeforeRow) return skip(SkipReason::unclosedQuote);
        if (headerless_ && layout_.isRow != nullptr && !layout_.isRow(record)) {
            statement_.skippedLines.push_back(
                {record.lineNumber, SkipReason::notARow, operationLine, std::string(layout_.bank)});
            return;
        }
        if (record.fields.size() + 1 < requiredFields_) return skip(SkipReason::missingColumns);
        // Text beyond the header's columns means a field split where it should not be (a decimal
        // comma in a comma-separated file): every value after it would be another's.
        if (record.textBeyondKeptFields) return skip(SkipReason::extraColumns);
        for (std::size_t index = requiredFields_; index < record.fields.size(); ++index) {
            if (!trimmed(record.fields[index]).empty()) return skip(SkipReason::extraColumns);
        }
        const auto field = [&](std::string_view role) { return trimmed(record.field(position_(role))); };
        if (!layout_.status.empty() && !layout_.bookedStatuses.empty()) {
            const std::string status = columnKey(field(layout_.status));
            const auto& booked = layout_.bookedStatuses;
            if (std::find(booked.begin(), booked.end(), status) == booked.end()) {
                if (std::find(std::begin(kDeclined), std::end(kDeclined), status) != std::end(kDeclined)) {
                    return skip(SkipReason::declined);
                }
                if (std::find(std::begin(kCancelled), std::end(kCancelled), status) != std::end(kCancelled)) {
                    return skip(SkipReason::cancelled);
                }
                return skip(SkipReason::notBooked);
            }
        }
        if (!layout_.currency.empty() && columnKey(field(layout_.currency)) != "eur") {
            return skip(SkipReason::otherCurrency);
        }
        const std::string_view dateField = field(layout_.date);
        // A row without its booking date is one the bank has not booked yet.
        if (dateField.empty() && !layout_.status.empty()) return skip(SkipReason::notBooked);
        const auto date = readDate(dateField, layout_.dateForm);
        if (!date) return skip(SkipReason::noDate, layout_.date);
        std::string_view amountRole;
        const auto amount = readRowAmount(field, amountRole);
        if (!amount) {
            if (amountRole.empty()) return skip(SkipReason::debitAndCredit);
            return skip(SkipReason::noAmountValue, amountRole);
        }
        // An amount is never rounded nor cut: one that would have to be is left out, as unreadable ones are.
        if (const auto spoilt = skipReasonOf(amountFault(*amount))) return skip(*spoilt, amountRole);
        const auto fee = layout_.fee.empty() ? std::nullopt : readAmount(field(layout_.fee), layout_.decimalMark);
        if (const auto spoilt = fee ? skipReasonOf(amountFault(*fee)) : std::nullopt) return skip(*spoilt, layout_.fee);

        Operation operation;
        operation.date = *date;
        operation.amount = *amount;
        if (!layout_.valueDate.empty()) operation.valueDate = readDate(field(layout_.valueDate), layout_.dateForm);
        if (!layout_.operationDate.empty()) {
            operation.operationDate = readDate(field(layout_.operationDate), layout_.dateForm);
        }
        // A column that holds only a mark of emptiness ("-") adds nothing to the label; the FITID
        // is still made from every part, as it always was, so that a statement imported before
        // keeps its transactions' identifiers.
        std::string label;
        std::string identifiedLabel;
        std::size_t firstColumnSize = std::string_view::npos;  // where the label rules see its first column end
        for (const std::string_view role : layout_.labels) {
            const std::string part = cleanLabel(record.field(position_(role)));
            if (part.empty()) continue;
            if (!identifiedLabel.empty()) identifiedLabel += ' ';
            identifiedLabel += part;
            if (isEmptinessMark(part)) continue;
            if (label.empty()) {
                firstColumnSize = part.size();
            } else {
                label += ' ';
            }
            label += part;
        }
        operation.label = label.empty() ? identifiedLabel : std::move(label);
        if (labels_ == LabelReading::read) {
            operation.details = readLabel(operation.label, *date, layout_.labelRules, firstColumnSize);
            if (!layout_.payee.empty() && operation.details.payee == operation.label) {
                std::string payee = cleanLabel(record.field(position_(layout_.payee)));
                if (!payee.empty()) operation.details.payee = std::move(payee);
            }
        }
        operation.bankReference = std::string(field(layout_.reference));
        operation.account = accountOf(record);
        operation.lineNumber = record.lineNumber;
        operation.operationLine = operationLine;
        operation.fitidHash = fnv1a64(fitidSourceOf(operation, identifiedLabel));

        // Amounts of too many digits for cents were left out above.
        ReadRow row{record.lineNumber, operation.account, *date, *centsOf(operation.amount), {}};
        if (!layout_.balance.empty()) {
            const char mark = layout_.balanceDecimalMark != 0 ? layout_.balanceDecimalMark : layout_.decimalMark;
            const std::string_view written = field(layout_.balance);
            const auto balance = readAmount(written, mark);
            if (balance && amountFault(*balance) == AmountFault::none) row.balanceCents = centsOf(*balance);
            row.unreadableBalance = !row.balanceCents && !written.empty();
        }
        statement_.operations.push_back(operation);
        if (!layout_.fee.empty()) {
            if (fee && !fee->roundsToZero()) {
                // The fee is taken out of the account: an operation of its own, beside the one it goes with.
                Operation feeOperation = operation;
                feeOperation.amount = fee->negative ? *fee : negated(*fee);
                feeOperation.label = "Frais : " + operation.label;
                feeOperation.details = LabelDetails();
                feeOperation.details.payee = feeOperation.label;
                feeOperation.details.kind = LabelKind::fee;
                feeOperation.bankReference.clear();
                feeOperation.fitidHash = fnv1a64(fitidSourceOf(feeOperation, "Frais : " + identifiedLabel));
                row.totalCents += *centsOf(feeOperation.amount);
                statement_.operations.push_back(std::move(feeOperation));
            }
        }
        rows_.push_back(row);
    }

    const std::vector<ReadRow>& rows() const { return rows_; }

private:
    // The amount of a row, `role` naming the column at fault when it has none (none when both
    // its debit and its credit are written).
    std::optional<DecimalAmount> readRowAmount(const auto& field, std::string_view& role) const {
        if (!layout_.amount.empty()) {
            role = layout_.amount;
            return readAmount(field(layout_.amount), layout_.decimalMark);
        }
        const std::string_view debit = field(layout_.debit);
        const std::string_view credit = field(layout_.credit);
        role = debit.empty() && !credit.empty() ? layout_.credit : layout_.debit;
        if (debit.empty() == credit.empty()) {
            // Both written: one of them may be a zero the bank writes in the other's row.
            const auto debitValue = readAmount(debit, layout_.decimalMark);
            const auto creditValue = readAmount(credit, layout_.decimalMark);
            if (debitValue && creditValue && debitValue->isZero()) return creditValue;
            if (debitValue && creditValue && creditValue->isZero()) return negated(*debitValue);
            if (debitValue && creditValue) role = {};
            if (!debitValue && creditValue) role = layout_.debit;
            if (debitValue && !creditValue) role = layout_.credit;
            return std::nullopt;
        }
        if (!debit.empty()) {
            const auto value = readAmount(debit, layout_.decimalMark);
            if (!value) return std::nullopt;
            return value->negative ? value : negated(*value);
        }
        return readAmount(credit, layout_.decimalMark);
    }

    // The account of a row, by its number, or by its name in a file that names its accounts only.
    int accountOf(const DelimitedRecord& record) {
        const std::string_view keyColumn = layout_.account.empty() ? layout_.accountName : layout_.account;
        if (keyColumn.empty()) return 0;
        const std::string key(trimmed(record.field(position_(keyColumn))));
        const auto known = accountIndex_.find(key);
        if (known != accountIndex_.end()) return known->second;
        const int index = static_cast<int>(statement_.accounts.size());
        StatementAccount& account = statement_.accounts.emplace_back();
        if (!layout_.account.empty()) account.number = cleanText(key);
        account.label = cleanLabel(record.field(position_(layout_.account.empty() ? keyColumn : layout_.accountLabel)));
        accountIndex_.emplace(key, index);
        return index;
    }

    // The bank's own identifier when the file has one; otherwise the operation's values, so that
    // the same operation gives the same FITID however the file writes it.
    std::string fitidSourceOf(const Operation& operation, std::string_view label) const {
        if (!operation.bankReference.empty()) return operation.bankReference;
        std::string source;
        // Accounts told apart by their name only came later: their operations keep their FITIDs.
        if (!statement_.accounts.empty() && layout_.accountName.empty()) {
            source = statement_.accounts[operation.account].number + '\t';
        }
        source += dayMonthYear(operation.date);
        source += '\t';
        source += label;
        source += '\t';
        source += formatTwoDecimals(operation.amount);
        return source;
    }

    const ColumnLayout& layout_;
    Statement& statement_;
    LabelReading labels_;
    ColumnPositions position_;
    std::vector<std::string> columnNames_;
    std::size_t requiredFields_ = 0;
    bool headerless_ = false;
    std::map<std::string, int> accountIndex_;
    std::vector<ReadRow> rows_;
};

std::string frenchAmount(long long cents) {
    std::string text = formatTwoDecimals(amountOfCents(cents));
    if (text.starts_with(",") || text.starts_with("-,")) text.insert(text.find(','), "0");
    return text;
}

// The first row, in time order, whose written balance is not the one before it plus its
// operations; rows in file order, `newestFirst` telling which way time runs.
std::optional<std::size_t> firstRunningMismatch(const std::vector<const ReadRow*>& rows, bool newestFirst) {
    for (std::size_t step = 1; step < rows.size(); ++step) {
        const ReadRow& earlier = newestFirst ? *rows[rows.size() - step] : *rows[step - 1];
        const ReadRow& later = newestFirst ? *rows[rows.size() - step - 1] : *rows[step];
        if (!earlier.balanceCents || !later.balanceCents) continue;
        if (*earlier.balanceCents + later.totalCents != *later.balanceCents) {
            return newestFirst ? rows.size() - step - 1 : step;
        }
    }
    return std::nullopt;
}

// The balance column: each account's closing balance, from its most recent row, and with a running
// balance the first row where it disagrees with the amounts.
void readBalanceColumn(const ColumnLayout& layout, const std::vector<ReadRow>& rows, Statement& statement) {
    if (layout.balance.empty() || rows.empty()) return;
    if (statement.accounts.empty()) statement.accounts.emplace_back();
    // An account whose rows are all of one day runs the way the whole file does.
    const bool fileNewestFirst = rows.back().date < rows.front().date;
    for (std::size_t account = 0; account < statement.accounts.size(); ++account) {
        std::vector<const ReadRow*> accountRows;
        for (const ReadRow& row : rows) {
            if (row.account == static_cast<int>(account)) accountRows.push_back(&row);
        }
        if (accountRows.empty()) continue;
        const bool oneDay = accountRows.front()->date == accountRows.back()->date;
        bool newestFirst = oneDay ? fileNewestFirst : accountRows.back()->date < accountRows.front()->date;
        std::optional<std::size_t> mismatch;
        if (layout.runningBalance) {
            mismatch = firstRunningMismatch(accountRows, newestFirst);
            // Rows of one day come in either order: the way the running balance agrees is the file's.
            if (mismatch && oneDay && !firstRunningMismatch(accountRows, !newestFirst)) {
                newestFirst = !newestFirst;
                mismatch.reset();
            }
        }
        const ReadRow& latest = newestFirst ? *accountRows.front() : *accountRows.back();
        if (latest.balanceCents && !statement.accounts[account].closingBalance) {
            statement.accounts[account].closingBalance =
                StatementBalance{amountOfCents(*latest.balanceCents), latest.date};
        }
        if (mismatch && !statement.balanceMismatch) {
            const ReadRow& row = *accountRows[*mismatch];
            statement.balanceMismatch = BalanceMismatch{
                row.lineNumber, "le solde écrit (" + frenchAmount(*row.balanceCents) +
                                    ") n'est pas le solde précédent augmenté du montant de l'opération"};
        }
        // A balance that cannot be read leaves the rows beside it unchecked, or the account without
        // its closing balance: the user is told so rather than left to believe it checked.
        const auto unreadable = std::find_if(accountRows.begin(), accountRows.end(), [&](const ReadRow* row) {
            return row->unreadableBalance && (layout.runningBalance || row == &latest);
        });
        if (unreadable != accountRows.end() && !statement.balanceMismatch) {
            statement.balanceMismatch = BalanceMismatch{(*unreadable)->lineNumber,
                                                        "le solde écrit n'est pas un montant lisible, le solde "
                                                        "n'a pas été vérifié sur cette ligne"};
        }
    }
}

// What a table's heading and trailer say against its operations: their count, and the opening
// balance plus the operations against the closing one.
void checkFacts(const LayoutFacts& facts, const std::optional<StatementBalance>& closingBalance, Statement& statement,
                std::span<const ReadRow> rows) {
    if (statement.balanceMismatch) return;
    if (!facts.expectedOperations.empty()) {
        // A count too large for an int is more operations than any file holds: it disagrees, as written.
        const std::string& digits = facts.expectedOperations;
        int expected = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), expected);
        const bool read = error == std::errc() && end == digits.data() + digits.size();
        if (!read || expected != static_cast<int>(rows.size())) {
            statement.balanceMismatch =
                BalanceMismatch{read && expected == 0 ? 1 : facts.expectedOperationsLine,
                                "l'en-tête annonce " + (read ? std::to_string(expected) : digits) +
                                    " opérations, le fichier en a " + std::to_string(rows.size())};
            return;
        }
    }
    if (!facts.openingBalance || !closingBalance) return;
    const auto opening = centsOf(facts.openingBalance->amount);
    const auto closing = centsOf(closingBalance->amount);
    if (!opening || !closing) return;
    long long total = *opening;
    for (const ReadRow& row : rows) {
        // A sum beyond what cents can hold comes from no real account: it is left unchecked.
        if (__builtin_add_overflow(total, row.totalCents, &total)) return;
    }
    if (total != *closing) {
        statement.balanceMismatch =
            BalanceMismatch{facts.closingBalanceLine, "le solde de fin (" + frenchAmount(*closing) +
                                                          ") n'est pas le solde de début augmenté des opérations (" +
                                                          frenchAmount(total) + ")"};
    }
}

// Each record of the reader from `first` on, with the one after it, as long as `visit` says to go on.
template <typename Visit>
void forEachWithNext(DelimitedReader& reader, DelimitedRecord* first, Visit visit) {
    if (first == nullptr) return;
    DelimitedRecord current = std::move(*first), next;
    while (true) {
        const bool more = reader.next(next);
        if (!visit(current, more ? &next : nullptr) || !more) return;
        std::swap(current, next);
    }
}

// The table's rows and what follows them, record by record: a table ends where the layout says,
// its closing lines follow, then either the heading and header of a second export of the same
// account joined to the first (its rows read as the first's, its balances checked on their own) or
// lines reported one by one.
class TablesReader {
public:
    TablesReader(const ColumnLayout& layout, Statement& statement, LayoutReader& rows, LayoutFacts facts, int lastLine)
        : layout_(layout), statement_(statement), rows_(rows), lastLine_(lastLine) {
        tables_.push_back({std::move(facts), 0});
    }

    void read(DelimitedRecord& record, const DelimitedRecord* next) {
        lastLine_ = record.lastLineNumber;
        if (inTrailer_) {
            if (!isHeader(layout_, recordKeys(record)) || !startNextTable()) {
                trailer_.push_back(std::move(record));
                reportLongTrailer();
            }
            return;
        }
        if (layout_.endsTable != nullptr && layout_.endsTable(record, next)) {
            inTrailer_ = true;
            trailer_.push_back(std::move(record));
            return;
        }
        const int operationLine = statement_.operationLineCount++;
        if (!record.isBlank()) rows_.readRow(record, operationLine);
    }

    // After the last record: the last table's closing lines, then each table's balances.
    void finish() {
        closeTable(trailer_);
        readBalanceColumn(layout_, rows_.rows(), statement_);
        const std::span<const ReadRow> rows = rows_.rows();
        for (std::size_t table = 0; table < tables_.size(); ++table) {
            const std::size_t end = table + 1 < tables_.size() ? tables_[table + 1].firstRow : rows.size();
            const Table& current = tables_[table];
            // The first table's closing balance is the account's, from its heading or its balance column.
            std::optional<StatementBalance> closing;
            if (table == 0 && !statement_.accounts.empty()) closing = statement_.accounts.front().closingBalance;
            if (table > 0 && current.facts.account) closing = current.facts.account->closingBalance;
            checkFacts(current.facts, closing, statement_, rows.subspan(current.firstRow, end - current.firstRow));
        }
        // The account's closing balance is the most recent one of its exports.
        for (std::size_t table = 1; table < tables_.size() && !statement_.accounts.empty(); ++table) {
            const std::optional<StatementAccount>& account = tables_[table].facts.account;
            std::optional<StatementBalance>& closing = statement_.accounts.front().closingBalance;
            if (account && account->closingBalance && (!closing || closing->date < account->closingBalance->date)) {
                closing = account->closingBalance;
            }
        }
    }

private:
    struct Table {
        LayoutFacts facts;
        std::size_t firstRow = 0;  // in the rows read
    };

    // At a header line after a table's end: true when the records before it are that table's
    // closing lines and then the heading of an export of the same account, whose rows follow.
    bool startNextTable() {
        // The heading is the shortest run of last records the layout takes for one.
        for (std::size_t split = trailer_.size() + 1; split-- > 0 && trailer_.size() - split <= kHeaderSearch;) {
            LayoutFacts facts;
            if (!preambleHolds(layout_, std::span(trailer_).subspan(split), facts)) continue;
            const std::optional<StatementAccount>& first = tables_.front().facts.account;
            if (first && facts.account && first->number != facts.account->number) return false;
            closeTable(std::span(trailer_).first(split));
            tables_.push_back({std::move(facts), rows_.rows().size()});
            trailer_.clear();
            inTrailer_ = false;
            return true;
        }
        return false;
    }

    // A long run of lines after the bank's closing ones: only its last ones may be the heading of a
    // next export, the others are reported as they come rather than kept.
    void reportLongTrailer() {
        if (layout_.trailer == nullptr || trailer_.size() <= 2 * kHeaderSearch) return;
        LayoutFacts facts;
        const auto own = layout_.trailer(trailer_, facts);
        if (!own || *own + kHeaderSearch >= trailer_.size()) return;
        const auto first = trailer_.begin() + static_cast<std::ptrdiff_t>(*own);
        const auto last = trailer_.end() - static_cast<std::ptrdiff_t>(kHeaderSearch);
        reportAfterTable(std::span(first, last));
        trailer_.erase(first, last);
    }

    void reportAfterTable(std::span<const DelimitedRecord> records) {
        for (const DelimitedRecord& record : records) {
            if (record.isBlank()) continue;
            statement_.skippedLines.push_back(
                {record.lineNumber, SkipReason::afterTable, statement_.operationLineCount++, {}});
        }
    }

    // The records after a table: the bank's closing lines, then lines that are none of the bank's,
    // each reported.
    void closeTable(std::span<const DelimitedRecord> records) {
        std::size_t own = records.size();
        if (layout_.trailer != nullptr) {
            const auto length = layout_.trailer(records, tables_.back().facts);
            if (!length && !statement_.balanceMismatch) {
                // The lines that end the bank's file are missing or not its own: the file was cut short or altered.
                const int line = !records.empty() ? records.front().lineNumber : lastLine_ + 1;
                statement_.balanceMismatch =
                    BalanceMismatch{line,
                                    "les lignes de fin du relevé (solde de début de période) manquent : le fichier "
                                    "semble tronqué"};
            }
            own = std::min(length.value_or(records.size()), records.size());
        }
        reportAfterTable(records.subspan(own));
    }

    const ColumnLayout& layout_;
    Statement& statement_;
    LayoutReader& rows_;
    std::vector<Table> tables_;
    std::vector<DelimitedRecord> trailer_;
    bool inTrailer_ = false;
    int lastLine_ = 0;
};

}  // namespace

const TextHead& TextHeads::head(char separator) {
    auto found = heads_.find(separator);
    if (found == heads_.end()) {
        DelimitedReader reader(text_, separator);
        found = heads_.emplace(separator, readHead(reader)).first;
    }
    return found->second;
}

LayoutMatch TextHeads::match(const ColumnLayout& layout) {
    const TextHead& first = head(layout.separator);
    LayoutFacts facts;
    const auto start = rowsStart(layout, first, facts);
    if (!start) {
        LayoutFacts forgivenFacts;
        if (rowsStart(layout, first, forgivenFacts, true)) return LayoutMatch::forgiven;
        const auto header = [&](const std::vector<std::string>& keys) { return isHeader(layout, keys); };
        if (layout.headerLine != ColumnLayout::Header::none &&
            std::any_of(first.keys.begin(), first.keys.end(), header)) {
            return LayoutMatch::columnsOnly;
        }
        const bool variant =
            std::any_of(first.keys.begin(), first.keys.end(), [&](const std::vector<std::string>& keys) {
                return layout.headerLine != ColumnLayout::Header::none && isHeaderVariant(layout, keys);
            });
        return variant ? LayoutMatch::bankOnly : LayoutMatch::none;
    }
    if (layout.headerLine == ColumnLayout::Header::required ||
        (*start > 0 && isHeader(layout, first.keys[*start - 1]))) {
        return LayoutMatch::whole;
    }
    // Without a header, every record up to the trailer must be a row.
    // Without a header, the records up to the trailer are rows, but for a few odd ones (a total, a
    // row cut short) that reading reports: never more than the rows.
    DelimitedReader reader(text_, layout.separator);
    DelimitedRecord record;
    for (std::size_t index = 0; index < *start && reader.next(record);) ++index;
    std::size_t rows = 0, others = 0;
    const bool more = reader.next(record);
    forEachWithNext(reader, more ? &record : nullptr, [&](DelimitedRecord& current, const DelimitedRecord* next) {
        if (layout.endsTable != nullptr && layout.endsTable(current, next)) return false;
        if (!current.isBlank()) ++(layout.isRow(current) ? rows : others);
        return true;
    });
    return others <= rows ? LayoutMatch::whole : LayoutMatch::none;
}

std::string TextHeads::columnDifference(const ColumnLayout& layout) {
    const TextHead& first = head(layout.separator);
    const auto variant = std::find_if(first.keys.begin(), first.keys.end(), [&](const std::vector<std::string>& keys) {
        return isHeaderVariant(layout, keys);
    });
    if (variant == first.keys.end()) return {};
    const auto quoted = [](std::string& list, std::string_view key) {
        list += list.empty() ? "\u00AB " : ", \u00AB ";
        list += key;
        list += " \u00BB";
    };
    std::string lacking, besides;
    for (const std::string_view column : layout.columns) {
        if (std::find(variant->begin(), variant->end(), column) == variant->end()) quoted(lacking, column);
    }
    for (const std::string& key : *variant) {
        if (!key.empty() && std::find(layout.columns.begin(), layout.columns.end(), key) == layout.columns.end()) {
            quoted(besides, key);
        }
    }
    std::string difference;
    if (!lacking.empty()) difference = "il y manque " + lacking;
    if (!besides.empty()) difference += (difference.empty() ? "il y a en plus " : " ; il y a en plus ") + besides;
    return difference;
}

std::size_t TextHeads::forgivenColumns(const ColumnLayout& layout) {
    for (const std::vector<std::string>& keys : head(layout.separator).keys) {
        if (const auto forgiven = forgivenHeader(layout, keys)) return forgiven->unmatched;
    }
    return 0;
}

LayoutMatch matchLayout(const ColumnLayout& layout, std::string_view text) { return TextHeads(text).match(layout); }

Statement readLayout(const ColumnLayout& layout, std::string_view text, LabelReading labels) {
    Statement statement;
    // The operations' texts are shorter than the file: room they leave untouched takes no memory.
    statement.operations.reserve(0, text.size());
    // The records are read one at a time: only the heading's and the trailer's are kept.
    DelimitedReader records(text, layout.separator);
    TextHead first = readHead(records);
    std::vector<DelimitedRecord>& head = first.records;
    LayoutFacts facts;
    auto start = rowsStart(layout, first, facts);
    std::optional<ForgivenHeader> forgiven;
    if (!start) {
        facts = LayoutFacts();
        start = rowsStart(layout, first, facts, true);
        if (start) forgiven = forgivenHeader(layout, first.keys[*start - 1]);
    }
    if (forgiven) {
        statement.readingNotes.push_back(
            "L'en-tête des colonnes (ligne " + std::to_string(head[*start - 1].lineNumber) + ") diffère du format « " +
            std::string(layout.name) + " », qui l'a lu malgré " + forgiven->difference + ".");
    }
    if (facts.account) {
        // The heading's account, as the rows' ones: its texts hold no line end for a writer.
        StatementAccount& account = statement.accounts.emplace_back(*facts.account);
        account.number = cleanText(account.number);
        account.label = cleanText(account.label);
    }
    LayoutReader reader(layout, statement, labels);
    reader.setColumns(start && *start > 0 && layout.headerLine != ColumnLayout::Header::none &&
                              (forgiven || isHeader(layout, first.keys[*start - 1]))
                          ? &head[*start - 1]
                          : nullptr);
    TablesReader tables(layout, statement, reader, std::move(facts), head.empty() ? 0 : head.back().lastLineNumber);
    if (start) {
        // The rows are read again from the first one, a quote left open in one ending before the next.
        records.endQuotesBeforeRows([&reader](std::string_view line) { return reader.startsRow(line); });
        if (*start < head.size()) records.resumeAt(head[*start]);
        DelimitedRecord record;
        const bool any = records.next(record);
        forEachWithNext(records, any ? &record : nullptr, [&](DelimitedRecord& current, const DelimitedRecord* next) {
            tables.read(current, next);
            return true;
        });
    }
    tables.finish();
    leaveOutRowsWithoutAccount(statement);
    statement.formatName = layout.name;
    statement.bankName = layout.bank;
    statement.bankCode = layout.bankCode;
    return statement;
}

}  // namespace relvo
