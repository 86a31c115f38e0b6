#include "ofx/OfxTransaction.h"

#include <algorithm>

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

void appendOfxTransactionRecord(std::string& records, const OfxTransactionRecord& record, CommentField labelElement) {
    records += "<STMTTRN><TRNTYPE>";
    records += record.type;
    records += "<DTPOSTED>";
    records += compactDate(record.postedDate);
    if (record.userDate) {
        records += "<DTUSER>";
        records += compactDate(*record.userDate);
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
    if (record.payee) {
        if (!record.payee->empty()) {
            records += "<NAME>";
            appendOfxLabel(records, *record.payee);
        }
        records += "<MEMO>";
        appendOfxLabel(records, record.label);
    } else if (labelElement == CommentField::notes) {
        records += "<MEMO>";
        appendOfxLabel(records, record.label);
    } else if (!record.label.empty()) {
        // An empty NAME makes importers reject the whole file (ofxparse: "Empty transaction name").
        records += "<NAME>";
        appendOfxLabel(records, record.label);
    }
    records += "</STMTTRN>";
}

}  // namespace relvo
