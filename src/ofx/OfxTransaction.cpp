#include "ofx/OfxTransaction.h"

#include <algorithm>
#include <array>
#include <cstring>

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

OfxDate ofxDate(std::string_view dateField) {
    return {{dateField[6], dateField[7], dateField[8], dateField[9], dateField[3], dateField[4], dateField[0],
             dateField[1]}};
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

void appendOfxTransactionRecord(std::string& records, const OfxTransactionRecord& record, CommentField labelElement) {
    constexpr std::string_view kStart = "<STMTTRN><TRNTYPE>";
    constexpr std::string_view kPosted = "<DTPOSTED>";
    constexpr std::string_view kAmount = "<TRNAMT>";
    constexpr std::string_view kFitid = "<FITID>";
    constexpr std::string_view kCheque = "<CHECKNUM>";
    constexpr std::string_view kLabelTags[] = {"<MEMO>", "<NAME>"};  // both of the same length
    constexpr std::string_view kEnd = "</STMTTRN>";
    // An empty CHECKNUM element is not valid OFX and makes importers reject the whole file.
    const bool withCheque = record.type == "CHECK" && !record.chequeNumber.empty();
    const std::string_view label = record.cleanLabel;
    const bool plainLabel = std::none_of(label.begin(), label.end(), needsRewriting);

    // The record is made in a buffer and added in one piece up to the label, and to its end when the
    // label goes in as it is: a record is made of a dozen short texts, each of which would cost a
    // call of its own. A record too long for the buffer is added piece by piece.
    std::size_t size = kStart.size() + record.type.size() + kPosted.size() + record.postedDate.digits.size() +
                       kAmount.size() + record.amountText.size() + kFitid.size() + record.fitid.size() +
                       kLabelTags[0].size();
    if (withCheque) size += kCheque.size() + record.chequeNumber.size();
    if (plainLabel) size += label.size() + kEnd.size();
    constexpr std::size_t kBufferSize = 512;
    char buffer[kBufferSize];
    char* out = buffer;
    const bool buffered = size <= kBufferSize;
    const auto put = [&](std::string_view piece) {
        if (buffered) {
            std::memcpy(out, piece.data(), piece.size());
            out += piece.size();
        } else {
            records.append(piece);
        }
    };
    put(kStart);
    put(record.type);
    put(kPosted);
    put(record.postedDate.view());
    put(kAmount);
    put(record.amountText);
    put(kFitid);
    put(record.fitid);
    if (withCheque) {
        put(kCheque);
        put(record.chequeNumber);
    }
    put(kLabelTags[labelElement == CommentField::notes ? 0 : 1]);
    if (plainLabel) {
        put(label);
        put(kEnd);
    }
    if (buffered) records.append(buffer, static_cast<std::size_t>(out - buffer));
    if (plainLabel) return;
    appendOfxLabel(records, label);
    records.append(kEnd);
}

}  // namespace relvo
