#include "read/tsv/TsvLabelRules.h"

namespace relvo {
namespace {

using enum LabelKind;

// "PAIEMENT PAR CARTE X4527 CAFÉ DES ARTS 01/03", "VIR SEPA RECU /DE EMPLOYEUR SARL DUPONT /MOTIF SALAIRE MARS",
// "PRLV SEPA IMPÔTS DGFIP ECH/06/03", "RETRAIT DAB 20/03 14H30 DISTRIBUTEUR 12345", "CHEQUE N° 1234567",
// and La Banque Postale's card labels, read from their start: "CARTE X1111 14/03/26 A 14H30 RETRAIT DAB
// PARIS", "ACHAT CB MARCHE 12.03.26 CARTE NUMERO 111", "CREDIT CARTE BANCAIRE LIBRAIRIE 13.03.26 ...".
constexpr LabelRule kRules[] = {
    {"PAIEMENT PAR CARTE BANCAIRE X{card} {payee} {date}", cardPayment},
    {"PAIEMENT PAR CARTE X{card} {payee} {date}", cardPayment},
    {"PAIEMENT PAR CARTE X{card} {payee}", cardPayment},
    {"CARTE X{card} {date} A {time} RETRAIT DAB {payee}", cashWithdrawal},
    {"CARTE X{card} {payee} {date}", cardPayment},
    {"DEBIT CARTE BANCAIRE {payee}", cardPayment},
    {"CREDIT CARTE BANCAIRE {payee} {date} ...", cardPayment},
    {"ACHAT CB {payee} {date} EUR {*} CARTE NUMERO {card} ...", cardPayment},
    {"ACHAT CB {payee} {date} CARTE NUMERO {card} ...", cardPayment},
    {"ACHAT CB {payee} {date} ...", cardPayment},
    {"RETRAIT DAB {date} {time} {payee}", cashWithdrawal},
    {"RETRAIT DAB {date} {payee}", cashWithdrawal},
    {"PRLV SEPA {payee} ECH/{*} REF {ref}", directDebit},
    {"PRLV SEPA {payee} ECH/{*}", directDebit},
    {"PRLV SEPA {payee}", directDebit},
    {"VIR SEPA RECU /DE {payee} /MOTIF {reason} /REF {ref}", transfer},
    {"VIR SEPA RECU /DE {payee} /MOTIF {reason}", transfer},
    {"VIR SEPA RECU /DE {payee}", transfer},
    {"CHEQUE N\xB0 {ref}", cheque},
    {"FRAIS {*}", fee},
    {"COMMISSION{*}", fee},
    {"CARTEBLEUE COTISATION", fee},
    {"INTERETS{*}", interest},
};

}  // namespace

std::span<const LabelRule> tsvLabelRules() { return kRules; }

}  // namespace relvo
