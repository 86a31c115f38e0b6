#include "read/labels/LabelRules.h"

#include <algorithm>

#include "text/Characters.h"

namespace relvo {
namespace {

// Upper case of a Windows-1252 letter: ASCII, and the accented letters 0xE0 to 0xFE (0xF7 is "÷").
unsigned char folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z') return byte - 0x20;
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return byte - 0x20;
    return byte;
}

int number(std::string_view digits) {
    int value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

struct DateToken {
    int day = 0, month = 0;
    std::optional<int> year;
};

// A day written dd/mm, dd/mm/yy, dd/mm/yyyy, dd.mm.yy or ddmmyy.
std::optional<DateToken> dateToken(std::string_view text) {
    const auto part = [&](std::size_t at, std::size_t size) { return text.substr(at, size); };
    const auto shortYear = [](std::string_view yy) { return 2000 + number(yy); };
    std::optional<DateToken> token;
    if (text.size() == 6 && allDigits(text)) {
        token = DateToken{number(part(0, 2)), number(part(2, 2)), shortYear(part(4, 2))};
    } else if (text.size() >= 5 && (text[2] == '/' || text[2] == '.') && allDigits(part(0, 2)) &&
               allDigits(part(3, 2))) {
        const char mark = text[2];
        token = DateToken{number(part(0, 2)), number(part(3, 2)), std::nullopt};
        if (text.size() == 8 && text[5] == mark && allDigits(part(6, 2))) {
            token->year = shortYear(part(6, 2));
        } else if (text.size() == 10 && text[5] == mark && mark == '/' && allDigits(part(6, 4))) {
            token->year = number(part(6, 4));
        } else if (text.size() != 5 || mark != '/') {
            return std::nullopt;
        }
    }
    if (token && (token->month < 1 || token->month > 12 || token->day < 1 || token->day > 31)) return std::nullopt;
    return token;
}

bool isTime(std::string_view text) {
    return text.size() == 5 && allDigits(text.substr(0, 2)) && folded(text[2]) == 'H' && allDigits(text.substr(3));
}

// A SEPA creditor identifier: country, check digits, business code, then the national part.
bool isCreditorIdentifier(std::string_view text) {
    const auto alphanumeric = [](char c) { return isDigit(c) || (c >= 'A' && c <= 'Z'); };
    return text.size() >= 8 && text.size() <= 35 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' &&
           text[1] <= 'Z' && allDigits(text.substr(2, 2)) && std::all_of(text.begin(), text.end(), alphanumeric);
}

struct Captures {
    std::string_view payee, reason, card, reference;
    std::optional<DateToken> date;
    bool hasPayee = false;
};

// The end of a pattern that reads the start of a label and leaves the rest as detail.
constexpr std::string_view kDetailFollows = " ...";

class Matcher {
public:
    Matcher(std::string_view label, std::size_t firstColumnEnd) : label_(label), firstColumnEnd_(firstColumnEnd) {}

    bool matches(std::string_view pattern, std::size_t at, Captures& captures) const {
        // Literal text and spaces in a loop; a placeholder tries the rest of the pattern itself.
        while (!pattern.empty() && pattern.front() != '{') {
            if (pattern == kDetailFollows) return endsWord(at);
            if (at >= label_.size()) return false;
            if (pattern.front() == ' ') {
                if (label_[at] != ' ') return false;
                while (at < label_.size() && label_[at] == ' ') ++at;
            } else if (folded(label_[at]) == folded(pattern.front())) {
                ++at;
            } else {
                return false;
            }
            pattern.remove_prefix(1);
        }
        if (pattern.empty()) return at == label_.size();
        const std::size_t close = pattern.find('}');
        return matchesPlaceholder(pattern.substr(1, close - 1), pattern.substr(close + 1), at, captures);
    }

private:
    bool matchesPlaceholder(std::string_view name, std::string_view rest, std::size_t at, Captures& captures) const {
        if (name == "payee" || name == "reason" || name == "*") return matchesText(name, rest, at, captures);
        if (name == "|") return at == firstColumnEnd_ && matches(rest, at, captures);
        // The other placeholders take one word, or the digits that begin it for {card}.
        std::size_t end = at;
        const bool digitsOnly = name == "card";
        while (end < label_.size() && (digitsOnly ? isDigit(label_[end]) : label_[end] != ' ')) ++end;
        const std::string_view word = label_.substr(at, end - at);
        if (word.empty()) return false;
        std::optional<DateToken> date;
        if (name == "date" && !(date = dateToken(word))) return false;
        if (name == "time" && !isTime(word)) return false;
        if (name == "ics" && !isCreditorIdentifier(word)) return false;
        if (!matches(rest, end, captures)) return false;
        if (name == "card") captures.card = word;
        if (name == "ref" || name == "ics") captures.reference = word;
        if (name == "date") captures.date = date;
        return true;
    }

    // The shortest text that lets the rest of the pattern fit; a payee or reason is never empty
    // and never begins or ends with a space.
    bool matchesText(std::string_view name, std::string_view rest, std::size_t at, Captures& captures) const {
        const bool ignored = name == "*";
        for (std::size_t end = ignored ? at : at + 1; end <= label_.size(); ++end) {
            const std::string_view text = label_.substr(at, end - at);
            if (!ignored && (text.front() == ' ' || text.back() == ' ')) continue;
            if (!mayStartAt(rest, end) || !matches(rest, end, captures)) continue;
            if (name == "payee") {
                captures.payee = text;
                captures.hasPayee = true;
            } else if (name == "reason") {
                captures.reason = text;
            }
            return true;
        }
        return false;
    }

    // Whether the label at `at` can begin what the pattern begins with: the search for where a
    // payee ends tries every position, and most fail on their first character.
    bool mayStartAt(std::string_view pattern, std::size_t at) const {
        if (pattern.empty()) return at == label_.size();
        if (pattern == kDetailFollows) return endsWord(at);
        if (pattern.front() == '{') return true;
        return at < label_.size() && folded(label_[at]) == folded(pattern.front());
    }

    // Whether the text read so far, up to `at`, ends a word: a detail never begins inside one.
    bool endsWord(std::size_t at) const { return at == label_.size() || label_[at] == ' '; }

    std::string_view label_;
    std::size_t firstColumnEnd_;
};

// Bank labels are a few dozen characters; a longer one is no shape a rule knows, and the search for
// where a payee ends, tried at every position, would grow with the square of its length.
constexpr std::size_t kLongestReadLabel = 512;

}  // namespace

LabelDetails readLabel(std::string_view label, CalendarDate booked, std::span<const LabelRule> rules,
                       std::size_t firstColumnSize) {
    LabelDetails details;
    details.payee = std::string(label);
    const std::string_view text = trimmed(label, " ");
    if (text.size() > kLongestReadLabel) return details;
    // The first column's end in the trimmed text: the spaces before the label are no part of it.
    const std::size_t leadingSpaces = std::min(label.find_first_not_of(' '), label.size());
    const std::size_t firstColumnEnd =
        firstColumnSize < leadingSpaces ? 0 : std::min(firstColumnSize - leadingSpaces, text.size());
    const Matcher matcher(text, firstColumnEnd);
    for (const LabelRule& rule : rules) {
        Captures captures;
        if (!matcher.matches(rule.pattern, 0, captures)) continue;
        details.kind = rule.kind;
        if (captures.hasPayee) details.payee = std::string(captures.payee);
        if (captures.date) {
            details.cardDate = cardDateOf(captures.date->day, captures.date->month, captures.date->year, booked);
        }
        details.card = std::string(captures.card);
        details.reference = std::string(captures.reference);
        details.reason = std::string(captures.reason);
        break;
    }
    return details;
}

}  // namespace relvo
