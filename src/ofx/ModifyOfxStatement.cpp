#include "ofx/ModifyOfxStatement.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "ofx/OfxLayout.h"
#include "text/SourceText.h"

namespace relvo {
namespace {

// The OFX elements whose value is an amount of money.
constexpr std::array<std::string_view, 22> kAmountElements = {
    "TRNAMT",    "BALAMT",   "AVAILCASH",        "MARGINBALANCE", "SHORTBALANCE", "BUYPOWER",
    "UNITPRICE", "TOTAL",    "MKTVAL",           "COMMISSION",    "FEES",         "TAXES",
    "LOAD",      "MARKUP",   "MARKDOWN",         "WITHHOLDING",   "PENALTY",      "ACCRDINT",
    "PARVALUE",  "INTEREST", "STATEWITHHOLDING", "VALUE",
};

bool isAmountElement(std::string_view name) {
    return std::find(kAmountElements.begin(), kAmountElements.end(), name) != kAmountElements.end();
}

// Puts `value`, an amount, in the chosen form by swapping "," and "." in it; any other value stays.
void setDecimalSeparator(char* value, std::size_t size, DecimalSeparator separator) {
    const std::string_view text(value, size);
    if (text.find_first_not_of("0123456789+-., ") != std::string_view::npos) return;
    const std::size_t last = text.find_last_of(",.");
    if (last == std::string_view::npos) return;
    const char wanted = separator == DecimalSeparator::point ? '.' : ',';
    if (text[last] == wanted) return;
    // The same separator more than once and no other one: grouping only, no decimals to change.
    const char other = text[last] == ',' ? '.' : ',';
    if (text.find(text[last]) != last && text.find(other) == std::string_view::npos) return;
    for (std::size_t index = 0; index < size; ++index) {
        if (value[index] == ',') {
            value[index] = '.';
        } else if (value[index] == '.') {
            value[index] = ',';
        }
    }
}

// The name of the tag opening at `open` ("<" then letters, digits or "." then ">"), or empty.
std::string_view openingTagName(std::string_view text, std::size_t open) {
    std::size_t end = open + 1;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
    if (end == open + 1 || end >= text.size() || text[end] != '>') return {};
    return text.substr(open + 1, end - open - 1);
}

void setAmountSeparators(std::string& text, DecimalSeparator separator) {
    for (std::size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        const std::string_view name = openingTagName(text, open);
        if (name.empty() || !isAmountElement(name)) continue;
        const std::size_t start = open + name.size() + 2;
        const std::size_t end = std::min(text.find_first_of("<\r\n", start), text.size());
        setDecimalSeparator(text.data() + start, end - start, separator);
    }
}

// Where the transaction opening at `start` ends: its closing tag, the next transaction or the end
// of the list, whichever comes first. Tag by tag, so that a statement is read once however long.
std::size_t transactionEnd(std::string_view text, std::size_t start) {
    for (std::size_t at = text.find('<', start); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("</STMTTRN>") || rest.starts_with("<STMTTRN>") || rest.starts_with("</BANKTRANLIST>")) {
            return at;
        }
    }
    return text.size();
}

// Where `tag` stands in `transaction` from `from` on, outside a PAYEE aggregate; npos when nowhere.
std::size_t findOutsidePayee(std::string_view transaction, std::string_view tag, std::size_t from) {
    std::size_t at = transaction.find(tag, from);
    while (at != std::string_view::npos) {
        const std::size_t payee = transaction.find("<PAYEE>", from);
        if (payee >= at) return at;
        from = transaction.find("</PAYEE>", payee);
        if (from == std::string_view::npos) return std::string_view::npos;
        at = transaction.find(tag, from);
    }
    return at;
}

// Replaces `from` by `to` (of the same length) in the transaction, outside PAYEE aggregates.
void replaceOutsidePayee(char* transaction, std::size_t size, std::string_view from, std::string_view to) {
    const std::string_view view(transaction, size);
    for (std::size_t at = findOutsidePayee(view, from, 0); at != std::string_view::npos;
         at = findOutsidePayee(view, from, at + to.size())) {
        std::copy(to.begin(), to.end(), transaction + at);
    }
}

void setCommentElement(std::string& text, CommentField commentField) {
    const bool toMemo = commentField == CommentField::notes;
    const std::string_view opening = toMemo ? "<NAME>" : "<MEMO>";
    const std::string_view closing = toMemo ? "</NAME>" : "</MEMO>";
    const std::string_view wanted = toMemo ? "<MEMO>" : "<NAME>";
    const std::string_view wantedClosing = toMemo ? "</MEMO>" : "</NAME>";
    constexpr std::string_view kTransaction = "<STMTTRN>";
    for (std::size_t start = text.find(kTransaction); start != std::string::npos;) {
        const std::size_t end = transactionEnd(text, start + kTransaction.size());
        char* const transaction = text.data() + start;
        const std::size_t size = end - start;
        if (findOutsidePayee(std::string_view(transaction, size), wanted, 0) == std::string_view::npos) {
            replaceOutsidePayee(transaction, size, opening, wanted);
            replaceOutsidePayee(transaction, size, closing, wantedClosing);
        }
        start = text.find(kTransaction, end);
    }
}

}  // namespace

bool looksLikeOfxStatement(std::string_view text) {
    const std::string_view start = text.substr(0, 1024);
    return start.find("OFXHEADER:") != std::string_view::npos || start.find("<OFX>") != std::string_view::npos;
}

ModifiedOfxStatement modifyOfxStatement(std::string_view sourceText, CommentField commentField,
                                        DecimalSeparator decimalSeparator) {
    ModifiedOfxStatement statement;
    if (!looksLikeOfxStatement(sourceText)) {
        statement.isOfxStatement = false;
        return statement;
    }
    std::string text(sourceText);
    setAmountSeparators(text, decimalSeparator);
    setCommentElement(text, commentField);
    statement.viewText = layoutOfxForDisplay(text, sourceText);
    statement.modifiedText = std::move(text);
    return statement;
}

std::optional<ModifiedOfxStatement> modifyOfxFile(const std::filesystem::path& path, CommentField commentField,
                                                  DecimalSeparator decimalSeparator) {
    std::error_code ignored;
    return modifyOfxFile(path, commentField, decimalSeparator, ignored);
}

std::optional<ModifiedOfxStatement> modifyOfxFile(const std::filesystem::path& path, CommentField commentField,
                                                  DecimalSeparator decimalSeparator, std::error_code& error) {
    const auto source = readSourceText(path, error);
    if (!source) return std::nullopt;
    return modifyOfxStatement(source->text, commentField, decimalSeparator);
}

bool writeModifiedOfx(const std::filesystem::path& path, std::string_view modifiedText) {
    ReplaceFailure ignored;
    return writeModifiedOfx(path, modifiedText, ignored);
}

bool writeModifiedOfx(const std::filesystem::path& path, std::string_view modifiedText, ReplaceFailure& failure) {
    failure = {};
    if (!looksLikeOfxStatement(modifiedText)) {
        failure.cause = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    std::string content;
    content.reserve(modifiedText.size() + 2);
    content += modifiedText;
    content += "\r\n";
    return replaceFileContent(path, content, failure);
}

}  // namespace relvo
