#include "read/banks/BankRules.h"
#include "read/banks/HeadingLines.h"

namespace relvo {

// The heading: the download day, the customer and account lines, "Solde au ..." with the balance,
// "Liste des opérations du compte entre le ..."; over the years, lines came and went around these.
bool creditAgricoleHeading(std::span<const DelimitedRecord> records, LayoutFacts& facts) {
    bool download = false, list = false;
    StatementAccount account;
    for (const DelimitedRecord* line : nonBlank(records)) {
        const std::string text = recordText(*line, ';');
        const std::string key = columnKey(text);
        download = download || key.starts_with("telechargement du");
        list = list || key.starts_with("liste des operations du compte entre le");
        if (const auto balanceText = afterKey(text, "Solde au ")) {
            // "18/12/19 : 13,37 EUR" or "07/05/2026 917,01 €"
            const std::size_t space = balanceText->find(' ');
            std::string_view rest = std::string_view(*balanceText).substr(std::min(space, balanceText->size()));
            rest = trimmedField(rest);
            if (rest.starts_with(":")) rest.remove_prefix(1);
            const std::string_view dateText = std::string_view(*balanceText).substr(0, space);
            const auto date = readDate(dateText, DateForm::dayMonthAnyYear);
            std::string amountText(rest);
            while (!amountText.empty() && amountText.back() == ';') amountText.pop_back();
            const auto balance = amountWithCurrency(amountText);
            if (date && balance) {
                account.closingBalance = StatementBalance{*balance, *date};
                facts.closingBalanceLine = line->lineNumber;
            }
        }
        const std::string_view first = trimmedField(line->field(0));
        if (key.find(" no ") != std::string::npos || key.find(" n\xB0 ") != std::string::npos) {
            if (const std::string digits = trailingDigits(first); digits.size() >= 8) account.number = digits;
        }
    }
    if (!download || !list) return false;
    facts.account = account;
    return true;
}

namespace {

// A line of a card's section: the card's own ("VISA DUAL DI no  4999 07xx xxxx xx60", "CB MASTERCARD
// n° 5100 00XX XXXX 1091": its kind first, or its masked number) or "Pas d'opération...".
bool isCardLine(const DelimitedRecord& record) {
    const std::string key = columnKey(recordText(record, ';'));
    for (const std::string_view kind : {"visa", "mastercard", "cb ", "carte "}) {
        if (key.starts_with(kind)) return true;
    }
    for (const std::string_view text : {"xxxx", "****", "pas d'operation"}) {
        if (key.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// After the operations come the sections of the customer's cards: a holder's name, a card line,
// "Pas d'opération..." or the card's operations, already debited as one monthly operation.
// A section opens with a line that is no row (a row opens with the digits of its date), and which
// is a card's line or the holder's just before one: a row without date, the second line of a label
// left without quotes or a row cut short by the end of the file opens none.
bool startsCreditAgricoleCardSections(const DelimitedRecord& record, const DelimitedRecord* next) {
    if (record.isBlank() || record.unclosedQuote) return false;
    const std::string_view first = trimmedField(record.field(0));
    if (record.fields.size() >= 3 && !first.empty() && first.front() >= '0' && first.front() <= '9') return false;
    return isCardLine(record) || (next != nullptr && isCardLine(*next));
}

}  // namespace relvo
