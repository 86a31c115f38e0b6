#include "ofx/ModifyOfxStatement.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ofx/OfxLayout.h"

namespace relvo {
namespace {

// True when `tag` stands at `at` in `text`.
bool hasTagAt(std::string_view text, std::size_t at, std::string_view tag) { return text.substr(at).starts_with(tag); }

// The opening tags of the OFX elements whose value is an amount of money.
constexpr std::array<std::string_view, 22> kAmountTags = {
    "<TRNAMT>",    "<BALAMT>",   "<AVAILCASH>",        "<MARGINBALANCE>", "<SHORTBALANCE>", "<BUYPOWER>",
    "<UNITPRICE>", "<TOTAL>",    "<MKTVAL>",           "<COMMISSION>",    "<FEES>",         "<TAXES>",
    "<LOAD>",      "<MARKUP>",   "<MARKDOWN>",         "<WITHHOLDING>",   "<PENALTY>",      "<ACCRDINT>",
    "<PARVALUE>",  "<INTEREST>", "<STATEWITHHOLDING>", "<VALUE>",
};

// The size of the amount element's opening tag at `open`, or 0 when no amount element opens there.
std::size_t amountTagSizeAt(std::string_view text, std::size_t open) {
    const std::size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) return 0;
    const std::string_view tag = text.substr(open, close + 1 - open);
    return std::find(kAmountTags.begin(), kAmountTags.end(), tag) != kAmountTags.end() ? tag.size() : 0;
}

// Puts the amount that starts at `start` (up to the next "<" or line end) in the chosen form: the
// last separator is the decimal mark and becomes the chosen one; any other separator groups
// thousands and goes, since importers read a grouping mark as the decimal one ("-1.234,56" gives
// "-1234.56", not "-1,234.56"). A value that is not a number, has no separator, is already in the
// chosen form or only groups ("1.234.567") stays as it is. One reading of the value tells all that
// is needed.
void setDecimalSeparatorAt(std::string& text, std::size_t start, DecimalSeparator separator) {
    std::size_t commas = 0;
    std::size_t points = 0;
    std::size_t decimalMark = std::string::npos;
    std::size_t end = start;
    for (; end < text.size(); ++end) {
        const char character = text[end];
        if (character == '<' || character == '\r' || character == '\n') break;
        if (character == ',') {
            ++commas;
            decimalMark = end;
        } else if (character == '.') {
            ++points;
            decimalMark = end;
        } else if ((character < '0' || character > '9') && character != '+' && character != '-' && character != ' ') {
            return;
        }
    }
    const char wanted = separator == DecimalSeparator::point ? '.' : ',';
    if (decimalMark == std::string::npos || text[decimalMark] == wanted) return;
    // The same separator more than once and no other one: grouping only, no decimals to change.
    const bool commaLast = text[decimalMark] == ',';
    if ((commaLast ? commas : points) > 1 && (commaLast ? points : commas) == 0) return;
    text[decimalMark] = wanted;
    const auto isGrouping = [&](char character) { return character == (commaLast ? '.' : ','); };
    const auto first = text.begin() + static_cast<std::ptrdiff_t>(start);
    const auto mark = text.begin() + static_cast<std::ptrdiff_t>(decimalMark);
    text.erase(std::remove_if(first, mark, isGrouping), mark);
}

// Puts the value of an amount element opening at `open` in the chosen form.
void setAmountSeparatorAt(std::string& text, std::size_t open, DecimalSeparator separator) {
    if (const std::size_t tagSize = amountTagSizeAt(text, open)) setDecimalSeparatorAt(text, open + tagSize, separator);
}

// True when nothing but spaces and line ends stands between `from` and the next tag or the text's end.
bool isEmptyValueAt(std::string_view text, std::size_t from) {
    const std::size_t filled = text.find_first_not_of(" \t\r\n", from);
    return filled == std::string_view::npos || text[filled] == '<';
}

// Puts the label of each transaction in the chosen element, reading the transactions one tag at a
// time. A transaction runs from <STMTTRN> to its closing tag, the next transaction or the end of the
// list, whichever comes first; one that already has the chosen element outside a PAYEE aggregate is
// left as it is, and in the others the other element's tags outside PAYEE are renamed. For NAME, a
// transaction whose MEMO is empty keeps it (an empty NAME makes importers refuse the file), and so
// does one with a PAYEE aggregate (PAYEE and NAME together make importers drop the memo).
class CommentElementSetter {
public:
    CommentElementSetter(std::string& text, CommentField commentField)
        : text_(text),
          toName_(commentField == CommentField::name),
          wanted_(toName_ ? "<NAME>" : "<MEMO>"),
          opening_(toName_ ? "<MEMO>" : "<NAME>"),
          closing_(toName_ ? "</MEMO>" : "</NAME>"),
          wantedClosing_(toName_ ? "</NAME>" : "</MEMO>") {}

    // Takes the tag opening at `at`, the next one after those already taken.
    void take(std::size_t at) {
        const std::string_view text = text_;
        if (inTransaction_ && (hasTagAt(text, at, "</STMTTRN>") || hasTagAt(text, at, kTransaction) ||
                               hasTagAt(text, at, "</BANKTRANLIST>"))) {
            finishTransaction();
        }
        if (!inTransaction_) {
            inTransaction_ = hasTagAt(text, at, kTransaction);
            return;
        }
        if (inPayee_) {
            inPayee_ = !hasTagAt(text, at, "</PAYEE>");
        } else if (hasTagAt(text, at, "<PAYEE>")) {
            inPayee_ = hasPayee_ = true;
        } else if (hasTagAt(text, at, wanted_)) {
            hasWanted_ = true;
        } else if (hasTagAt(text, at, opening_)) {
            openings_.push_back(at);
            hasEmptyOpening_ = hasEmptyOpening_ || isEmptyValueAt(text, at + opening_.size());
        } else if (hasTagAt(text, at, closing_)) {
            closings_.push_back(at);
        }
    }

    // Ends the last transaction, which may run to the end of the text.
    void finish() {
        if (inTransaction_) finishTransaction();
    }

    // The transactions whose MEMO stayed because of their PAYEE aggregate.
    int keptForPayee() const { return keptForPayee_; }

private:
    static constexpr std::string_view kTransaction = "<STMTTRN>";

    void finishTransaction() {
        const bool keptForPayee = toName_ && hasPayee_ && !hasWanted_ && !openings_.empty();
        if (keptForPayee) ++keptForPayee_;
        if (!hasWanted_ && !keptForPayee && !(toName_ && hasEmptyOpening_)) {
            for (const std::size_t at : openings_) text_.replace(at, wanted_.size(), wanted_);
            for (const std::size_t at : closings_) text_.replace(at, wantedClosing_.size(), wantedClosing_);
        }
        openings_.clear();
        closings_.clear();
        inTransaction_ = inPayee_ = hasPayee_ = hasWanted_ = hasEmptyOpening_ = false;
    }

    std::string& text_;
    bool toName_;
    std::string_view wanted_, opening_, closing_, wantedClosing_;
    bool inTransaction_ = false;
    bool inPayee_ = false;
    bool hasPayee_ = false;
    bool hasWanted_ = false;
    bool hasEmptyOpening_ = false;
    int keptForPayee_ = 0;
    std::vector<std::size_t> openings_, closings_;  // of the transaction being read, outside PAYEE
};

// Both changes in one reading of the tags. They touch different bytes (amount values, label tag
// names) and neither makes nor removes a tag, so doing them together is doing one after the other.
// A grouping mark taken out of an amount shortens the text only after the tag being read, so the
// label tags already found keep their positions.
// Gives the number of transactions that kept their MEMO for their PAYEE aggregate.
int setAmountsAndCommentElement(std::string& text, DecimalSeparator separator, CommentField commentField) {
    CommentElementSetter commentElement(text, commentField);
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        setAmountSeparatorAt(text, at, separator);
        commentElement.take(at);
    }
    commentElement.finish();
    return commentElement.keptForPayee();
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
    statement.keptForPayee = setAmountsAndCommentElement(text, decimalSeparator, commentField);
    statement.viewText = layoutOfxForDisplay(text, sourceText);
    statement.modifiedText = std::move(text);
    return statement;
}

std::string keptForPayeeText(int count) {
    if (count == 0) return {};
    if (count == 1) return "1 opération garde son MEMO : son bloc PAYEE porte déjà le nom.";
    return std::to_string(count) + " opérations gardent leur MEMO : leur bloc PAYEE porte déjà le nom.";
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
