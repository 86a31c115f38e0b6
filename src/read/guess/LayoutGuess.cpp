#include "read/guess/LayoutGuess.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <span>
#include <tuple>

#include "read/delimited/DelimitedRecords.h"
#include "text/Windows1252.h"

namespace relvo {
namespace {

// The start of the text the guess reads: enough rows to judge each column, not a whole large file.
constexpr std::size_t kTextRead = 64 * 1024;
// The header is looked for among the first records, as the column reader looks for one.
constexpr std::size_t kHeaderSearch = 40;
// A column reads as dates, or as amounts, when this share of its filled cells does.
constexpr double kMostCells = 0.9;

std::string_view textStart(std::string_view text) {
    if (text.size() <= kTextRead) return text;
    const std::size_t lineEnd = text.find('\n', kTextRead);
    return text.substr(0, lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
}

bool contains(std::string_view key, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [key](std::string_view word) { return key.find(word) != std::string_view::npos; });
}

// The separator that cuts the most rows (records holding a date) into one number of fields, three
// at least; with that number. No separator when none does.
struct Cutting {
    char separator = 0;
    std::size_t fieldCount = 0;
    std::size_t rows = 0;
    bool datesSeen = false;  // some record holds a date, whatever its width
};

constexpr std::array kDateForms = {DateForm::dayMonthYear, DateForm::yearMonthDay, DateForm::dayMonthYearDashes,
                                   DateForm::dayMonthShortYear};

bool holdsDate(const DelimitedRecord& record) {
    return std::any_of(record.fields.begin(), record.fields.end(), [](const std::string& field) {
        return std::any_of(kDateForms.begin(), kDateForms.end(),
                           [&field](DateForm form) { return readDate(field, form).has_value(); });
    });
}

Cutting cuttingOf(std::string_view text) {
    Cutting best;
    for (const char separator : {';', '\t', ',', '|'}) {
        std::map<std::size_t, std::size_t> rowsByCount;
        for (const DelimitedRecord& record : splitRecords(text, separator)) {
            if (!holdsDate(record)) continue;
            ++rowsByCount[record.fields.size()];
            best.datesSeen = true;
        }
        for (const auto& [count, rows] : rowsByCount) {
            if (count >= 3 && rows > best.rows) best = {separator, count, rows, true};
        }
    }
    return best;
}

// What a column's filled cells read as.
struct ColumnCells {
    std::size_t filled = 0;
    std::size_t datesRead = 0;  // in `dateForm`, the form that reads the most
    DateForm dateForm = DateForm::dayMonthYear;
    std::size_t amountsRead = 0;
    std::size_t commaAmounts = 0, pointAmounts = 0;  // read, writing each decimal mark
    std::size_t withDecimals = 0;                    // amounts written with a decimal mark
    std::size_t currencyCodes = 0;                   // three capital letters
    std::size_t textLength = 0;

    bool isDates() const { return filled > 0 && datesRead >= kMostCells * static_cast<double>(filled); }
    bool isAmounts() const {
        return filled > 0 && !isDates() && amountsRead >= kMostCells * static_cast<double>(filled);
    }
    char decimalMark() const { return pointAmounts > commaAmounts ? '.' : ','; }
    bool isCurrency() const { return filled > 0 && currencyCodes == filled; }
};

bool isCurrencyCode(std::string_view cell) {
    return cell.size() == 3 && std::all_of(cell.begin(), cell.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::vector<ColumnCells> columnCells(std::span<const DelimitedRecord> rows, std::size_t columnCount) {
    std::vector<ColumnCells> columns(columnCount);
    for (std::size_t index = 0; index < columnCount; ++index) {
        ColumnCells& column = columns[index];
        std::array<std::size_t, kDateForms.size()> datesByForm{};
        for (const DelimitedRecord& row : rows) {
            const std::string_view cell = row.field(index);
            if (cleanText(cell).empty()) continue;
            ++column.filled;
            column.textLength += cell.size();
            for (std::size_t form = 0; form < kDateForms.size(); ++form) {
                if (readDate(cell, kDateForms[form])) ++datesByForm[form];
            }
            const auto comma = readAmount(cell, ',');
            const auto point = readAmount(cell, '.');
            // The mark the cell writes: a cell without one reads the same either way.
            if (comma && cell.find(',') != std::string_view::npos) ++column.commaAmounts;
            if (point && cell.find('.') != std::string_view::npos) ++column.pointAmounts;
            if (const auto& amount = comma ? comma : point) {
                ++column.amountsRead;
                if (!amount->fractionDigits.empty()) ++column.withDecimals;
            }
            if (isCurrencyCode(cleanText(cell))) ++column.currencyCodes;
        }
        const auto most = std::max_element(datesByForm.begin(), datesByForm.end());
        column.datesRead = *most;
        column.dateForm = kDateForms[static_cast<std::size_t>(most - datesByForm.begin())];
    }
    return columns;
}

// Each column quoted as the header writes it, for a message.
std::string quotedTitles(const GuessedLayout& layout, const std::vector<std::size_t>& columns) {
    std::string text;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (index > 0) text += index + 1 == columns.size() ? " et " : ", ";
        text += "« " + windows1252ToUtf8(layout.titles[columns[index]]) + " »";
    }
    return text;
}

class Guesser {
public:
    Guesser(GuessedLayout& layout, std::vector<ColumnCells> cells, std::span<const DelimitedRecord> rows)
        : layout_(layout), cells_(std::move(cells)), rows_(rows), used_(cells_.size(), false) {}

    // Each role's column, or why the file leaves a doubt; in the order a role rules columns out.
    std::string guessRoles() {
        if (auto refusal = guessDates(); !refusal.empty()) return refusal;
        if (auto refusal = guessAmounts(); !refusal.empty()) return refusal;
        guessBalance();
        guessFee();
        guessReference();
        guessStatus();
        guessCurrency();
        guessLabels();
        if (layout_.labels.empty()) return "aucune colonne n'a la forme d'un libellé";
        return {};
    }

private:
    const std::string& key(std::size_t column) const { return layout_.columns[column]; }
    void take(std::string& role, std::size_t column) {
        role = key(column);
        used_[column] = true;
    }
    void release(std::string& role) {
        used_[static_cast<std::size_t>(std::find(layout_.columns.begin(), layout_.columns.end(), role) -
                                       layout_.columns.begin())] = false;
        role.clear();
    }
    std::vector<std::size_t> unused(bool (ColumnCells::*shape)() const) const {
        std::vector<std::size_t> found;
        for (std::size_t column = 0; column < cells_.size(); ++column) {
            if (!used_[column] && !key(column).empty() && (cells_[column].*shape)()) found.push_back(column);
        }
        return found;
    }

    // The booking date; beside it a value date and the day the operation was made, as the headers
    // name them.
    std::string guessDates() {
        // A date most rows leave empty is not the operations' day.
        std::vector<std::size_t> dates = unused(&ColumnCells::isDates);
        std::erase_if(dates, [this](std::size_t column) { return 2 * cells_[column].filled < rows_.size(); });
        if (dates.empty()) return "aucune colonne ne se lit comme des dates";
        std::vector<std::size_t> others;
        for (const std::size_t column : dates) {
            if (contains(key(column), {"valeur", "value", "dateval"}) && layout_.valueDate.empty()) {
                take(layout_.valueDate, column);
            } else {
                others.push_back(column);
            }
        }
        const auto named = [&](std::initializer_list<std::string_view> words) {
            const auto found = std::find_if(others.begin(), others.end(), [&](std::size_t column) {
                return key(column) == "date" || contains(key(column), words);
            });
            return found == others.end() ? std::optional<std::size_t>() : *found;
        };
        std::optional<std::size_t> booking = named({"comptab", "booking", "completed", "date de fin", "settle"});
        if (!booking && others.size() == 1) booking = others.front();
        if (!booking && others.size() == 2) {
            // The day the operation was made beside the day the bank booked it.
            const auto made = named({"operation", "started", "debut", "dateop"});
            if (made) booking = others[made == others.front() ? 1 : 0];
        }
        if (!booking) {
            if (others.empty()) return "aucune colonne de dates n'est celle des opérations";
            return "plusieurs colonnes se lisent comme la date des opérations : " + quotedTitles(layout_, others);
        }
        take(layout_.date, *booking);
        layout_.dateForm = cells_[*booking].dateForm;
        std::erase(others, *booking);
        // An operation gives one other day: the one it was made on rather than its value date.
        if (others.size() == 1) {
            take(layout_.operationDate, others.front());
            if (!layout_.valueDate.empty()) release(layout_.valueDate);
        }
        return {};
    }

    std::string guessAmounts() {
        std::vector<std::size_t> amounts;
        for (const std::size_t column : unused(&ColumnCells::isAmounts)) {
            // A balance is read after the amounts; a reference of digits has no decimals.
            if (contains(key(column), {"solde", "balance"})) continue;
            if (cells_[column].withDecimals == 0 && !contains(key(column), {"montant", "amount", "debit", "credit"}))
                continue;
            amounts.push_back(column);
        }
        const auto named = [&](std::initializer_list<std::string_view> words) {
            const auto found = std::find_if(amounts.begin(), amounts.end(),
                                            [&](std::size_t column) { return contains(key(column), words); });
            return found == amounts.end() ? std::optional<std::size_t>() : *found;
        };
        // A debit or a credit column may be empty in a short file.
        for (std::size_t column = 0; column < cells_.size(); ++column) {
            if (!used_[column] && cells_[column].filled == 0) amounts.push_back(column);
        }
        const auto debit = named({"debit"});
        const auto credit = named({"credit"});
        std::erase_if(amounts, [this](std::size_t column) { return cells_[column].filled == 0; });
        if (debit && credit && *debit != *credit) {
            take(layout_.debit, *debit);
            take(layout_.credit, *credit);
            layout_.decimalMark = markOf({*debit, *credit});
            return {};
        }
        if (const auto signedColumn = named({"montant", "amount", "valeur", "somme"}); signedColumn) {
            amounts = {*signedColumn};
        } else if (amounts.size() == 2 && complementary(amounts[0], amounts[1])) {
            // A debit and a credit column, in the order French banks write them.
            take(layout_.debit, amounts[0]);
            take(layout_.credit, amounts[1]);
            layout_.decimalMark = markOf(amounts);
            return {};
        }
        if (amounts.empty()) return "aucune colonne ne se lit comme des montants";
        if (amounts.size() > 1)
            return "plusieurs colonnes se lisent comme le montant : " + quotedTitles(layout_, amounts);
        take(layout_.amount, amounts.front());
        layout_.decimalMark = markOf(amounts);
        return {};
    }

    // Two columns of which each row fills exactly one.
    bool complementary(std::size_t first, std::size_t second) const {
        return std::all_of(rows_.begin(), rows_.end(), [&](const DelimitedRecord& row) {
            return cleanText(row.field(first)).empty() != cleanText(row.field(second)).empty();
        });
    }

    char markOf(const std::vector<std::size_t>& columns) const {
        std::size_t commas = 0, points = 0;
        for (const std::size_t column : columns) {
            commas += cells_[column].commaAmounts;
            points += cells_[column].pointAmounts;
        }
        return points > commas ? '.' : ',';
    }

    // A fee charged beside the amount, an operation of its own.
    void guessFee() {
        for (const std::size_t column : unused(&ColumnCells::isAmounts)) {
            if (contains(key(column), {"frais", "fee"})) {
                take(layout_.fee, column);
                return;
            }
        }
    }

    void guessBalance() {
        for (const std::size_t column : unused(&ColumnCells::isAmounts)) {
            if (!contains(key(column), {"solde", "balance"})) continue;
            take(layout_.balance, column);
            const char mark = cells_[column].decimalMark();
            if (mark != layout_.decimalMark) layout_.balanceDecimalMark = mark;
            layout_.runningBalance = balanceRuns(column, mark);
            return;
        }
    }

    // The cents a row's cell gives with the mark, a debit taken out.
    std::optional<long long> cents(const DelimitedRecord& row, const std::string& role, char mark) const {
        const auto column = std::find(layout_.columns.begin(), layout_.columns.end(), role) - layout_.columns.begin();
        const auto amount = readAmount(row.field(static_cast<std::size_t>(column)), mark);
        const auto value = amount ? centsOf(*amount) : std::nullopt;
        if (value && role == layout_.debit && *value > 0) return -*value;
        return value;
    }
    std::optional<long long> amountCents(const DelimitedRecord& row) const {
        if (!layout_.amount.empty()) return cents(row, layout_.amount, layout_.decimalMark);
        const auto debit = cents(row, layout_.debit, layout_.decimalMark);
        return debit ? debit : cents(row, layout_.credit, layout_.decimalMark);
    }

    // True when each row's balance is the one before it plus its amount, the file oldest or newest first.
    bool balanceRuns(std::size_t column, char mark) const {
        std::vector<long long> balances, amounts;
        for (const DelimitedRecord& row : rows_) {
            const auto balance = readAmount(row.field(column), mark);
            if (!balance) return false;
            const auto balanceCents = centsOf(*balance);
            const auto amount = amountCents(row);
            if (!balanceCents || !amount) return false;
            balances.push_back(balanceCents.value());
            amounts.push_back(amount.value());
        }
        if (balances.size() < 2) return false;
        bool oldestFirst = true, newestFirst = true;
        for (std::size_t index = 1; index < balances.size(); ++index) {
            oldestFirst = oldestFirst && balances[index] == balances[index - 1] + amounts[index];
            newestFirst = newestFirst && balances[index - 1] == balances[index] + amounts[index - 1];
        }
        return oldestFirst || newestFirst;
    }

    // The bank's own identifier of each operation: a column a header names so, whose cells differ.
    void guessReference() {
        for (std::size_t column = 0; column < cells_.size(); ++column) {
            const std::string& name = key(column);
            const bool named = name == "id" || name == "reference" ||
                               contains(name, {"transaction id", "identifiant", "numero d'operation"});
            if (!used_[column] && named && cells_[column].filled == rows_.size() && allDifferent(column)) {
                take(layout_.reference, column);
                return;
            }
        }
    }

    bool allDifferent(std::size_t column) const {
        std::vector<std::string> cells;
        for (const DelimitedRecord& row : rows_) cells.emplace_back(row.field(column));
        std::sort(cells.begin(), cells.end());
        return std::adjacent_find(cells.begin(), cells.end()) == cells.end();
    }

    // A status column: the rows of a status that says the operation is booked are the ones read.
    void guessStatus() {
        constexpr std::string_view kBooked[] = {"execute",      "executed", "termine", "completed",
                                                "comptabilise", "booked",   "settled", "regle"};
        for (std::size_t column = 0; column < cells_.size(); ++column) {
            if (used_[column] || !contains(key(column), {"statut", "status", "etat", "state"})) continue;
            std::vector<std::string> booked;
            for (const DelimitedRecord& row : rows_) {
                const std::string value = columnKey(row.field(column));
                const bool isBooked = std::find(std::begin(kBooked), std::end(kBooked), value) != std::end(kBooked);
                if (isBooked && std::find(booked.begin(), booked.end(), value) == booked.end()) booked.push_back(value);
            }
            if (booked.empty()) continue;
            take(layout_.status, column);
            layout_.bookedStatuses = std::move(booked);
            return;
        }
    }

    void guessCurrency() {
        // The currency of every row: a column of the foreign currency some rows were paid in is not it.
        std::vector<std::size_t> currencies = unused(&ColumnCells::isCurrency);
        std::erase_if(currencies, [this](std::size_t column) { return cells_[column].filled < rows_.size(); });
        if (currencies.size() == 1) take(layout_.currency, currencies.front());
    }

    // The label: the counterparty a header names, then the columns it names as labels, in file
    // order; else the longest text of the other columns.
    void guessLabels() {
        std::vector<std::size_t> payees, texts;
        std::optional<std::size_t> longest;
        for (std::size_t column = 0; column < cells_.size(); ++column) {
            const ColumnCells& cells = cells_[column];
            if (used_[column] || key(column).empty() || cells.filled == 0 || cells.isAmounts() || cells.isDates() ||
                contains(key(column), {"compte", "account", "iban"}))
                continue;
            if (contains(key(column), {"contrepartie", "counterparty", "payee", "beneficiaire", "partner name"})) {
                payees.push_back(column);
            } else if (contains(key(column), {"reference"}) && !holdsWords(column)) {
                continue;  // an identifier, not words for the label
            } else if (contains(key(column), {"libelle", "description", "label", "intitule", "detail", "reference",
                                              "complementaire"})) {
                texts.push_back(column);
            } else if (!longest || cells.textLength > cells_[*longest].textLength) {
                longest = column;
            }
        }
        // A short form of another label column says nothing more.
        const auto isShort = [this](std::size_t column) { return contains(key(column), {"court", "simplifie"}); };
        if (std::any_of(texts.begin(), texts.end(),
                        [&](std::size_t column) { return !isShort(column) && contains(key(column), {"libelle"}); })) {
            std::erase_if(texts, isShort);
        }
        if (payees.size() == 1) take(layout_.payee, payees.front());
        if (payees.empty() && texts.empty() && longest) texts.push_back(*longest);
        for (const std::vector<std::size_t>* columns : {&payees, &texts}) {
            for (const std::size_t column : *columns) {
                layout_.labels.push_back(key(column));
                used_[column] = true;
            }
        }
        std::erase_if(layout_.labels, [this](const std::string& label) { return repeatsAnother(label); });
    }

    // True when some cell of the column holds a space: words, not a code.
    bool holdsWords(std::size_t column) const {
        return std::any_of(rows_.begin(), rows_.end(), [column](const DelimitedRecord& row) {
            return cleanText(row.field(column)).find(' ') != std::string::npos;
        });
    }

    // A short label that another label column's cell holds on most rows ("SUPERMARCHE" beside
    // "CB SUPERMARCHE CENTRAL"): joining both would write it twice.
    bool repeatsAnother(const std::string& label) const {
        const auto position = [this](const std::string& key) {
            return static_cast<std::size_t>(std::find(layout_.columns.begin(), layout_.columns.end(), key) -
                                            layout_.columns.begin());
        };
        return std::any_of(layout_.labels.begin(), layout_.labels.end(), [&](const std::string& other) {
            if (other == label) return false;
            const auto held = std::count_if(rows_.begin(), rows_.end(), [&](const DelimitedRecord& row) {
                const std::string shorter = columnKey(row.field(position(label)));
                return columnKey(row.field(position(other))).find(shorter) != std::string::npos;
            });
            return static_cast<double>(held) >= kMostCells * static_cast<double>(rows_.size());
        });
    }

    GuessedLayout& layout_;
    std::vector<ColumnCells> cells_;
    std::span<const DelimitedRecord> rows_;
    std::vector<bool> used_;
};

}  // namespace

namespace {

// The roles of the columns under `header`, judged on the rows after it of its width that hold a date
// (not a total or a closing line).
LayoutGuess guessUnder(const std::vector<DelimitedRecord>& records, std::size_t header, char separator,
                       std::size_t fieldCount) {
    LayoutGuess guess;
    GuessedLayout& layout = guess.partial;
    layout.separator = separator;
    layout.headerLine = records[header].lineNumber;
    for (std::size_t column = 0; column < fieldCount; ++column) {
        layout.columns.push_back(columnKey(records[header].field(column)));
        layout.titles.push_back(cleanText(records[header].field(column)));
    }
    std::vector<DelimitedRecord> rows;
    std::copy_if(
        records.begin() + static_cast<std::ptrdiff_t>(header) + 1, records.end(), std::back_inserter(rows),
        [&](const DelimitedRecord& record) { return record.fields.size() == fieldCount && holdsDate(record); });
    Guesser guesser(layout, columnCells(rows, fieldCount), rows);
    guess.refusal = guesser.guessRoles();
    if (guess.refusal.empty()) guess.layout = layout;
    return guess;
}

LayoutGuess refused(std::string refusal) {
    LayoutGuess guess;
    guess.refusal = std::move(refusal);
    return guess;
}

}  // namespace

LayoutGuess guessLayout(std::string_view text) {
    const std::string_view start = textStart(text);
    const Cutting cutting = cuttingOf(start);
    if (cutting.separator == 0) {
        return refused(
            cutting.datesSeen
                ? "aucun séparateur n'en découpe les lignes en trois colonnes au moins (date, libellé, montant)"
                : "aucune colonne ne se lit comme des dates");
    }
    const std::vector<DelimitedRecord> records = splitRecords(start, cutting.separator);
    // The first row: a record of the table's width holding a date; the header: the line above it.
    const auto firstRow = std::find_if(records.begin(), records.end(), [&](const DelimitedRecord& record) {
        return record.fields.size() == cutting.fieldCount && holdsDate(record);
    });
    if (firstRow == records.end()) return refused("aucune colonne ne se lit comme des dates");
    const auto header = std::find_if(std::make_reverse_iterator(firstRow), records.rend(),
                                     [](const DelimitedRecord& record) { return !record.isBlank(); });
    // Above the first row, a line of another width, or holding a date, is a heading, not a header.
    if (header == records.rend() || header->fields.size() + 1 < cutting.fieldCount || holdsDate(*header)) {
        return refused("sa première ligne est déjà une opération : il n'a pas d'en-tête");
    }
    const auto headerIndex = static_cast<std::size_t>(records.rend() - header) - 1;
    if (headerIndex >= kHeaderSearch) return refused("aucune ligne d'en-tête n'y précède les opérations");
    return guessUnder(records, headerIndex, cutting.separator, cutting.fieldCount);
}

LayoutGuess guessLayoutUnder(std::string_view text, char separator, int headerLine) {
    const std::vector<DelimitedRecord> records = splitRecords(textStart(text), separator);
    const auto header = std::find_if(records.begin(), records.end(), [headerLine](const DelimitedRecord& record) {
        return record.lineNumber == headerLine;
    });
    if (header == records.end() || header->isBlank()) return refused("cette ligne n'est pas celle d'un en-tête");
    if (header - records.begin() >= static_cast<std::ptrdiff_t>(kHeaderSearch)) {
        return refused("l'en-tête doit être parmi les 40 premières lignes");
    }
    // The table is as wide as most of its dated rows, or as its header when none is.
    std::map<std::size_t, std::size_t> rowsByCount;
    for (auto record = header + 1; record != records.end(); ++record) {
        if (holdsDate(*record)) ++rowsByCount[record->fields.size()];
    }
    std::size_t fieldCount = header->fields.size();
    std::size_t most = 0;
    for (const auto& [count, rows] : rowsByCount) {
        if (rows > most) std::tie(fieldCount, most) = std::pair(count, rows);
    }
    return guessUnder(records, static_cast<std::size_t>(header - records.begin()), separator, fieldCount);
}

}  // namespace relvo
