// Each bank's label rules on the shapes its exports write (its reader's fixtures and the public
// descriptions of its files), labels in Windows-1252 as the readers give them.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

#include "read/StatementFormats.h"
#include "read/banks/BankLayouts.h"
#include "read/labels/LabelRules.h"
#include "read/tsv/TsvLabelRules.h"

namespace relvo {
namespace {

using enum LabelKind;
using Date = std::optional<CalendarDate>;

// One label and what readLabel must find in it. It holds the rules to try and the booking date
// that settles the card day's year. It also holds the expected payee (nullptr when that is the
// whole label), the card day if any, and the kind. The card digits, reference and reason are each
// expected empty unless given.
struct LabelCase {
    const char* name;
    std::span<const LabelRule> rules;
    const char* label;
    CalendarDate booked;
    const char* payee;  // nullptr: the whole label
    Date cardDate;
    LabelKind kind;
    const char* card = "";
    const char* reference = "";
    const char* reason = "";
};

// The TAB export's rules, given as a span like the others.
std::span<const LabelRule> tsv() { return tsvLabelRules(); }
// A layout's label rules, as a span over its labelRules.
std::span<const LabelRule> rulesOf(const ColumnLayout& layout) { return layout.labelRules; }

// Reads the label with its booking date and rules, then checks each detail. The trace names the
// case, so a failure inside a loop says which one.
void expectRead(const LabelCase& testCase) {
    SCOPED_TRACE(testCase.name);
    const LabelDetails details = readLabel(testCase.label, testCase.booked, testCase.rules);
    // A null payee in the case means the label is expected back whole.
    EXPECT_EQ(details.payee, testCase.payee ? testCase.payee : testCase.label);
    EXPECT_EQ(details.cardDate, testCase.cardDate);
    EXPECT_EQ(details.kind, testCase.kind);
    EXPECT_EQ(details.card, testCase.card);
    EXPECT_EQ(details.reference, testCase.reference);
    EXPECT_EQ(details.reason, testCase.reason);
}

// Each case is a label shape a bank writes. "CARTE X4527 BOULANGERIE 30/03" booked on 2024-03-31
// gives card 4527, payee BOULANGERIE and card day 2024-03-30. A due day after "ECH/" is not taken
// as a card day, "REF" gives the reference and "/MOTIF" the reason. A case that stays whole keeps
// the label as its payee while still taking a kind, and sometimes a reference as with the cheque
// number.
TEST(LabelRules, ReadEachBanksLabels) {
    // Card days come in several forms, traced from the cases. "DU 030326" gives 2026-03-03,
    // "12.03.26" gives 2026-03-12 and "FACT 141124" gives 2024-11-14. "250521" at the start gives
    // 2021-05-25, and "24/03/19" gives 2019-03-24.
    const LabelCase cases[] = {
        // The bank's TAB export.
        {"TAB card payment",
         tsv(),
         "PAIEMENT PAR CARTE X4527 CAF\xC9 DES ARTS 01/03",
         {2024, 3, 2},
         "CAF\xC9 DES ARTS",
         CalendarDate{2024, 3, 1},
         cardPayment,
         "4527"},
        {"TAB card payment, town in the payee",
         tsv(),
         "PAIEMENT PAR CARTE BANCAIRE X1234 RESTAURANT LE PR\xC9 VERT LYON 9E 14/03",
         {2024, 3, 15},
         "RESTAURANT LE PR\xC9 VERT LYON 9E",
         CalendarDate{2024, 3, 14},
         cardPayment,
         "1234"},
        {"TAB card payment without its day",
         tsv(),
         "PAIEMENT PAR CARTE X4527 CAF\xC9 DES ARTS",
         {2024, 3, 24},
         "CAF\xC9 DES ARTS",
         std::nullopt,
         cardPayment,
         "4527"},
        {"TAB card, day last",
         tsv(),
         "CARTE X4527 BOULANGERIE 30/03",
         {2024, 3, 31},
         "BOULANGERIE",
         CalendarDate{2024, 3, 30},
         cardPayment,
         "4527"},
        {"TAB direct debit and its due day",
         tsv(),
         "PRLV SEPA IMP\xD4TS DGFIP ECH/06/03",
         {2024, 3, 6},
         "IMP\xD4TS DGFIP",
         std::nullopt,
         directDebit},
        {"TAB direct debit with its reference",
         tsv(),
         "PRLV SEPA ORANGE SA ECH/05/03 REF 123456789",
         {2024, 3, 5},
         "ORANGE SA",
         std::nullopt,
         directDebit,
         "",
         "123456789"},
        {"TAB transfer and its reason",
         tsv(),
         "VIR SEPA RECU /DE EMPLOYEUR SARL DUPONT /MOTIF SALAIRE MARS",
         {2024, 3, 5},
         "EMPLOYEUR SARL DUPONT",
         std::nullopt,
         transfer,
         "",
         "",
         "SALAIRE MARS"},
        {"TAB transfer without reason",
         tsv(),
         "VIR SEPA RECU /DE NOTAIRE",
         {2024, 3, 7},
         "NOTAIRE",
         std::nullopt,
         transfer},
        {"TAB cash withdrawal",
         tsv(),
         "RETRAIT DAB 20/03 PARIS",
         {2024, 3, 21},
         "PARIS",
         CalendarDate{2024, 3, 20},
         cashWithdrawal},
        {"TAB cash withdrawal and its hour",
         tsv(),
         "RETRAIT DAB 20/03 14H30 DISTRIBUTEUR 12345",
         {2024, 3, 21},
         "DISTRIBUTEUR 12345",
         CalendarDate{2024, 3, 20},
         cashWithdrawal},
        {"TAB cheque stays whole",
         tsv(),
         "CHEQUE N\xB0 1234599",
         {2024, 3, 4},
         nullptr,
         std::nullopt,
         cheque,
         "",
         "1234599"},
        {"TAB interest stays whole", tsv(), "INTERETS", {2024, 3, 22}, nullptr, std::nullopt, interest},
        {"TAB unknown label stays whole", tsv(), "CARTE ABC", {2007, 5, 28}, nullptr, std::nullopt, unknown},
        {"TAB label of no rule stays whole",
         tsv(),
         "REMISE CHEQUES 3 CHQ",
         {2024, 3, 4},
         nullptr,
         std::nullopt,
         unknown},

        {"Société Générale card",
         rulesOf(societeGenerale2019Layout()),
         "CARTE X7527 15/11 METRO    ",
         {2019, 11, 15},
         "METRO",
         CalendarDate{2019, 11, 15},
         cardPayment,
         "7527"},
        {"Société Générale transfer and its reason",
         rulesOf(societeGeneraleLayout()),
         "VIR RECU 1234567 DE: EMPLOYEUR EXEMPLE MOTIF: SALAIRE FEVRIER",
         {2026, 2, 10},
         "EMPLOYEUR EXEMPLE",
         std::nullopt,
         transfer,
         "",
         "1234567",
         "SALAIRE FEVRIER"},
        {"Société Générale padded transfer",
         rulesOf(societeGenerale2019Layout()),
         "VIR RECU    1234567 DE: EMPLOYEUR EXEMPLE",
         {2019, 11, 12},
         "EMPLOYEUR EXEMPLE",
         std::nullopt,
         transfer,
         "",
         "1234567"},
        {"Société Générale direct debit",
         rulesOf(societeGeneraleLayout()),
         "PRELEVEMENT EUROPEEN 9876543 DE: ASSURANCE EXEMPLE",
         {2026, 2, 3},
         "ASSURANCE EXEMPLE",
         std::nullopt,
         directDebit,
         "",
         "9876543"},

        {"BNP card bill",
         rulesOf(bnpParibasLayout()),
         "FACTURE CARTE DU 030326 SUPER U",
         {2026, 3, 4},
         "SUPER U",
         CalendarDate{2026, 3, 3},
         cardPayment},
        {"BNP transfer",
         rulesOf(bnpParibasLayout()),
         "VIR SEPA RECU /DE EMPLOYEUR EXEMPLE",
         {2022, 3, 1},
         "EMPLOYEUR EXEMPLE",
         std::nullopt,
         transfer},
        {"BNP loan stays whole",
         rulesOf(bnpParibasLayout()),
         "AMORTISSEMENT PRET 1234",
         {2022, 3, 15},
         nullptr,
         std::nullopt,
         unknown},

        {"Crédit Agricole card, three lines joined",
         rulesOf(creditAgricoleLayout()),
         "Paiement Par Carte Boulangerie Exemple 17/12",
         {2019, 12, 18},
         "Boulangerie Exemple",
         CalendarDate{2019, 12, 17},
         cardPayment},
        {"Crédit Agricole direct debit and its creditor",
         rulesOf(creditAgricoleLayout()),
         "Pr\xE9l\xE8vement ASSURANCE EXEMPLE FR41ZZZ000000",
         {2026, 6, 2},
         "ASSURANCE EXEMPLE",
         std::nullopt,
         directDebit,
         "",
         "FR41ZZZ000000"},
        {"Crédit Agricole card total stays whole",
         rulesOf(creditAgricoleLayout()),
         "Pr\xE9l\xE8vement carte DEPENSES CARTE X1091 AU 18/06/26",
         {2026, 6, 30},
         nullptr,
         std::nullopt,
         cardPayment},
        {"Crédit Agricole transfer stays whole",
         rulesOf(creditAgricoleLayout()),
         "Virement en votre faveur EMPLOYEUR EXEMPLE SALAIRE JUIN",
         {2026, 6, 15},
         nullptr,
         std::nullopt,
         transfer},
        {"Crédit Agricole cheque deposit stays whole",
         rulesOf(creditAgricoleLayout()),
         "3446335 Remise De Cheque",
         {2019, 12, 18},
         nullptr,
         std::nullopt,
         cheque,
         "",
         "3446335"},

        {"Banque Postale card",
         rulesOf(banquePostaleCsvLayout()),
         "ACHAT CB SAMPLE MARKET 12.03.26 EUR 45,20 CARTE NUMERO 111",
         {2026, 3, 15},
         "SAMPLE MARKET",
         CalendarDate{2026, 3, 12},
         cardPayment,
         "111"},
        {"Banque Postale card, padded",
         rulesOf(banquePostaleTabLayout()),
         "ACHAT CB MARCHE EXEMPLE 12.03.26 EUR    45,20 CARTE NUMERO                111  ",
         {2026, 3, 15},
         "MARCHE EXEMPLE",
         CalendarDate{2026, 3, 12},
         cardPayment,
         "111"},
        {"Banque Postale transfer from",
         rulesOf(banquePostaleCsvLayout()),
         "VIREMENT DE CAF EXEMPLE",
         {2020, 9, 4},
         "CAF EXEMPLE",
         std::nullopt,
         transfer},
        {"Banque Postale transfer to stays whole",
         rulesOf(banquePostaleCsvLayout()),
         "VIREMENT POUR PROPRIETAIRE EXEMPLE LOYER",
         {2020, 9, 7},
         nullptr,
         std::nullopt,
         transfer},

        {"BPCE card",
         rulesOf(bpceLayout()),
         "CB SUPERMARCHE CENTRAL FACT 141124",
         {2024, 11, 15},
         "SUPERMARCHE CENTRAL",
         CalendarDate{2024, 11, 14},
         cardPayment},
        {"BPCE card and its digits in the next column",
         rulesOf(bpceLayout()),
         "CB CAF\xC9 DES ARTS FACT 071124 071124 CB****2593-",
         {2024, 11, 8},
         "CAF\xC9 DES ARTS",
         CalendarDate{2024, 11, 7},
         cardPayment,
         "2593"},
        {"Banque Populaire card, day first",
         rulesOf(banquePopulaireOldLayout()),
         "250521 CB****3333 RELAIS DU LAC BLEU 74ANNECY",
         {2021, 5, 26},
         "RELAIS DU LAC BLEU 74ANNECY",
         CalendarDate{2021, 5, 25},
         cardPayment,
         "3333"},
        {"Banque Populaire transfer stays whole",
         rulesOf(banquePopulaireOldLayout()),
         "VIR LOYER MAI",
         {2021, 5, 28},
         nullptr,
         std::nullopt,
         transfer},

        {"Caisse d'Épargne card and its detail",
         rulesOf(caisseEpargneOldLayout()),
         "CB BOULANGERIE EXEMPLE FACT 271016",
         {2016, 10, 28},
         "BOULANGERIE EXEMPLE",
         CalendarDate{2016, 10, 27},
         cardPayment},
        {"Caisse d'Épargne direct debit and its due day",
         rulesOf(caisseEpargneOldLayout()),
         "PRLV SEPA ENERGIE EXEMPLE ECHEANCE 30/01/18",
         {2018, 1, 30},
         "ENERGIE EXEMPLE",
         std::nullopt,
         directDebit},

        {"Crédit Mutuel card",
         rulesOf(creditMutuelLayout()),
         "CARTE 09/10 PHARMACIE EXEMPLE",
         {2025, 10, 10},
         "PHARMACIE EXEMPLE",
         CalendarDate{2025, 10, 9},
         cardPayment},
        {"Crédit Mutuel transfer from",
         rulesOf(creditMutuelLayout()),
         "VIR DE M JEAN EXEMPLE",
         {2025, 12, 4},
         "M JEAN EXEMPLE",
         std::nullopt,
         transfer},
        {"Crédit Mutuel transfer stays whole",
         rulesOf(creditMutuelLayout()),
         "VIR SOCIETE EXEMPLE SALAIRE NOVEMBRE",
         {2025, 11, 5},
         nullptr,
         std::nullopt,
         transfer},
        {"CIC transfer stays whole",
         rulesOf(cicCommaLayout()),
         "VIREMENT CLUB EXEMPLE, COTISATIONS",
         {2017, 10, 4},
         nullptr,
         std::nullopt,
         transfer},

        {"Boursorama card and the name it found",
         rulesOf(boursoramaLayout()),
         "Carrefour | CARTE 09/02/26 CARREFOUR CB*1234",
         {2026, 2, 10},
         "CARREFOUR",
         CalendarDate{2026, 2, 9},
         cardPayment,
         "1234"},
        {"Boursorama 2019 card",
         rulesOf(boursorama2019Layout()),
         "CARTE 24/03/19 CAFE",
         {2019, 3, 25},
         "CAFE",
         CalendarDate{2019, 3, 24},
         cardPayment},
        {"Boursorama transfer to an account stays whole",
         rulesOf(boursoramaLayout()),
         "VIR VERS LIVRET",
         {2026, 2, 8},
         nullptr,
         std::nullopt,
         transfer},
        {"Boursorama interest", rulesOf(boursoramaLayout()), "INTERETS", {2026, 2, 1}, nullptr, std::nullopt, interest},

        {"Fortuneo card",
         rulesOf(fortuneoLayout()),
         "CARTE 12/12 LIBRAIRIE EXEMPLE",
         {2019, 12, 13},
         "LIBRAIRIE EXEMPLE",
         CalendarDate{2019, 12, 12},
         cardPayment},
        {"Fortuneo direct debit",
         rulesOf(fortuneoLayout()),
         "PRLV SEPA \xC9NERGIE EXEMPLE",
         {2019, 3, 15},
         "\xC9NERGIE EXEMPLE",
         std::nullopt,
         directDebit},

        {"ING card, year written",
         rulesOf(ingLayout()),
         "PAIEMENT PAR CARTE 22/05/2020 Boulangerie Exemple",
         {2020, 5, 26},
         "Boulangerie Exemple",
         CalendarDate{2020, 5, 22},
         cardPayment},
        {"ING transfer",
         rulesOf(ingLayout()),
         "VIREMENT SEPA RECU EMPLOYEUR EXEMPLE",
         {2020, 5, 25},
         "EMPLOYEUR EXEMPLE",
         std::nullopt,
         transfer},
    };
    for (const LabelCase& testCase : cases) expectRead(testCase);
}

// Labels that run on after the words a rule reads: a card label without its amount, a withdrawal
// and its hour, a refund, a transfer and its wording, a foreign payment and its fee. The payee and
// the card day are read from the start; what follows stays in the label.
TEST(LabelRules, ReadTheStartOfALabelThatRunsOn) {
    // Each label goes on after the part its rule reads: "CARTE NUMERO 111" followed by "SANS
    // CONTACT", an hour "A 14H30" before "RETRAIT DAB", an amount after a refund's date, wording
    // after a transfer's payee, or a fee after a foreign payment. The payee stops where the rule's
    // part does, as "MUSEE EXEMPLE NEW YORK" before "DONT FRAIS". "Virement versailles" stays
    // whole because "vers" is only the start of a word there.
    const LabelCase cases[] = {
        {"Banque Postale card without its amount",
         rulesOf(banquePostaleCsvLayout()),
         "ACHAT CB BOULANGERIE EXEMPLE 16.03.26 CARTE NUMERO 111",
         {2026, 3, 17},
         "BOULANGERIE EXEMPLE",
         CalendarDate{2026, 3, 16},
         cardPayment,
         "111"},
        {"Banque Postale card without its amount, padded",
         rulesOf(banquePostaleTabLayout()),
         "ACHAT CB BOULANGERIE EXEMPLE 16.03.26 CARTE NUMERO                111  ",
         {2026, 3, 17},
         "BOULANGERIE EXEMPLE",
         CalendarDate{2026, 3, 16},
         cardPayment,
         "111"},
        {"Banque Postale card and one more word",
         rulesOf(banquePostaleCsvLayout()),
         "ACHAT CB MARCHE EXEMPLE 12.03.26 EUR 45,20 CARTE NUMERO 111 SANS CONTACT",
         {2026, 3, 15},
         "MARCHE EXEMPLE",
         CalendarDate{2026, 3, 12},
         cardPayment,
         "111"},
        {"Banque Postale withdrawal and its hour",
         rulesOf(banquePostaleCsvLayout()),
         "CARTE X1111 14/03/26 A 14H30 RETRAIT DAB PARIS GARE DE LYON",
         {2026, 3, 16},
         "PARIS GARE DE LYON",
         CalendarDate{2026, 3, 14},
         cashWithdrawal,
         "1111"},
        {"Banque Postale card refund",
         rulesOf(banquePostaleCsvLayout()),
         "CREDIT CARTE BANCAIRE LIBRAIRIE EXEMPLE 13.03.26 EUR 19,90",
         {2026, 3, 15},
         "LIBRAIRIE EXEMPLE",
         CalendarDate{2026, 3, 13},
         cardPayment},
        {"TAB card without its amount",
         tsv(),
         "ACHAT CB BOULANGERIE EXEMPLE 16.03.26 CARTE NUMERO 111",
         {2026, 3, 17},
         "BOULANGERIE EXEMPLE",
         CalendarDate{2026, 3, 16},
         cardPayment,
         "111"},
        {"TAB withdrawal and its hour",
         tsv(),
         "CARTE X1111 14/03/26 A 14H30 RETRAIT DAB PARIS GARE DE LYON",
         {2026, 3, 16},
         "PARIS GARE DE LYON",
         CalendarDate{2026, 3, 14},
         cashWithdrawal,
         "1111"},
        {"TAB card refund",
         tsv(),
         "CREDIT CARTE BANCAIRE LIBRAIRIE EXEMPLE 13.03.26 EUR 19,90",
         {2026, 3, 15},
         "LIBRAIRIE EXEMPLE",
         CalendarDate{2026, 3, 13},
         cardPayment},
        {"Banque Populaire transfer and its wording",
         rulesOf(banquePopulaireOldLayout()),
         "VIR M JEAN EXEMPLE Virement vers JEAN EXEMPLE",
         {2021, 6, 2},
         "JEAN EXEMPLE",
         std::nullopt,
         transfer},
        {"Banque Populaire: a word that only begins as the wording stays whole",
         rulesOf(banquePopulaireOldLayout()),
         "VIR M JEAN EXEMPLE Virement versailles",
         {2021, 6, 2},
         nullptr,
         std::nullopt,
         transfer},
        {"Crédit Mutuel foreign card payment and its fee",
         rulesOf(creditMutuelLayout()),
         "CARTE 12/10 MUSEE EXEMPLE NEW YORK DONT FRAIS DE COMM. 1,89 EUR",
         {2025, 10, 14},
         "MUSEE EXEMPLE NEW YORK",
         CalendarDate{2025, 10, 12},
         cardPayment},
    };
    for (const LabelCase& testCase : cases) expectRead(testCase);
}

// A pattern ending with " ..." reads the label up to its end or a space, never into a word; one
// with "{|}" ends its text where the label's first column ends, the label's end for a label of one.
TEST(LabelRules, APatternMayReadTheStartOfALabel) {
    // Three rules written in the pattern syntax, so the start-of-label reading is checked apart
    // from any bank's rules.
    constexpr LabelRule kRules[] = {
        {"RETRAIT {payee} {date} ...", cashWithdrawal},
        {"PRLV {payee}{|} ...", directDebit},
        {"FRAIS ...", fee},
    };
    // "RETRAIT GARE 01/03 14H30 GUICHET 2" booked on 2024-03-02 gives payee GARE and card day
    // 2024-03-01, and the rest stays in the label. "PRLV ASSURANCE" is read with no column size,
    // so its first column is all of it and the payee is "ASSURANCE". "FRAISIER" matches no rule
    // and comes back unknown, because "FRAIS" there runs into letters. An empty {} means no card
    // day.
    const LabelCase cases[] = {
        {"nothing after", kRules, "RETRAIT GARE 01/03", {2024, 3, 2}, "GARE", CalendarDate{2024, 3, 1}, cashWithdrawal},
        {"words after",
         kRules,
         "RETRAIT GARE 01/03 14H30 GUICHET 2",
         {2024, 3, 2},
         "GARE",
         CalendarDate{2024, 3, 1},
         cashWithdrawal},
        {"the first column is the whole label", kRules, "PRLV ASSURANCE", {2024, 3, 2}, "ASSURANCE", {}, directDebit},
        {"literal text ends a word", kRules, "FRAIS TENUE DE COMPTE", {2024, 3, 2}, nullptr, {}, fee},
        {"literal text alone", kRules, "FRAIS", {2024, 3, 2}, nullptr, {}, fee},
        {"never inside a word", kRules, "FRAISIER", {2024, 3, 2}, nullptr, {}, unknown},
    };
    for (const LabelCase& testCase : cases) expectRead(testCase);
}

// Caisse d'Épargne's label column, "PRLV" and the creditor, joined to the free text of its detail
// column: the creditor ends where the label column does, spaces before the label left out.
TEST(LabelRules, TheFirstColumnEndsADirectDebitsCreditor) {
    // firstColumnSize is the byte length of the label column at the start of the joined label, or
    // npos when the label is that column alone.
    struct ColumnCase {
        const char* name;
        const char* label;
        std::size_t firstColumnSize;
        const char* payee;  // nullptr: the whole label
    };
    constexpr auto kWhole = std::string_view::npos;
    // "PRLV ASSURANCE EXEMPLE" is 4 + 1 + 9 + 1 + 7 = 22 bytes, so the creditor ends before "
    // CONTRAT 42". "  PRLV ASSURANCE" counts its two leading spaces, 16 bytes, and the payee
    // leaves them out. A 4-byte column holds "PRLV" alone with no creditor, so the label stays
    // whole while still read as a direct debit.
    const ColumnCase cases[] = {
        {"creditor and free text", "PRLV ASSURANCE EXEMPLE CONTRAT 42", 22, "ASSURANCE EXEMPLE"},
        {"SEPA creditor and free text", "PRLV SEPA ENERGIE EXEMPLE CLIENT 7", 25, "ENERGIE EXEMPLE"},
        {"label column alone", "PRLV ASSURANCE EXEMPLE", kWhole, "ASSURANCE EXEMPLE"},
        {"spaces before the label", "  PRLV ASSURANCE CONTRAT 42", 16, "ASSURANCE"},
        {"a label column of PRLV alone stays whole", "PRLV CONTRAT 42", 4, nullptr},
    };
    for (const ColumnCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The fourth argument tells readLabel where the first column ends; the other tests call it
        // without one.
        const LabelDetails details =
            readLabel(testCase.label, {2017, 7, 20}, rulesOf(caisseEpargneOldLayout()), testCase.firstColumnSize);
        EXPECT_EQ(details.payee, testCase.payee ? testCase.payee : testCase.label);
        // Every case here is a direct debit, the one left whole included.
        EXPECT_EQ(details.kind, directDebit);
    }
}

// The day a card was used is on or before the booking day, at most 60 days before.
TEST(LabelRules, CardDayTakesTheYearThatPutsItJustBeforeTheBooking) {
    // Builds the TAB card label ending in the given day/month.
    const auto card = [](const char* day) { return std::string("PAIEMENT PAR CARTE X4527 CAF\xC9 ") + day; };
    // The labels live in named strings because the cases keep only their c_str() pointers, which
    // must stay valid while the cases are read.
    const std::string used3012 = card("30/12"), used0301 = card("03/01"), used2902 = card("29/02"),
                      used0101 = card("01/01");
    // Worked through: 30/12 booked on 2025-01-02 falls in 2024, three days before. 03/01 in 2025
    // would follow the booking, and in 2024 it lies nearly a year back, so there is no day. 29/02
    // booked on 2024-03-01 is 2024-02-29, but booked on 2025-03-01 the nearest one is 366 days
    // back. 01/01 booked on 2024-03-01 is 31 + 29 = 60 days before and is kept; booked a day later
    // it is 61 and dropped. A written year obeys the same limits.
    const LabelCase cases[] = {
        {"used on 30/12, booked on 02/01: last year",
         tsv(),
         used3012.c_str(),
         {2025, 1, 2},
         "CAF\xC9",
         CalendarDate{2024, 12, 30},
         cardPayment,
         "4527"},
        {"used after the booking: no day",
         tsv(),
         used0301.c_str(),
         {2025, 1, 2},
         "CAF\xC9",
         std::nullopt,
         cardPayment,
         "4527"},
        {"29/02 of a leap year",
         tsv(),
         used2902.c_str(),
         {2024, 3, 1},
         "CAF\xC9",
         CalendarDate{2024, 2, 29},
         cardPayment,
         "4527"},
        {"29/02 booked in a year without it",
         tsv(),
         used2902.c_str(),
         {2025, 3, 1},
         "CAF\xC9",
         std::nullopt,
         cardPayment,
         "4527"},
        {"60 days before",
         tsv(),
         used0101.c_str(),
         {2024, 3, 1},
         "CAF\xC9",
         CalendarDate{2024, 1, 1},
         cardPayment,
         "4527"},
        {"61 days before: no day", tsv(), used0101.c_str(), {2024, 3, 2}, "CAF\xC9", std::nullopt, cardPayment, "4527"},
        {"a written year too long ago",
         rulesOf(ingLayout()),
         "PAIEMENT PAR CARTE 22/05/2019 Boulangerie Exemple",
         {2020, 5, 26},
         "Boulangerie Exemple",
         std::nullopt,
         cardPayment},
        {"a written year after the booking",
         rulesOf(boursorama2019Layout()),
         "CARTE 24/03/20 CAFE",
         {2019, 3, 25},
         "CAFE",
         std::nullopt,
         cardPayment},
    };
    for (const LabelCase& testCase : cases) expectRead(testCase);
}

// A label far longer than a bank writes, full of the markers a rule looks for, is left whole at once.
TEST(LabelRules, AnOverlongLabelStaysWhole) {
    // Starts like a TAB transfer and grows by " /MOTIF Y" until it holds at least 100000 bytes.
    std::string label = "VIR SEPA RECU /DE X";
    while (label.size() < 100000) label += " /MOTIF Y";
    const LabelDetails details = readLabel(label, {2024, 3, 5}, tsvLabelRules());
    // Despite the transfer's start, a label that long gets no kind, and its payee is the whole
    // label.
    EXPECT_EQ(details.payee, label);
    EXPECT_EQ(details.kind, unknown);
}

// What a file gives besides its labels: a counterparty column, a fee the reader makes an operation of.
TEST(LabelRules, ReadersFillTheDetailsOfEveryOperation) {
    // One operation of a bank fixture, picked by index, with the payee and kind expected of it.
    struct FixtureCase {
        const char* file;
        std::size_t operation;
        const char* payee;
        LabelKind kind;
    };
    // Indexes are zero-based into what the reader returns, so a fee the reader adds counts as an
    // operation of its own.
    const FixtureCase cases[] = {
        {"qonto-fr.csv", 0, "Fournisseur Exemple", unknown}, {"shine.csv", 1, "Papeterie Exemple", unknown},
        {"bpce.csv", 1, "EMPLOYEUR SA", transfer},  // the simplified label, for a label left whole
        {"revolut-fr.csv", 3, "Frais : Change en USD", fee}, {"sg-2026.csv", 0, "CAFE EXEMPLE", cardPayment},
    };
    for (const FixtureCase& fixture : cases) {
        SCOPED_TRACE(fixture.file);
        // RELVO_TEST_DATA is joined to "/banks/" as adjacent string literals, so the macro must
        // expand to a literal naming the test data folder.
        const auto read = readStatementFile(std::string(RELVO_TEST_DATA "/banks/") + fixture.file);
        // The file must read; ASSERT ends this case otherwise, before read is dereferenced.
        ASSERT_TRUE(read.hasValue());
        // Checks the index before operations[] uses it.
        ASSERT_LT(fixture.operation, read->operations.size());
        const Operation& operation = read->operations[fixture.operation];
        EXPECT_EQ(payeeOf(operation), fixture.payee);
        EXPECT_EQ(operation.details.kind, fixture.kind);
    }
}

// Files whose labels run on after what a rule reads: each operation's payee and card day. The
// Caisse d'Épargne label joins the label column, "PRLV" and the creditor, to the free text of the
// detail column: the creditor ends with the label column.
TEST(LabelRules, FilesOfLabelsThatRunOnGiveTheirPayeesAndCardDays) {
    // Adds the card day to what the previous test checks, for files whose labels go on past the
    // rule's part.
    struct FixtureCase {
        const char* file;
        std::size_t operation;
        const char* payee;
        Date cardDate;
        LabelKind kind;
    };
    // The TAB file's first three operations match the TAB card, withdrawal and refund cases above.
    // The last fixture's first operation is the joined label and detail columns.
    const FixtureCase cases[] = {
        {"lbp-libelles-carte.tsv", 0, "BOULANGERIE EXEMPLE", CalendarDate{2026, 3, 16}, cardPayment},
        {"lbp-libelles-carte.tsv", 1, "PARIS GARE DE LYON", CalendarDate{2026, 3, 14}, cashWithdrawal},
        {"lbp-libelles-carte.tsv", 2, "LIBRAIRIE EXEMPLE", CalendarDate{2026, 3, 13}, cardPayment},
        {"banque-populaire-virement-vers.csv", 0, "JEAN EXEMPLE", std::nullopt, transfer},
        {"credit-mutuel-carte-etranger.csv", 0, "MUSEE EXEMPLE NEW YORK", CalendarDate{2025, 10, 12}, cardPayment},
        {"credit-mutuel-carte-etranger.csv", 1, "PHARMACIE EXEMPLE", CalendarDate{2025, 10, 14}, cardPayment},
        {"caisse-epargne-2017.csv", 0, "ASSURANCE EXEMPLE", std::nullopt, directDebit},
    };
    for (const FixtureCase& fixture : cases) {
        // The trace names both the file and the index, since one file gives several cases.
        SCOPED_TRACE(std::string(fixture.file) + " #" + std::to_string(fixture.operation));
        const auto read = readStatementFile(std::string(RELVO_TEST_DATA "/banks/") + fixture.file);
        ASSERT_TRUE(read.hasValue());
        ASSERT_LT(fixture.operation, read->operations.size());
        const Operation& operation = read->operations[fixture.operation];
        EXPECT_EQ(payeeOf(operation), fixture.payee);
        EXPECT_EQ(operation.details.cardDate, fixture.cardDate);
        EXPECT_EQ(operation.details.kind, fixture.kind);
    }
}

}  // namespace
}  // namespace relvo
