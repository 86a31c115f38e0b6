#include "read/banks/BankLayouts.h"

namespace relvo {
namespace {

// "Carrefour | CARTE 10/02/26 CARREFOUR CB*1234": the name the bank recognised, then its label.
constexpr LabelRule kLabelRules[] = {
    {"{*} | CARTE {date} {payee} CB*{card}", LabelKind::cardPayment},
    {"CARTE {date} {payee} CB*{card}", LabelKind::cardPayment},
    {"CARTE {date} {payee}", LabelKind::cardPayment},
    {"PRLV SEPA {payee}", LabelKind::directDebit},
    {"VIR SEPA {payee}", LabelKind::transfer},
    {"VIR {*}", LabelKind::transfer},
    {"INTERETS{*}", LabelKind::interest},
};

// The bank code of every BoursoBank account (its RIBs read "40618 80264 ...").
constexpr std::string_view kBoursoBankCode = "40618";

// Every account of the customer in one file; amounts with a decimal comma, the balance with a
// point since 2022 (a comma before); ISO dates (some files day first). Each generation adds a column.
ColumnLayout boursoramaColumns(std::string_view name, std::vector<std::string_view> columns,
                               char balanceDecimalMark = '.') {
    return ColumnLayout{
        .name = name,
        .bank = "Boursorama",
        .columns = std::move(columns),
        .date = "dateop",
        .valueDate = "dateval",
        .labels = {"label"},
        .amount = "amount",
        .balance = "accountbalance",
        .balanceDecimalMark = balanceDecimalMark,
        .account = "accountnum",
        .accountLabel = "accountlabel",
        .bankCode = kBoursoBankCode,
        .labelRules = kLabelRules,
        .dateForm = DateForm::dayFirstOrIsoDate,
    };
}

}  // namespace

const ColumnLayout& boursorama2019Layout() {
    static const ColumnLayout layout = boursoramaColumns("Boursorama (2019)",
                                                         {"dateop", "dateval", "label", "category", "categoryparent",
                                                          "amount", "accountnum", "accountlabel", "accountbalance"},
                                                         ',');
    return layout;
}

const ColumnLayout& boursorama2022Layout() {
    static const ColumnLayout layout =
        boursoramaColumns("Boursorama (2022)", {"dateop", "dateval", "label", "category", "categoryparent", "amount",
                                                "comment", "accountnum", "accountlabel", "accountbalance"});
    return layout;
}

const ColumnLayout& boursoramaLayout() {
    static const ColumnLayout layout =
        boursoramaColumns("BoursoBank", {"dateop", "dateval", "label", "category", "categoryparent", "supplierfound",
                                         "amount", "comment", "accountnum", "accountlabel", "accountbalance"});
    return layout;
}

}  // namespace relvo
