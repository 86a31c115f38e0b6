#include "ofx/OfxTransaction.h"

#include <algorithm>
#include <array>

#include "tsv/OperationFields.h"

namespace relvo {
namespace {

// The bytes a label cannot keep as they are in SGML text, looked up in a table: labels are read
// byte by byte.
constexpr auto kNeedsRewriting = [] {
    std::array<bool, 256> table{};
    for (int value = 0; value < 256; ++value) {
        const char character = static_cast<char>(value);
        table[value] = character == '&' || character == '<' || character == '>' || isUndecodableByte(character);
    }
    return table;
}();

bool needsRewriting(char character) { return kNeedsRewriting[static_cast<unsigned char>(character)]; }

}  // namespace

std::string ofxDate(std::string_view dateField) {
    std::string date(dateField.substr(6, 4));
    date += dateField.substr(3, 2);
    date += dateField.substr(0, 2);
    return date;
}

std::string ofxAmountText(const DecimalAmount& amount, bool invert) {
    std::string text = formatTwoDecimals(amount);
    if (invert) {
        if (!amount.negative && !amount.isZero()) {
            text.insert(0, 1, '-');
        } else {
            std::erase(text, '-');
        }
    }
    for (char& character : text) {
        if (character == ',') character = '.';
    }
    return text;
}

std::string_view ofxTransactionType(bool negativeAsWritten, std::string_view cleanLabel) {
    if (!negativeAsWritten) return "DIRECTDEP";
    if (cleanLabel.starts_with("CARTE ")) return "ATM";
    if (cleanLabel.starts_with("CHEQUE")) return "CHECK";
    if (cleanLabel.starts_with("DEBIT CARTE BANCAIRE")) return "POS";
    return "PAYMENT";
}

void appendOfxLabel(std::string& text, std::string_view cleanLabel) {
    // Most labels need nothing, and go in at once.
    if (std::none_of(cleanLabel.begin(), cleanLabel.end(), needsRewriting)) {
        text += cleanLabel;
        return;
    }
    for (const char character : cleanLabel) {
        if (character == '&') {
            text += "&amp;";
        } else if (character == '<') {
            text += "&lt;";
        } else if (character == '>') {
            text += "&gt;";
        } else {
            text += isUndecodableByte(character) ? '?' : character;
        }
    }
}

void appendOfxTransactionRecord(std::string& records, std::string_view type, std::string_view postedDate,
                                std::string_view amountText, std::string_view fitid, std::string_view chequeNumber,
                                std::string_view cleanLabel, CommentField labelElement) {
    records.append("<STMTTRN><TRNTYPE>").append(type);
    records.append("<DTPOSTED>").append(postedDate);
    records.append("<TRNAMT>").append(amountText);
    records.append("<FITID>").append(fitid);
    // An empty CHECKNUM element is not valid OFX and makes importers reject the whole file.
    if (type == "CHECK" && !chequeNumber.empty()) records.append("<CHECKNUM>").append(chequeNumber);
    records.append(labelElement == CommentField::notes ? "<MEMO>" : "<NAME>");
    appendOfxLabel(records, cleanLabel);
    records.append("</STMTTRN>");
}

}  // namespace relvo
