#include "read/guess/LayoutGuess.h"

#include <algorithm>
#include <array>
#include <map>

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

// The separator that cuts the most records into one number of fields, three at least; with that
// number. Nothing when none does.
struct Cutting {
    char separator = 0;
    std::size_t fieldCount = 0;
    std::size_t records = 0;
};

Cutting cuttingOf(std::string_view text) {
    Cutting best;
    for (const char separator : {';', '\t', ',', '|'}) {
        std::map<std::size_t, std::size_t> recordsByCount;
        for (const DelimitedRecord& record : splitRecords(text, separator)) {
            if (!record.isBlank()) ++recordsByCount[record.fields.size()];
        }
        for (const auto& [count, records] : recordsByCount) {
            if (count >= 3 && records > best.records) best = {separator, count, records};
        }
    }
    return best;
}

constexpr std::array kDateForms = {DateForm::dayMonthYear, DateForm::yearMonthDay, DateForm::dayMonthYearDashes,
                                   DateForm::dayMonthShortYear};

// What a column's filled cells read as.
struct ColumnCells {
    std::size_t filled = 0;
    std::size_t datesRead = 0;  // in `dateForm`, the form that reads the most
    DateForm dateForm = DateForm::dayMonthYear;
    std::size_t amountsRead = 0;
    std::size_t commaAmounts = 0, pointAmounts = 0;  // read, writing each decimal mark
    std::size_t withDecimals = 0;                    // amounts written with a decimal mark
    std::size_t currencyCodes = 0;  // three capital letters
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
        guessByName(layout_.reference, {"reference", "ref.", "numero d'operation", "transaction id", "id"});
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
    std::vector<std::size_t> unused(bool (ColumnCells::*shape)() const) const {
        std::vector<std::size_t> found;
        for (std::size_t column = 0; column < cells_.size(); ++column) {
            if (!used_[column] && !key(column).empty() && (cells_[column].*shape)()) found.push_back(column);
        }
        return found;
    }

    std::string guessDates() {
        std::vector<std::size_t> dates = unused(&ColumnCells::isDates);
        if (dates.empty()) return "aucune colonne ne se lit comme des dates";
        std::vector<std::size_t> booking;
        for (const std::size_t column : dates) {
            if (contains(key(column), {"valeur", "value"})) {
                if (layout_.valueDate.empty()) take(layout_.valueDate, column);
            } else {
                booking.push_back(column);
            }
        }
        if (booking.size() > 1) {
            // The bank's own date of the operation, when one header says so.
            const auto named = std::find_if(booking.begin(), booking.end(), [this](std::size_t column) {
                return key(column) == "date" || contains(key(column), {"operation", "comptab", "booking", "dateop"});
            });
            if (named == booking.end()) return "deux colonnes se lisent comme la date des opérations : " +
                                               quotedTitles(layout_, booking);
            booking = {*named};
        }
        if (booking.empty()) return "aucune colonne de dates n'est celle des opérations";
        take(layout_.date, booking.front());
        layout_.dateForm = cells_[booking.front()].dateForm;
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
        const auto debit = named({"debit"});
        const auto credit = named({"credit"});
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
        if (amounts.size() > 1) return "plusieurs colonnes se lisent comme le montant : " + quotedTitles(layout_, amounts);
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
        if (rows_.size() < 2) return false;
        bool oldestFirst = true, newestFirst = true;
        for (std::size_t index = 1; index < rows_.size(); ++index) {
            const auto before = readAmount(rows_[index - 1].field(column), mark);
            const auto after = readAmount(rows_[index].field(column), mark);
            const auto beforeCents = before ? centsOf(*before) : std::nullopt;
            const auto afterCents = after ? centsOf(*after) : std::nullopt;
            const auto earlierAmount = amountCents(rows_[index - 1]);
            const auto laterAmount = amountCents(rows_[index]);
            if (!beforeCents || !afterCents || !earlierAmount || !laterAmount) return false;
            oldestFirst = oldestFirst && *afterCents == *beforeCents + *laterAmount;
            newestFirst = newestFirst && *beforeCents == *afterCents + *earlierAmount;
        }
        return oldestFirst || newestFirst;
    }

    void guessByName(std::string& role, std::initializer_list<std::string_view> words) {
        for (std::size_t column = 0; column < cells_.size(); ++column) {
            if (!used_[column] && cells_[column].filled > 0 && contains(key(column), words)) {
                take(role, column);
                return;
            }
        }
    }

    void guessCurrency() {
        const std::vector<std::size_t> currencies = unused(&ColumnCells::isCurrency);
        if (currencies.size() == 1) take(layout_.currency, currencies.front());
    }

    // The columns a header names as labels, in file order; else the longest text of the others.
    void guessLabels() {
        std::optional<std::size_t> longest;
        for (std::size_t column = 0; column < cells_.size(); ++column) {
            const ColumnCells& cells = cells_[column];
            if (used_[column] || key(column).empty() || cells.filled == 0 || cells.isAmounts() || cells.isDates() ||
                contains(key(column), {"compte", "account"}))
                continue;
            if (contains(key(column), {"libelle", "description", "label", "intitule", "detail", "motif"})) {
                layout_.labels.push_back(key(column));
                used_[column] = true;
            } else if (!longest || cells.textLength > cells_[*longest].textLength) {
                longest = column;
            }
        }
        if (layout_.labels.empty() && longest) layout_.labels.push_back(key(*longest));
        std::erase_if(layout_.labels, [this](const std::string& label) { return repeatsAnother(label); });
    }

    // A short label each of whose cells another label column's cell holds ("CARTE X1306" beside
    // "CARTE X1306 17/02 CAFE"): joining both would write it twice.
    bool repeatsAnother(const std::string& label) const {
        const auto position = [this](const std::string& key) {
            return static_cast<std::size_t>(std::find(layout_.columns.begin(), layout_.columns.end(), key) -
                                            layout_.columns.begin());
        };
        return std::any_of(layout_.labels.begin(), layout_.labels.end(), [&](const std::string& other) {
            return other != label && std::all_of(rows_.begin(), rows_.end(), [&](const DelimitedRecord& row) {
                       const std::string shorter = cleanText(row.field(position(label)));
                       return cleanText(row.field(position(other))).find(shorter) != std::string::npos;
                   });
        });
    }

    GuessedLayout& layout_;
    std::vector<ColumnCells> cells_;
    std::span<const DelimitedRecord> rows_;
    std::vector<bool> used_;
};

}  // namespace

LayoutGuess guessLayout(std::string_view text) {
    const std::string_view start = textStart(text);
    const Cutting cutting = cuttingOf(start);
    if (cutting.separator == 0) return {std::nullopt, "aucun séparateur n'en découpe les lignes en colonnes"};
    const std::vector<DelimitedRecord> records = splitRecords(start, cutting.separator);
    // The header: the first record of the table's width within the first records, before a row.
    const auto header = std::find_if(records.begin(), records.begin() + std::min(records.size(), kHeaderSearch),
                                     [&](const DelimitedRecord& record) {
                                         return record.fields.size() == cutting.fieldCount && !record.isBlank();
                                     });
    if (header == records.end() || header + 1 == records.end()) {
        return {std::nullopt, "aucune ligne d'en-tête n'y précède les opérations"};
    }
    std::vector<DelimitedRecord> rows;
    std::copy_if(header + 1, records.end(), std::back_inserter(rows),
                 [&](const DelimitedRecord& record) { return record.fields.size() == cutting.fieldCount; });
    GuessedLayout layout;
    layout.separator = cutting.separator;
    layout.headerLine = header->lineNumber;
    for (const std::string& field : header->fields) {
        layout.columns.push_back(columnKey(field));
        layout.titles.push_back(cleanText(field));
    }
    // A first line holding a date is a row: the file has no header.
    for (const ColumnCells& column : columnCells(std::span(&*header, 1), cutting.fieldCount)) {
        if (column.datesRead > 0) return {std::nullopt, "sa première ligne est déjà une opération : il n'a pas d'en-tête"};
    }
    Guesser guesser(layout, columnCells(rows, cutting.fieldCount), rows);
    if (std::string refusal = guesser.guessRoles(); !refusal.empty()) return {std::nullopt, std::move(refusal)};
    return {std::move(layout), {}};
}

ColumnLayout columnLayoutOf(const GuessedLayout& guessed) {
    ColumnLayout layout;
    layout.name = "deviné";
    layout.separator = guessed.separator;
    for (const std::string& column : guessed.columns) layout.columns.push_back(column);
    while (!layout.columns.empty() && layout.columns.back().empty()) layout.columns.pop_back();
    layout.date = guessed.date;
    layout.valueDate = guessed.valueDate;
    for (const std::string& label : guessed.labels) layout.labels.push_back(label);
    layout.amount = guessed.amount;
    layout.debit = guessed.debit;
    layout.credit = guessed.credit;
    layout.balance = guessed.balance;
    layout.runningBalance = guessed.runningBalance;
    layout.balanceDecimalMark = guessed.balanceDecimalMark;
    layout.reference = guessed.reference;
    layout.currency = guessed.currency;
    layout.dateForm = guessed.dateForm;
    layout.decimalMark = guessed.decimalMark;
    // Whatever stands above the header is a heading the guess leaves aside.
    layout.preamble = [](std::span<const DelimitedRecord>, LayoutFacts&) { return true; };
    return layout;
}

}  // namespace relvo
