/*
 * Parameterised tests read each bank export in the fixtures folder through readStatementFile and
 * compare the result with a FixtureCase: the recognised format and bank, every operation, every
 * skipped line, every account and the balance-mismatch text. The test description helpers render
 * each of these as strings. A broken variant of a sound fixture is built by copying it through
 * withMismatch, which changes only its file, accounts and mismatch prefix, so both files must
 * yield the same operations. Suites are grouped by bank family. Two plain tests build statements
 * from inline text to check which row gives an account its closing balance when every row shares
 * one day.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "read/StatementFormats.h"
#include "read/banks/StatementDescription.h"

namespace relvo {
namespace {

using test::describeAccounts;
using test::describeBalanceMismatch;
using test::describeOperations;
using test::describeSkippedLines;

// One fixture of tests/data/banks and all it reads as: every operation, every line left out,
// every account, and where its balances or count disagree with its operations.
struct FixtureCase {
    // File name handed to test::bankFixturePath; PrintTo prints it so a failing case shows which
    // export it read.
    const char* file;
    // Expected Statement::formatName, compared exactly, so the whole format label, accents
    // included, must match.
    const char* format;
    const char* bank;
    // Each operation as describeOperations renders it: a leading number that the mismatch texts
    // also use ("4: ..."), the date, the signed amount with a comma, the label between bars, then
    // any value date, reference or "@" account index. The vector is compared whole, so order,
    // count and duplicates all matter.
    std::vector<std::string> operations;
    // Skipped lines as "number reason", such as "4 notBooked"; the empty default demands that
    // nothing was left out.
    std::vector<std::string> skipped = {};
    // Accounts as "number|label|closing balance and day|RIB", with empty fields kept as bare bars,
    // as in "||10050,59 07/11/2025|"; the empty default demands that describeAccounts returns no
    // account at all.
    std::vector<std::string> accounts = {};
    // Only a prefix of the expected text; the test checks starts_with, so the rest of the message
    // may change freely. Empty means the statement must report no mismatch.
    std::string mismatch = {};  // "line: start of the description"
};

// Found by argument-dependent lookup in this namespace; without it gtest would print the parameter
// as raw bytes of the struct when a case fails.
void PrintTo(const FixtureCase& fixture, std::ostream* out) { *out << fixture.file; }

// Carries no state; it exists only so TEST_P can receive a FixtureCase through GetParam.
class BankFixtureTest : public testing::TestWithParam<FixtureCase> {};

// The read and recognition checks use ASSERT so that a failed read stops the test before it
// dereferences the result or compares fields of an unrecognised statement.
TEST_P(BankFixtureTest, ReadsEveryRowOfItsBanksLayout) {
    const FixtureCase& fixture = GetParam();
    const auto read = readStatementFile(test::bankFixturePath(fixture.file));
    ASSERT_TRUE(read.hasValue());
    const Statement& statement = *read;
    // The refusal text is streamed so a failure shows why the reader turned the file down.
    ASSERT_TRUE(statement.isRecognised()) << statement.refusal;
    EXPECT_EQ(statement.formatName, fixture.format);
    EXPECT_EQ(statement.bankName, fixture.bank);
    // Whole-vector equality: lbp.tsv's two byte-identical rows must both appear, and any
    // reordering fails.
    EXPECT_EQ(describeOperations(statement), fixture.operations);
    EXPECT_EQ(describeSkippedLines(statement), fixture.skipped);
    EXPECT_EQ(describeAccounts(statement), fixture.accounts);
    const std::string mismatch = describeBalanceMismatch(statement);
    // With no expected prefix the reader must produce an empty description, not merely one that
    // starts with "".
    if (fixture.mismatch.empty()) {
        EXPECT_EQ(mismatch, "");
    } else {
        EXPECT_TRUE(!mismatch.empty() && mismatch.starts_with(fixture.mismatch)) << mismatch;
    }
    // Decoding must not have replaced any character in any fixture; this holds for every case,
    // including those whose labels carry bytes above 127.
    EXPECT_TRUE(statement.replacedCharacters.empty());
}

// The sound Crédit Mutuel read, also the base of its solde-faux variant. Labels keep the file's
// own bytes, written here as escapes, since the rendered label is compared byte for byte.
const FixtureCase kCreditMutuelRead = {
    "credit-mutuel.csv",
    "Crédit Mutuel / CIC (Débit et Crédit)",
    "Crédit Mutuel",
    {"2 03/11/2025 -26,99 |PRLV SEPA TELECOM EXEMPLE \x96 ABONNEMENT MOBILE| valeur 03/11/2025",
     "3 05/11/2025 2950,00 |VIR SOCIETE EXEMPLE SALAIRE NOVEMBRE| valeur 04/11/2025",
     "4 07/11/2025 -1250,00 |VIR LOYER NOVEMBRE| valeur 07/11/2025"},
    {},
    {"||10050,59 07/11/2025|"},
};

// Takes the base by value, so the shared constant is untouched. Format, bank, operations and
// skipped lines carry over, which makes the variant file read to exactly the same operations.
FixtureCase withMismatch(FixtureCase fixture, const char* file, std::vector<std::string> accounts,
                         std::string mismatch) {
    fixture.file = file;
    fixture.accounts = std::move(accounts);
    fixture.mismatch = std::move(mismatch);
    return fixture;
}

// Base of the Caisse d'Épargne variant, whose accounts are reused unchanged; only the mismatch
// text differs.
const FixtureCase kCaisseEpargne2016Read = {
    "caisse-epargne-2016.csv",
    "Caisse d'Épargne (avant 2023)",
    "Caisse d'Épargne",
    {"6 28/10/2016 -12,30 |CB BOULANGERIE EXEMPLE FACT 271016| ref 1234567",
     "7 25/10/2016 1500,00 |VIR SALAIRE OCTOBRE EMPLOYEUR EXEMPLE| ref 1234566"},
    {},
    {"01234567890|COMPTE CHEQUE|3480,82 31/10/2016|12345 00001 01234567890 90"},
};

// Base of both Société Générale count variants; their operations and account must read as this
// file's do.
const FixtureCase kSocieteGeneraleRead = {
    "sg-2026.csv",
    "Société Générale",
    "Société Générale",
    {"4 18/02/2026 -26,01 |CARTE X1306 17/02 CAFE EXEMPLE|",
     "5 10/02/2026 1850,00 |VIR RECU 1234567 DE: EMPLOYEUR EXEMPLE MOTIF: SALAIRE FEVRIER|",
     "6 03/02/2026 -42,50 |PRELEVEMENT EUROPEEN 9876543 DE: ASSURANCE EXEMPLE|"},
    {},
    {"00051234567||3,39 18/02/2026|30003 01234 00051234567 40"},
};

// With no name generator, instances are numbered by position within the suite, so the suite name
// plus PrintTo's file name identify a case. In the solde-faux variant the written balance is
// 10005,59 instead of 10050,59, that is 45,00 lower, which the reader reports against row 4.
INSTANTIATE_TEST_SUITE_P(
    CreditMutuelAndCic, BankFixtureTest,
    testing::Values(kCreditMutuelRead,
                    // The running balance of the third row is not the second's less the rent.
                    withMismatch(kCreditMutuelRead, "credit-mutuel-solde-faux.csv", {"||10005,59 07/11/2025|"},
                                 "4: le solde écrit (10005,59)"),
                    FixtureCase{"credit-mutuel-2025.csv",
                                "Crédit Mutuel / CIC (Débit et Crédit)",
                                "Crédit Mutuel",
                                {"2 02/12/2025 -15,00 |PRLV SEPA CLUB EXEMPLE| valeur 01/12/2025",
                                 "3 04/12/2025 100,00 |VIR DE M JEAN EXEMPLE| valeur 04/12/2025"},
                                {},
                                {"||1085,00 04/12/2025|"}},
                    FixtureCase{"credit-mutuel-montant.csv",
                                "Crédit Mutuel / CIC (Montant)",
                                "Crédit Mutuel",
                                {"2 10/10/2025 -42,00 |CARTE 09/10 PHARMACIE EXEMPLE| valeur 09/10/2025",
                                 "3 12/10/2025 120,50 |VIR REMBOURSEMENT EXEMPLE| valeur 12/10/2025"},
                                {},
                                {"||1078,50 12/10/2025|"}},
                    FixtureCase{"cic-virgule.csv",
                                "CIC (virgules)",
                                "CIC",
                                {"2 04/10/2017 1584,00 |VIREMENT CLUB EXEMPLE, COTISATIONS| valeur 04/10/2017",
                                 "3 05/10/2017 -61,85 |CARTE 04/10 BOULANGERIE EXEMPLE| valeur 05/10/2017"},
                                {},
                                {"||19200,00 05/10/2017|"}}));

// Row numbers jump, 11 then 15 and 10, 15, 18, yet skipped stays empty: lines that are not
// operation rows are not reported as skipped. The 2019 and 2026 files share one format name, so
// one format reads both layouts.
INSTANTIATE_TEST_SUITE_P(
    CreditAgricole, BankFixtureTest,
    testing::Values(FixtureCase{"credit-agricole-2019.csv",
                                "Crédit Agricole",
                                "Crédit Agricole",
                                {"11 18/12/2019 -3,18 |Paiement Par Carte Boulangerie Exemple 17/12|",
                                 "15 18/12/2019 30,13 |3446335 Remise De Cheque|"},
                                {},
                                {"12345678901||13,37 18/12/2019|"}},
                    FixtureCase{"credit-agricole-2026.csv",
                                "Crédit Agricole",
                                "Crédit Agricole",
                                {"10 30/06/2026 -3116,50 |Pr\xE9l\xE8vement carte DEPENSES CARTE X1091 AU 18/06/26|",
                                 "15 15/06/2026 2450,00 |Virement en votre faveur EMPLOYEUR EXEMPLE SALAIRE JUIN|",
                                 "18 02/06/2026 -42,10 |Pr\xE9l\xE8vement ASSURANCE EXEMPLE FR41ZZZ000000|"},
                                {},
                                {"12345678901||1917,01 30/06/2026|"}},
                    FixtureCase{"credit-agricole-date-valeur.csv",
                                "Crédit Agricole (date de valeur)",
                                "Crédit Agricole",
                                {"9 04/03/2024 -12,90 |Paiement Par Carte Librairie Exemple| valeur 02/03/2024"},
                                {},
                                {"12345678901||250,00 04/03/2024|"}}));

// In the solde-faux variant, 3480,91 minus 3480,82 gives the 9 cents of the comment. bpce and
// bpce-pro give no skipped lines or accounts, so both defaults demand none. In the Banque
// Populaire file the rows alternate @0 and @1, and both accounts carry only a number.
INSTANTIATE_TEST_SUITE_P(
    CaisseEpargneAndBanquePopulaire, BankFixtureTest,
    testing::Values(
        kCaisseEpargne2016Read,
        // The opening balance at the end of the file is 9 cents off the closing one less the operations.
        withMismatch(kCaisseEpargne2016Read, "caisse-epargne-2016-solde-faux.csv", kCaisseEpargne2016Read.accounts,
                     "4: le solde de fin (3480,82) n'est pas le solde de début augmenté des opérations (3480,91)"),
        FixtureCase{"caisse-epargne-2017.csv",
                    "Caisse d'Épargne (2017)",
                    "Caisse d'Épargne",
                    {"6 20/07/2017 -34,50 |PRLV ASSURANCE EXEMPLE CONTRAT 42|"},
                    {},
                    {"01234567890||1234,50 31/07/2017|"}},
        FixtureCase{"caisse-epargne-2018.csv",
                    "Caisse d'Épargne (avant 2023)",
                    "Caisse d'Épargne",
                    {"6 30/01/2018 -45,60 |PRLV SEPA ENERGIE EXEMPLE ECHEANCE 30/01/18| ref 2345678",
                     "7 15/01/2018 1500,00 |VIR SALAIRE JANVIER EMPLOYEUR EXEMPLE| ref 2345677"},
                    {},
                    {"01234567890|COMPTE CHEQUE|1520,40 31/01/2018|12345 00001 01234567890 90"}},
        FixtureCase{"bpce.csv",
                    "Caisse d'Épargne / Banque Populaire (13 colonnes)",
                    "Caisse d'Épargne / Banque Populaire",
                    {"2 15/11/2024 -45,50 |CB SUPERMARCHE CENTRAL FACT 141124| du 14/11/2024",
                     "3 10/11/2024 3500,00 |VIR INST Employeur SA Salaire Novembre-| du 09/11/2024",
                     "4 08/11/2024 -3,20 |CB CAF\xC9 DES ARTS FACT 071124 071124 CB****2593-| du 07/11/2024"}},
        FixtureCase{"bpce-pro.csv",
                    "Caisse d'Épargne / Banque Populaire (professionnels)",
                    "Caisse d'Épargne / Banque Populaire",
                    {"2 03/02/2025 -240,00 |FOURNISSEUR EXEMPLE Facture janvier| du 03/02/2025",
                     "3 05/02/2025 1800,00 |CLIENT EXEMPLE Reglement devis 12| du 04/02/2025"}},
        // Two accounts in one file, an empty operation date, amounts with fewer decimals.
        FixtureCase{"banque-populaire-2021.csv",
                    "Banque Populaire (avant 2022)",
                    "Banque Populaire",
                    {"2 26/05/2021 -81,40 |250521 CB****3333 RELAIS DU LAC 74ANNECY| @0",
                     "3 27/05/2021 -13,49 |PRLV SEPA ABONNEMENT VIDEO| du 27/05/2021 @1",
                     "4 28/05/2021 -600,00 |VIR LOYER MAI| du 28/05/2021 @0",
                     "5 31/05/2021 2100,00 |VIR SALAIRE MAI| du 31/05/2021 @1"},
                    {},
                    {"55566677788|||", "12345678901|||"}}));

// The oversized count, 99999999999, is expected in the message as written, so the reader must not
// wrap or clamp it to an int before reporting it.
INSTANTIATE_TEST_SUITE_P(
    SocieteGenerale, BankFixtureTest,
    testing::Values(kSocieteGeneraleRead,
                    // Line 1 announces four operations; the file has three.
                    withMismatch(kSocieteGeneraleRead, "sg-2026-nombre-faux.csv", kSocieteGeneraleRead.accounts,
                                 "1: l'en-tête annonce 4 opérations, le fichier en a 3"),
                    // Line 1 announces more operations than an int holds.
                    withMismatch(kSocieteGeneraleRead, "sg-2026-nombre-trop-grand.csv", kSocieteGeneraleRead.accounts,
                                 "1: l'en-tête annonce 99999999999 opérations, le fichier en a 3"),
                    FixtureCase{"sg-2026-point.csv",
                                "Société Générale",
                                "Société Générale",
                                {"4 29/05/2026 -12,00 |CARTE X2222 28/05 FLEURISTE EXEMPLE|",
                                 "5 02/05/2026 62,00 |VIR RECU 7654321 DE: JEAN EXEMPLE|"},
                                {},
                                {"00000000000||50,00 29/05/2026|"}},
                    FixtureCase{"sg-2019.csv",
                                "Société Générale (2019)",
                                "Société Générale",
                                {"3 15/11/2019 -14,90 |CARTE X7527 15/11 METRO|",
                                 "4 12/11/2019 1500,00 |VIR RECU 1234567 DE: EMPLOYEUR EXEMPLE|"},
                                {},
                                {"00098765432|||30003 01234 00098765432 64"}}));

// In lbp.csv and lbp-euros.csv the closing balance is dated 08/09 while the last operation is
// 07/09, so an account's balance day need not be an operation's day. BNP account numbers are
// expected masked, as "****5678".
INSTANTIATE_TEST_SUITE_P(BanquePostaleAndBnp, BankFixtureTest,
                         testing::Values(
                             // Two byte-identical rows: two purchases, both kept.
                             FixtureCase{
                                 "lbp.tsv",
                                 "La Banque Postale (TSV)",
                                 "La Banque Postale",
                                 {"8 15/03/2026 -45,20 |ACHAT CB MARCHE EXEMPLE 12.03.26 EUR 45,20 CARTE NUMERO 111|",
                                  "9 15/03/2026 -45,20 |ACHAT CB MARCHE EXEMPLE 12.03.26 EUR 45,20 CARTE NUMERO 111|",
                                  "10 14/03/2026 350,00 |VIREMENT DE M JEAN EXEMPLE|"},
                                 {},
                                 {"0000000X000||1234,56 15/03/2026|"}},
                             FixtureCase{"lbp.csv",
                                         "La Banque Postale (CSV, euros et francs)",
                                         "La Banque Postale",
                                         {"9 07/09/2020 -680,00 |VIREMENT POUR PROPRIETAIRE EXEMPLE LOYER|",
                                          "10 04/09/2020 123,45 |VIREMENT DE CAF EXEMPLE|"},
                                         {},
                                         {"0000000X011||887,61 08/09/2020|"}},
                             FixtureCase{"lbp-euros.csv",
                                         "La Banque Postale (CSV)",
                                         "La Banque Postale",
                                         {"8 07/09/2022 -17,30 |ACHAT CB PHARMACIE EXEMPLE 06.09.22|"},
                                         {},
                                         {"0000000X011||412,08 08/09/2022|"}},
                             FixtureCase{"bnp-2022.csv",
                                         "BNP Paribas",
                                         "BNP Paribas",
                                         {"2 15/03/2022 -70,93 |AMORTISSEMENT PRET 1234|",
                                          "3 10/03/2022 -4,50 |FACTURE CARTE DU 090322 CAF\xC9 EXEMPLE|",
                                          "4 01/03/2022 2100,00 |VIR SEPA RECU /DE EMPLOYEUR EXEMPLE|"},
                                         {},
                                         {"****5678|Compte de ch\xE8ques|1234,56 18/03/2022|"}},
                             FixtureCase{"bnp-header.csv",
                                         "BNP Paribas",
                                         "BNP Paribas",
                                         {"4 03/03/2026 -3,80 |FACTURE CARTE DU 020326 CAF\xC9 EXEMPLE|",
                                          "5 01/03/2026 1950,00 |VIR SEPA RECU /DE EMPLOYEUR EXEMPLE|"},
                                         {},
                                         {"****5678|Compte de ch\xE8ques|845,20 03/03/2026|"}}));

// Amounts below one keep no leading zero, as Revolut's fee "-,50" shows. That fee shares row 5
// with the exchange it belongs to. Qonto reports three skip reasons: notBooked, declined and
// otherCurrency.
INSTANTIATE_TEST_SUITE_P(
    OnlineBanks, BankFixtureTest,
    testing::Values(
        // Every account of the customer, newest first: each closing balance is its latest row's.
        FixtureCase{"boursorama-2026.csv",
                    "BoursoBank",
                    "Boursorama",
                    {"2 10/02/2026 -52,30 |Carrefour | CARTE 09/02/26 CARREFOUR CB*1234| valeur 10/02/2026 @0",
                     "3 08/02/2026 200,00 |VIR VERS LIVRET| valeur 08/02/2026 @1",
                     "4 03/02/2026 1718,70 |VIR SEPA EMPLOYEUR EXEMPLE| valeur 02/02/2026 @0",
                     "5 01/02/2026 15,30 |INTERETS| valeur 01/02/2026 @1"},
                    {},
                    {"00040000001|BoursoBank|1666,40 10/02/2026|", "00040000002|Livret Exemple|5200,00 08/02/2026|"}},
        FixtureCase{"boursorama-2022.csv",
                    "Boursorama (2022)",
                    "Boursorama",
                    {"2 10/06/2022 -18,90 |CARTE 09/06/22 LIBRAIRIE EXEMPLE| valeur 10/06/2022"},
                    {},
                    {"00040000001|BoursoBank|981,10 10/06/2022|"}},
        FixtureCase{"boursorama-2019.csv",
                    "Boursorama (2019)",
                    "Boursorama",
                    {"2 28/03/2019 250,00 |VIR SEPA EXEMPLE| valeur 28/03/2019",
                     "3 25/03/2019 -3,50 |CARTE 24/03/19 CAFE| valeur 25/03/2019"},
                    {},
                    {"00040000001|BOURSORAMA BANQUE|1234,56 28/03/2019|"}},
        FixtureCase{"fortuneo.csv",
                    "Fortuneo",
                    "Fortuneo",
                    {"2 13/12/2019 -6,40 |CARTE 12/12 LIBRAIRIE EXEMPLE| valeur 13/12/2019",
                     "3 30/04/2019 45,00 |VIR MUTUELLE EXEMPLE PREVOYANCE| valeur 30/04/2019",
                     "4 15/03/2019 -61,27 |PRLV SEPA \xC9NERGIE EXEMPLE| valeur 14/03/2019"}},
        FixtureCase{"ing.csv",
                    "ING (jusqu'en 2022)",
                    "ING",
                    {"1 26/05/2020 -5,80 |PAIEMENT PAR CARTE 22/05/2020 Boulangerie Exemple|",
                     "2 25/05/2020 1850,00 |VIREMENT SEPA RECU EMPLOYEUR EXEMPLE|",
                     "3 20/05/2020 -48,12 |PRELEVEMENT SEPA \xC9NERGIE EXEMPLE|"}},
        // A pending row and a row in dollars left out; the exchange fee an operation of its own.
        FixtureCase{"revolut-fr.csv",
                    "Revolut (français)",
                    "Revolut",
                    {"2 01/03/2026 100,00 |Ajout de fonds via carte| du 01/03/2026",
                     "3 03/03/2026 -4,20 |Boulangerie Exemple| du 02/03/2026",
                     "5 05/03/2026 -50,00 |Change en USD| du 05/03/2026",
                     "5 05/03/2026 -,50 |Frais : Change en USD| du 05/03/2026"},
                    {"4 notBooked", "6 otherCurrency"},
                    {"||375,30 05/03/2026|"}},
        FixtureCase{"revolut-en.csv",
                    "Revolut (anglais)",
                    "Revolut",
                    {"2 05/01/2024 10,00 |Payment from Jean Exemple| du 05/01/2024",
                     "3 07/01/2024 -3,50 |Cafe Exemple| du 06/01/2024"},
                    {"4 cancelled"},
                    {"||70,93 07/01/2024|"}},
        FixtureCase{"n26-2023.csv",
                    "N26 (depuis 2023)",
                    "N26",
                    {"2 02/10/2023 -4,20 |Boulangerie Exemple| valeur 01/10/2023",
                     "3 05/10/2023 35,00 |Jean Exemple Remboursement, d\xEEner| valeur 05/10/2023",
                     "4 07/10/2023 -120,50 |Hotel Example| valeur 06/10/2023"},
                    {},
                    {"|Compte principal||"}},
        FixtureCase{"n26-fr.csv",
                    "N26 (français)",
                    "N26",
                    {"2 03/05/2022 -12,40 |\xC9picerie Exemple|", "3 04/05/2022 450,00 |Marie Exemple Part du loyer|"}},
        FixtureCase{
            "n26-fr-2020.csv", "N26 (français, avec catégorie)", "N26", {"2 12/11/2020 -22,00 |Librairie Exemple|"}},
        FixtureCase{"n26-en.csv", "N26 (anglais)", "N26", {"2 01/08/2022 -2,80 |Cafe Exemple|"}},
        FixtureCase{
            "n26-en-2020.csv", "N26 (anglais, avec catégorie)", "N26", {"2 14/02/2020 -35,00 |Fleuriste Exemple|"}},
        FixtureCase{"qonto-en.csv",
                    "Qonto (anglais)",
                    "Qonto",
                    {"2 02/04/2026 -59,90 |Fournisseur Exemple Abonnement avril| du 01/04/2026 ref tx-0001",
                     "3 03/04/2026 1200,00 |Client Exemple Facture 2026-014| du 03/04/2026 ref tx-0002"},
                    {"4 notBooked", "5 declined", "6 otherCurrency"}},
        FixtureCase{"qonto-fr.csv",
                    "Qonto (français)",
                    "Qonto",
                    {"2 02/04/2026 -59,90 |Fournisseur Exemple Abonnement avril| du 01/04/2026 ref tx-1001",
                     "3 03/04/2026 1200,00 |Client Exemple Facture 2026-014| du 03/04/2026 ref tx-1002"},
                    {"4 declined"}},
        FixtureCase{"shine.csv",
                    "Shine",
                    "Shine",
                    {"2 02/05/2026 1200,00 |Client Exemple Facture 12| valeur 02/05/2026 ref sh-0001",
                     "3 03/05/2026 -35,99 |Papeterie Exemple Cartouches encre| valeur 04/05/2026 ref sh-0002",
                     "4 06/05/2026 -9,00 |Shine Abonnement Shine| valeur 06/05/2026 ref sh-0003"},
                    {},
                    {"||5155,01 06/05/2026|"}}));

}  // namespace
}  // namespace relvo

namespace relvo {
namespace {

// Boursorama lists every account newest first. An account whose rows are all of one day takes its
// closing balance from its first row, as the file's other accounts show which way it runs.
TEST(ClosingBalanceTest, AnAccountOfOneDayFollowsTheFilesOrder) {
    // A Boursorama-style export: ISO dates, comma amounts and point balances. Both Livret rows
    // fall on 10/02. Read downward, C at 500,00 less B's 10,00 gives B's 490,00, so B is the newer
    // row. Compte's rows on 10/02 and 03/02 show the file runs newest first, and Livret's one-day
    // rows follow that order.
    const std::string text =
        "dateOp;dateVal;label;category;categoryParent;supplierFound;amount;comment;accountNum;accountLabel;"
        "accountbalance\n"
        "2026-02-10;2026-02-10;\"B\";\"\";\"\";\"\";-10,00;;00040000002;Livret;490.00\n"
        "2026-02-10;2026-02-10;\"A\";\"\";\"\";\"\";-2,00;;00040000001;Compte;98.00\n"
        "2026-02-10;2026-02-10;\"C\";\"\";\"\";\"\";-5,00;;00040000002;Livret;500.00\n"
        "2026-02-03;2026-02-03;\"D\";\"\";\"\";\"\";100,00;;00040000001;Compte;100.00\n";
    // Accounts come out in the order of their first row, Livret first. Balances written with a
    // point come out with a comma, as 490,00.
    EXPECT_EQ(
        describeAccounts(readStatement(text)),
        (std::vector<std::string>{"00040000002|Livret|490,00 10/02/2026|", "00040000001|Compte|98,00 10/02/2026|"}));
}

// A running balance over rows of one day tells which way the file runs: the closing balance is the
// one the other rows lead to.
TEST(ClosingBalanceTest, RowsOfOneDayFollowTheRunningBalance) {
    // Lines end in CRLF, so the reader must strip the carriage return before splitting fields.
    const std::string header = "Date;Date de valeur;Montant;Libell\xE9;Solde\r\n";
    // Listed C, B, A, all on 03/10. Read upward, A leaves 100,00, B's -20,00 gives 80,00 and C's
    // -10,00 gives 70,00. The chain holds only newest first, so C's 70,00 is the closing balance.
    const std::string newestFirst = header +
                                    "03/10/2025;03/10/2025;-10,00;C;70,00\r\n"
                                    "03/10/2025;03/10/2025;-20,00;B;80,00\r\n"
                                    "03/10/2025;03/10/2025;-30,00;A;100,00\r\n";
    const Statement statement = readStatement(newestFirst);
    // Reading the rows in the order their running balance supports gives no mismatch; reading them
    // the other way would break the chain at each step.
    EXPECT_FALSE(statement.balanceMismatch);
    EXPECT_EQ(describeAccounts(statement), std::vector<std::string>{"||70,00 03/10/2025|"});
}

}  // namespace
}  // namespace relvo
