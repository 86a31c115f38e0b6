#include "read/tsv/TsvLabelRules.h"

namespace relvo {
namespace {

using enum LabelKind;

// "PAIEMENT PAR CARTE X4527 CAFÉ DES ARTS 01/03", "VIR SEPA RECU /DE EMPLOYEUR SARL DUPONT /MOTIF SALAIRE MARS",
// "PRLV SEPA IMPÔTS DGFIP ECH/06/03", "RETRAIT DAB 20/03 14H30 DISTRIBUTEUR 12345", "CHEQUE N° 1234567".
constexpr LabelRule kRules[] = {
    {"PAIEMENT PAR CARTE BANCAIRE X{card} {payee} {date}", cardPayment},
    {"PAIEMENT PAR CARTE X{card} {payee} {date}", cardPayment},
    {"PAIEMENT PAR CARTE X{card} {payee}", cardPayment},
    {"CARTE X{card} {payee} {date}", cardPayment},
    {"DEBIT CARTE BANCAIRE {payee}", cardPayment},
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
