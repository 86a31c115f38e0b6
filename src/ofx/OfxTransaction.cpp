#include "ofx/OfxTransaction.h"

namespace relvo {
namespace {

// Characters `first` (from 1) onwards, at most `count`; empty past the end, as positions in a
// field that may be shorter than expected.
std::string_view piece(std::string_view text, std::size_t first, std::size_t count) {
    if (first > text.size()) return {};
    return text.substr(first - 1, count);
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

constexpr std::string_view kChequePrefix = "CHEQUE N\xB0";  // the degree sign is byte 0xB0
constexpr std::string_view kLineBreakMarker = "&C";

}  // namespace

std::string cleanOfxField(std::string_view field) {
    std::string buffer;
    return std::string(cleanOfxFieldView(field, buffer));
}

std::string_view cleanOfxFieldView(std::string_view field, std::string& buffer) {
    // Most fields hold neither, and are used as they are.
    // Two library searches: far quicker than a test of each character on fields this short.
    if (field.find('"') == std::string_view::npos && field.find('\n') == std::string_view::npos) {
        return field;
    }
    buffer.clear();
    for (const char character : field) {
        if (character == '\n') {
            buffer += kLineBreakMarker;
        } else if (character != '"') {
            buffer += character;
        }
    }
    return buffer;
}

std::string ofxDate(std::string_view dateField) {
    std::string date(piece(dateField, 7, 10));
    date += piece(dateField, 4, 2);
    date += piece(dateField, 1, 2);
    return date;
}

std::string_view ofxLabelLine(std::string_view cleanLabel) {
    return cleanLabel.substr(0, cleanLabel.find(kLineBreakMarker));
}

std::string_view ofxChequeNumber(std::string_view cleanLabel) {
    if (!startsWith(cleanLabel, kChequePrefix)) return {};
    return piece(cleanLabel, 11, 8);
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

std::string_view ofxTransactionType(const DecimalAmount& amount, std::string_view labelLine) {
    if (amount.isZero()) return {};
    if (!amount.negative) return "DIRECTDEP";
    if (startsWith(labelLine, "CARTE ")) return "ATM";
    if (startsWith(labelLine, "CHEQUE")) return "CHECK";
    if (startsWith(labelLine, "DEBIT CARTE BANCAIRE")) return "POS";
    return "PAYMENT";
}

void appendOfxTransactionRecord(std::string& records, std::string_view type, std::string_view postedDate,
                                std::string_view amountText, std::string_view fitid, std::string_view chequeNumber,
                                std::string_view labelLine) {
    records.append("<STMTTRN><TRNTYPE>").append(type);
    records.append("<DTPOSTED>").append(postedDate);
    records.append("<TRNAMT>").append(amountText);
    records.append("<FITID>").append(fitid);
    // An empty CHECKNUM element is not valid OFX and makes importers reject the whole file.
    if (type == "CHECK" && !chequeNumber.empty()) records.append("<CHECKNUM>").append(chequeNumber);
    records.append("<NAME>").append(labelLine);
    records.append("</STMTTRN>");
}

}  // namespace relvo
