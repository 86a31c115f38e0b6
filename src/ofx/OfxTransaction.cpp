#include "ofx/OfxTransaction.h"

#include <algorithm>

#include "text/Windows1252.h"

namespace relvo {

std::string_view ofxTransactionType(bool negativeAsWritten, OperationKind kind) {
    if (!negativeAsWritten) return "DIRECTDEP";
    switch (kind) {
        case OperationKind::cardWithdrawal:
            return "ATM";
        case OperationKind::cheque:
            return "CHECK";
        case OperationKind::cardPayment:
            return "POS";
        case OperationKind::other:
            break;
    }
    return "PAYMENT";
}

std::string_view ofxTransactionType(bool negativeAsWritten, LabelKind kind) {
    switch (kind) {
        case LabelKind::cardPayment:
            return "POS";
        case LabelKind::cashWithdrawal:
            return "ATM";
        case LabelKind::directDebit:
            return "DIRECTDEBIT";
        case LabelKind::transfer:
            return "XFER";
        case LabelKind::cheque:
            return "CHECK";
        case LabelKind::fee:
            return "FEE";
        case LabelKind::interest:
            return "INT";
        case LabelKind::unknown:
            break;
    }
    return negativeAsWritten ? "DEBIT" : "CREDIT";
}

void appendOfxLabel(std::string& text, std::string_view label) {
    // Most labels hold none of the characters SGML text cannot hold: three searches of a byte
    // (memchr) cost less than a test of each byte.
    if (label.find('&') == std::string_view::npos && label.find('<') == std::string_view::npos &&
        label.find('>') == std::string_view::npos) {
        text.append(label);
        return;
    }
    // The label goes in by runs between the characters SGML text cannot hold.
    const auto isSpecial = [](char character) { return character == '&' || character == '<' || character == '>'; };
    auto run = label.begin();
    for (auto special = std::find_if(run, label.end(), isSpecial); special != label.end();
         special = std::find_if(run, label.end(), isSpecial)) {
        text.append(run, special);
        text += *special == '&' ? "&amp;" : *special == '<' ? "&lt;" : "&gt;";
        run = special + 1;
    }
    text.append(run, label.end());
}

std::string_view ofxNameText(std::string_view name) {
    std::size_t utf8Size = 0;
    for (std::size_t index = 0; index < name.size(); ++index) {
        utf8Size += utf8SizeOfWindows1252(name[index]);
        if (utf8Size > kOfxNameBytes) return name.substr(0, index);
    }
    return name;
}

namespace {

// NAME, cut where importers would cut it; true when it was.
bool appendName(std::string& records, std::string_view name) {
    const std::string_view kept = ofxNameText(name);
    records += "<NAME>";
    appendOfxLabel(records, kept);
    return kept.size() < name.size();
}

}  // namespace

void appendOfxTransactionRecord(std::string& records, const OfxTransactionRecord& record, CommentField labelElement) {
    records += "<STMTTRN><TRNTYPE>";
    records += record.type;
    records += "<DTPOSTED>";
    records += compactDate(record.postedDate);
    if (record.userDate) {
        records += "<DTUSER>";
        records += compactDate(*record.userDate);
    }
    if (record.availableDate) {
        records += "<DTAVAIL>";
        records += compactDate(*record.availableDate);
    }
    records += "<TRNAMT>";
    records += record.amountText;
    records += "<FITID>";
    appendOfxLabel(records, record.fitid);
    // An empty CHECKNUM element is not valid OFX and makes importers reject the whole file.
    if (record.type == "CHECK" && !record.chequeNumber.empty()) {
        records += "<CHECKNUM>";
        records += record.chequeNumber;
    }
    const auto appendMemo = [&] {
        records += "<MEMO>";
        appendOfxLabel(records, record.label);
    };
    if (record.payee) {
        if (!record.payee->empty()) appendName(records, *record.payee);
        appendMemo();
    } else if (labelElement == CommentField::notes) {
        appendMemo();
    } else if (!record.label.empty()) {
        // An empty NAME makes importers reject the whole file (ofxparse: "Empty transaction name").
        if (appendName(records, record.label)) appendMemo();
    }
    records += "</STMTTRN>";
}

}  // namespace relvo
