#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "read/StatementFormats.h"
#include "read/banks/StatementDescription.h"
#include "statement/Fnv1a64.h"
#include "text/StatementText.h"

namespace relvo {
namespace {

using test::altered;
using test::describeBalanceMismatch;
using test::describeOperations;
using test::describeSkippedLines;
using test::fixtureText;

// A fixture with one value spoilt: the row is left out, with its line and the column at fault as
// the file names it, and the layout stays the fixture's.
struct SpoiltValue {
    const char* file;
    const char* from;
    const char* to;
    const char* skipped;
};

void PrintTo(const SpoiltValue& spoilt, std::ostream* out) { *out << spoilt.file << " " << spoilt.to; }

class SpoiltValueTest : public testing::TestWithParam<SpoiltValue> {};

TEST_P(SpoiltValueTest, LeavesTheRowOutWithItsLineAndColumn) {
    const SpoiltValue& spoilt = GetParam();
    const Statement original = readStatement(fixtureText(spoilt.file));
    const Statement statement = readStatement(altered(spoilt.file, spoilt.from, spoilt.to));
    ASSERT_TRUE(statement.isRecognised()) << statement.refusal;
    EXPECT_EQ(statement.formatName, original.formatName);
    std::vector<std::string> skipped = describeSkippedLines(original);
    skipped.push_back(spoilt.skipped);
    std::sort(skipped.begin(), skipped.end(),
              [](const std::string& left, const std::string& right) { return std::stoi(left) < std::stoi(right); });
    EXPECT_EQ(describeSkippedLines(statement), skipped);
    EXPECT_EQ(statement.operations.size() + 1, original.operations.size());
}

INSTANTIATE_TEST_SUITE_P(
    EveryLayout, SpoiltValueTest,
    testing::Values(
        SpoiltValue{"credit-mutuel.csv", "-26,99", "-26,9O",
                    "2 noAmountValue D\xE9"
                    "bit"},
        SpoiltValue{"credit-mutuel.csv", "05/11/2025;04", "35/11/2025;04", "3 noDate Date"},
        SpoiltValue{"credit-mutuel-montant.csv", "120,50", "120,5,0", "3 noAmountValue Montant"},
        // A comma in a file whose decimal mark is the point.
        SpoiltValue{"cic-virgule.csv", "-61.85", "\"-61,85\"", "3 noAmountValue Montant"},
        // The same comma unquoted splits the row: nothing after it may be read as the next column.
        SpoiltValue{"cic-virgule.csv", "-61.85", "-61,85", "3 extraColumns"},
        SpoiltValue{"credit-agricole-2026.csv", "3 116,50", "3 116,5O",
                    "10 noAmountValue D\xE9"
                    "bit euros"},
        SpoiltValue{"credit-agricole-2019.csv", ";;30,13;", ";;3O,13;",
                    "15 noAmountValue Cr\xE9"
                    "dit Euros"},
        SpoiltValue{"credit-agricole-date-valeur.csv", "04/03/2024;02", "04/03/24;02", "9 noDate Date"},
        SpoiltValue{"caisse-epargne-2016.csv", "28/10/2016;", "28/13/2016;", "6 noDate Date"},
        // A separator inside an amount shifts the row's values: the row has a column too many.
        SpoiltValue{"caisse-epargne-2017.csv", "-34,50", "-34;50", "6 extraColumns"},
        SpoiltValue{"caisse-epargne-2018.csv", "+1500,00", "+15OO,00",
                    "7 noAmountValue Cr\xE9"
                    "dit"},
        SpoiltValue{"bpce.csv", "-45,50", "-45.50.0", "2 noAmountValue Debit"},
        SpoiltValue{"bpce-pro.csv", "05/02/2025;CLIENT", "05/02/2O25;CLIENT", "3 noDate Date comptable"},
        SpoiltValue{"banque-populaire-2021.csv", "-13,49", "-13,4x", "3 noAmountValue Montant"},
        SpoiltValue{"boursorama-2026.csv", "-52,30", "-52,3O", "2 noAmountValue amount"},
        SpoiltValue{"boursorama-2022.csv", "2022-06-10;2022", "2022-06-31;2022", "2 noDate dateOp"},
        SpoiltValue{"boursorama-2019.csv", "-3,50", "-3,5O", "3 noAmountValue amount"},
        SpoiltValue{"bnp-header.csv", "-3,80", "-3,8O", "4 noAmountValue Montant operation en euro"},
        SpoiltValue{"fortuneo.csv", "; 45;", "; 4 5;",
                    "3 noAmountValue Cr\xE9"
                    "dit"},
        SpoiltValue{"lbp.tsv", "\t350,00", "\t350,00 EUR", "10 noAmountValue Montant(EUROS)"},
        SpoiltValue{"lbp.csv", "-680,00", "-68O,00", "9 noAmountValue Montant(EUROS)"},
        SpoiltValue{"lbp-euros.csv", "07/09/2022", "07.09.2022", "8 noDate Date"},
        SpoiltValue{"sg-2026.csv", "-26,01", "-26,O1", "4 noAmountValue Montant de l'op\xE9ration"},
        SpoiltValue{"sg-2019.csv", "15/11/2019;", "15/11/19;", "3 noDate date_comptabilisation"},
        SpoiltValue{"revolut-fr.csv", "-4.20", "\"-4,20\"", "3 noAmountValue Montant"},
        SpoiltValue{"revolut-en.csv", "2024-01-07 02:00:00", "2024-13-07 02:00:00", "3 noDate Completed Date"},
        SpoiltValue{"n26-2023.csv", "\"-120.50\"", "\"-120,50\"", "4 noAmountValue Amount (EUR)"},
        SpoiltValue{"n26-fr.csv", "\"2022-05-04\"", "\"04/05/2022\"", "3 noDate Date"},
        SpoiltValue{"n26-fr-2020.csv", "-22.00", "-22.O0", "2 noAmountValue Montant (EUR)"},
        SpoiltValue{"n26-en.csv", "-2.80", "", "2 noAmountValue Amount (EUR)"},
        SpoiltValue{"n26-en-2020.csv", "\"2020-02-14\"", "\"2020-02-30\"", "2 noDate Date"},
        SpoiltValue{"qonto-en.csv", "-59.90", "-59.9O", "2 noAmountValue Total amount (incl. VAT)"},
        SpoiltValue{"qonto-fr.csv", "02-04-2026 10:00:00", "02/04/2026 10:00:00", "2 noDate Date de la valeur (UTC)"},
        SpoiltValue{"shine.csv", "-35,99", "-35,99 HT", "3 noAmountValue Solde mouvement"}));

// An amount is never rounded nor cut: one with decimals beyond the cents that are not zeros, or
// with more digits than an account's sum, is a spoilt value, reported with its column.
INSTANTIATE_TEST_SUITE_P(
    AmountsNotWritable, SpoiltValueTest,
    testing::Values(
        SpoiltValue{"credit-mutuel-montant.csv", "120,50", "-1,235", "3 moreThanTwoDecimals Montant"},
        SpoiltValue{"credit-mutuel-montant.csv", "120,50", "100000000000000000000", "3 amountTooLarge Montant"},
        SpoiltValue{"credit-mutuel-montant.csv", "120,50", "123456789012345678901234", "3 amountTooLarge Montant"},
        SpoiltValue{"n26-fr-2020.csv", "-22.00", "-1.234", "2 moreThanTwoDecimals Montant (EUR)"},
        SpoiltValue{"credit-agricole-2026.csv", "3 116,50", "3 116,501",
                    "10 moreThanTwoDecimals D\xE9"
                    "bit euros"},
        SpoiltValue{"lbp.tsv", "\t350,00", "\t350,005", "10 moreThanTwoDecimals Montant(EUROS)"},
        SpoiltValue{"revolut-en.csv", "-3.50,0.00", "-3.50,0.005", "3 moreThanTwoDecimals Fee"},
        SpoiltValue{"sg-2019.csv", "15/11/2019;", "15/11/0000;", "3 noDate date_comptabilisation"}));

// Read by no bank layout, and not one operation nor account taken from it; refused with what was
// seen unless it has the TAB export's TAB-separated lines.
void expectReadByNoBankLayout(const std::string& text) {
    const StatementFormat* format = recogniseStatement(text);
    EXPECT_TRUE(format == nullptr || format->layout == nullptr) << format->name << "\n" << text;
    EXPECT_EQ(format == nullptr, !readStatement(text).refusal.empty());
    const Statement statement = readStatement(text);
    EXPECT_TRUE(statement.bankName.empty()) << statement.bankName;
    EXPECT_TRUE(statement.operations.empty());
    EXPECT_TRUE(statement.accounts.empty());
}

// Without a header line, a row that is not one of the layout's rows is reported with the bank's
// name; the file stays the layout's.
TEST(SpoiltValueTest, HeaderlessLayoutsReportARowTheyCannotRead) {
    for (const auto& [file, from, to, skipped] :
         {std::tuple{"ing.csv", "-48,12", "-48,1", "3 notARow ING"},
          std::tuple{"ing.csv", "25/05/2020", "25/05/20", "2 notARow ING"},
          std::tuple{"bnp-2022.csv", "-4,50", "-4,5O", "3 notARow BNP Paribas"},
          std::tuple{"bnp-2022.csv", "01/03/2022", "01/03/22", "4 notARow BNP Paribas"}}) {
        SCOPED_TRACE(std::string(file) + " " + to);
        const Statement original = readStatement(fixtureText(file));
        const Statement statement = readStatement(altered(file, from, to));
        ASSERT_TRUE(statement.isRecognised()) << statement.refusal;
        EXPECT_EQ(statement.formatName, original.formatName);
        EXPECT_EQ(describeSkippedLines(statement), std::vector<std::string>{skipped});
        EXPECT_EQ(statement.operations.size() + 1, original.operations.size());
    }
}

// A file cut short: the row cut in two is reported, never read as a shorter row.
TEST(TruncatedFileTest, ReportsTheRowCutShort) {
    struct Cut {
        const char* file;
        const char* cutAfter;  // the file ends right after this text
        std::vector<std::string> skipped;
        std::size_t operations;
        std::string mismatch;
    };
    const Cut cuts[] = {
        {"sg-2026.csv",
         "PRELEVEMENT EUROP ;PRELEV",
         {"6 missingColumns"},
         2,
         "1: l'en-tête annonce 3 opérations, le fichier en a 2"},
        // Inside the quotes of a label over several lines.
        {"credit-agricole-2026.csv", "ASSURANCE EXEMPLE\r\n", {"18 missingColumns"}, 2, ""},
        {"boursorama-2026.csv", "\"INTERETS\";\"Epargne\"", {"5 missingColumns"}, 3, ""},
        {"revolut-en.csv", "Cafe Exemple,-3.50", {"3 missingColumns"}, 1, ""},
        {"credit-mutuel.csv", "07/11/2025;07/11/2025;-1 250,00", {"4 missingColumns"}, 2, ""},
    };
    for (const Cut& cut : cuts) {
        std::string text = fixtureText(cut.file);
        const std::size_t at = text.find(cut.cutAfter);
        ASSERT_NE(at, std::string::npos) << cut.file;
        text.resize(at + std::string(cut.cutAfter).size());
        const Statement statement = readStatement(text);
        ASSERT_TRUE(statement.isRecognised()) << cut.file;
        EXPECT_EQ(describeSkippedLines(statement), cut.skipped) << cut.file;
        EXPECT_EQ(statement.operations.size(), cut.operations) << cut.file;
        EXPECT_EQ(describeBalanceMismatch(statement), cut.mismatch) << cut.file;
    }
}

// The operation count of a Société Générale heading, any number of digits: the file's three
// operations are read, and a count that is not three is reported as the heading writes it.
TEST(BalanceMismatchTest, AnyOperationCountIsCheckedNeverThrown) {
    struct Count {
        const char* written;
        std::string mismatch;
    };
    const Count counts[] = {
        {"3", ""},
        {"0003", ""},
        {"0", "1: l'en-tête annonce 0 opérations, le fichier en a 3"},
        {"2147483647", "1: l'en-tête annonce 2147483647 opérations, le fichier en a 3"},
        {"2147483648", "1: l'en-tête annonce 2147483648 opérations, le fichier en a 3"},
        {"99999999999", "1: l'en-tête annonce 99999999999 opérations, le fichier en a 3"},
        {"123456789012345678901234567890",
         "1: l'en-tête annonce 123456789012345678901234567890 opérations, le fichier en a 3"},
    };
    for (const Count& count : counts) {
        SCOPED_TRACE(count.written);
        const Statement statement =
            readStatement(altered("sg-2026.csv", ";3;", std::string(";") + count.written + ";"));
        ASSERT_TRUE(statement.isRecognised()) << statement.refusal;
        EXPECT_EQ(statement.operations.size(), 3u);
        EXPECT_EQ(describeBalanceMismatch(statement), count.mismatch);
    }
}

// An old Caisse d'Épargne file without its last line has lost the opening balance its check needs.
TEST(TruncatedFileTest, CaisseEpargneWithoutItsOpeningBalanceIsReported) {
    std::string text = fixtureText("caisse-epargne-2016.csv");
    text.resize(text.find("Solde en d"));
    const Statement statement = readStatement(text);
    ASSERT_TRUE(statement.isRecognised());
    EXPECT_EQ(statement.operations.size(), 2u);
    ASSERT_TRUE(statement.balanceMismatch);
    EXPECT_EQ(statement.balanceMismatch->lineNumber, 8);
}

// Amounts of seventeen digits, enough of them that their sum goes beyond what cents can hold:
// every row is read and the balances are left unchecked rather than added up wrong.
TEST(BalanceMismatchTest, ASumBeyondWhatCentsHoldIsLeftUnchecked) {
    std::string text = fixtureText("caisse-epargne-2016.csv");
    const std::size_t rowsStart = text.find("28/10/2016");
    const std::size_t rowsEnd = text.find("Solde en d");
    std::string rows;
    for (int row = 0; row < 100; ++row) rows += "25/10/2016;" + std::to_string(row) + ";VIR;;999999999999999,99;\r\n";
    text.replace(rowsStart, rowsEnd - rowsStart, rows);
    const Statement statement = readStatement(text);
    ASSERT_TRUE(statement.isRecognised()) << statement.refusal;
    EXPECT_EQ(statement.operations.size(), 100u);
    EXPECT_FALSE(statement.balanceMismatch);
}

// A column holding only a mark of emptiness adds nothing to the label; the FITID stays the one the
// whole row always gave, so that a statement imported before keeps its transactions. A mark that is
// the whole label stays the label.
TEST(EmptinessMarkTest, AddsNothingToTheLabelAndKeepsTheFitid) {
    const struct {
        const char* payee;
        const char* reference;
        const char* label;
    } cases[] = {
        {"\xC9picerie Exemple", "-", "\xC9picerie Exemple"},
        {"\xC9picerie Exemple", "\x96", "\xC9picerie Exemple"},
        {"\xC9picerie Exemple", "\x97", "\xC9picerie Exemple"},
        {"\xC9picerie Exemple", "N/A", "\xC9picerie Exemple"},
        {"\xC9picerie Exemple", "n/a", "\xC9picerie Exemple"},
        {"\xC9picerie Exemple", "-12", "\xC9picerie Exemple -12"},
        {"", "-", "-"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.reference);
        const Statement statement = readStatement(altered(
            "n26-fr.csv", "\"\xC9picerie Exemple\",\"\",\"Paiement par carte\",\"-\"",
            std::string("\"") + testCase.payee + "\",\"\",\"Paiement par carte\",\"" + testCase.reference + "\""));
        ASSERT_TRUE(statement.isRecognised()) << statement.refusal;
        ASSERT_EQ(statement.operations.size(), 2u);
        const Operation& operation = statement.operations.front();
        EXPECT_EQ(operation.label, testCase.label);
        const std::string wholeRow =
            std::string(testCase.payee) + (testCase.payee[0] != 0 ? " " : "") + testCase.reference;
        const std::string account = statement.accounts.empty() ? "" : statement.accounts.front().number + "\t";
        EXPECT_EQ(operation.fitidHash, fnv1a64(account + "03/05/2022\t" + wholeRow + "\t-12,40"));
    }
}

// A bank's file in a variant its layout does not know is refused naming the columns that differ.
TEST(MixedFileTest, ABanksVariantNamesTheColumnsThatDiffer) {
    const Statement statement = readStatement(altered("fortuneo.csv",
                                                      "Cr\xE9"
                                                      "dit;",
                                                      "Montant;Cat\xE9gorie;"));
    EXPECT_FALSE(statement.isRecognised());
    EXPECT_NE(statement.refusal.find("Ce fichier ressemble à un export Fortuneo, mais ses colonnes ne sont pas celles "
                                     "que Relvo connaît (il y manque « credit » ; il y a en plus « montant », "
                                     "« categorie »).\r\n"),
              std::string::npos)
        << statement.refusal;
}

// One bank's heading over another bank's columns is no file of either: never read half by one
// layout and half by the other.
TEST(MixedFileTest, AHeadingOfOneBankOverTheColumnsOfAnotherIsReadByNeither) {
    const std::string fortuneoTable =
        "Date op\xE9ration;Date valeur;libell\xE9;D\xE9"
        "bit;Cr\xE9"
        "dit;\r\n13/12/2019;13/12/2019;CARTE 12/12 LIBRAIRIE;-6,40;\r\n";
    const std::string creditMutuelTable =
        "Date;Date de valeur;D\xE9"
        "bit;Cr\xE9"
        "dit;Libell\xE9;Solde\r\n03/11/2025;03/11/2025;-26,99;;PRLV SEPA;8350,59\r\n";
    const std::string texts[] = {
        // Société Générale's account line.
        "=\"0123400051234567\";01/02/2026;20/02/2026;1;18/02/2026;3,39 EUR\r\n\r\n" + fortuneoTable,
        // Crédit Agricole's heading.
        "T\xE9l\xE9"
        "chargement du 05/03/2024;\r\nSolde au 04/03/2024 : 250,00 EUR\r\n"
        "Liste des op\xE9rations du compte entre le 01/03/2024 et le 04/03/2024;\r\n\r\n" +
            creditMutuelTable,
        // La Banque Postale's heading.
        "Num\xE9ro Compte   ;0000000X011\r\nType         ; CCP\r\nCompte tenu en  ;euros\r\n"
        "Date            ;08/09/2022\r\nSolde (EUROS)   ;412,08\r\n\r\n" +
            creditMutuelTable,
        // Caisse d'Épargne's heading over the shared BPCE columns.
        "Code de la banque : 12345;Date de d\xE9"
        "but de t\xE9l\xE9"
        "chargement : 01/07/2017;\r\n"
        "Num\xE9ro de compte : 01234567890;\r\n\r\nSolde en fin de p\xE9riode;;;1234,50\r\n"
        "Date de comptabilisation;Libelle simplifie;Libelle operation;Reference;Informations complementaires;"
        "Type operation;Categorie;Sous categorie;Debit;Credit;Date operation;Date de valeur;Pointage operation\r\n"
        "15/11/2024;A;B;;;C;D;E;-45,50;;14/11/2024;15/11/2024;0\r\n",
        // BNP Paribas' account line over Boursorama's columns.
        "\"Compte de ch&egrave;ques\";\"Compte\";****5678;18/03/2022;;1 234,56\r\n"
        "dateOp;dateVal;label;category;categoryParent;amount;accountNum;accountLabel;accountbalance\r\n"
        "2019-03-28;2019-03-28;\"VIR\";\"A\";\"B\";250,00;00040000001;BOURSO;1234,56\r\n",
    };
    for (const std::string& text : texts) expectReadByNoBankLayout(text);
}

// A running balance that cannot be read leaves rows unchecked: the user is told on which line,
// unless an earlier disagreement is already reported. An empty balance is none written.
TEST(BalanceMismatchTest, AnUnreadableRunningBalanceIsReported) {
    struct Case {
        const char* from;
        const char* to;
        std::string mismatch;
    };
    const std::string unreadable =
        "le solde écrit n'est pas un montant lisible, le solde n'a pas été vérifié sur cette ligne";
    const Case cases[] = {
        {"11300,59", "11300,5x", "3: " + unreadable},
        {"11300,59", "11 300,591", "3: " + unreadable},
        {"8350,59", "100000000000000000000", "2: " + unreadable},
        // The latest row's balance is the account's closing balance.
        {"10050,59", "n/a", "4: " + unreadable},
        {"11300,59", "", ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.to);
        const Statement statement = readStatement(altered("credit-mutuel.csv", testCase.from, testCase.to));
        ASSERT_TRUE(statement.isRecognised()) << statement.refusal;
        EXPECT_EQ(statement.operations.size(), 3u);
        EXPECT_EQ(describeBalanceMismatch(statement), testCase.mismatch);
    }
}

// A layout's header line whole under lines that are not its bank's heading: the refusal says the
// columns are the layout's and the lines above them are what differs.
TEST(MixedFileTest, ColumnsOfALayoutUnderAnotherHeadingAreNamedAsSuch) {
    const std::string fortuneoTable =
        "Date op\xE9ration;Date valeur;libell\xE9;D\xE9"
        "bit;Cr\xE9"
        "dit;\r\n13/12/2019;13/12/2019;CARTE 12/12 LIBRAIRIE;-6,40;\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {"=\"0123400051234567\";01/02/2026;20/02/2026;1;18/02/2026;3,39 EUR\r\n\r\n" + fortuneoTable, "Fortuneo"},
        {"Code de la banque : 12345;\r\n\r\nDate;Date de valeur;D\xE9"
         "bit;Cr\xE9"
         "dit;Libell\xE9;Solde\r\n03/11/2025;03/11/2025;-26,99;;PRLV SEPA;8350,59\r\n",
         "Crédit Mutuel / CIC (Débit et Crédit)"},
        // An operation count written with spaces around it.
        {altered("sg-2026.csv", ";3;", "; 3 ;"), "Société Générale"},
    };
    for (const auto& [text, layout] : cases) {
        SCOPED_TRACE(layout);
        const Statement statement = readStatement(text);
        EXPECT_FALSE(statement.isRecognised());
        EXPECT_TRUE(statement.refusal.starts_with("Ce fichier a les colonnes du format " + layout +
                                                  ", mais les lignes au-dessus de son en-t\xC3\xAAte ne sont pas "
                                                  "celles de ce format"))
            << statement.refusal;
    }
}

// A Crédit Mutuel export with its running balance wrong from the second row on: the first row
// where it disagrees is named, whichever way the file runs.
TEST(BalanceMismatchTest, RunningBalanceNamesTheFirstRowThatDisagreesInTimeOrder) {
    const std::string header = "Date;Date de valeur;Montant;Libell\xE9;Solde\r\n";
    const std::string oldestFirst = header +
                                    "01/10/2025;01/10/2025;-10,00;A;90,00\r\n"
                                    "02/10/2025;02/10/2025;-10,00;B;85,00\r\n"
                                    "03/10/2025;03/10/2025;-10,00;C;75,00\r\n";
    const std::string newestFirst = header +
                                    "03/10/2025;03/10/2025;-10,00;C;75,00\r\n"
                                    "02/10/2025;02/10/2025;-10,00;B;85,00\r\n"
                                    "01/10/2025;01/10/2025;-10,00;A;90,00\r\n";
    const Statement forward = readStatement(oldestFirst);
    ASSERT_TRUE(forward.balanceMismatch);
    EXPECT_EQ(forward.balanceMismatch->lineNumber, 3);
    const Statement backward = readStatement(newestFirst);
    ASSERT_TRUE(backward.balanceMismatch);
    EXPECT_EQ(backward.balanceMismatch->lineNumber, 3);
    EXPECT_EQ(describeOperations(backward).size(), 3u);
}

}  // namespace
}  // namespace relvo

namespace relvo {
namespace {

// An account's number and name are written on lines of their own in QIF ("!Account", N and D): a
// line end or control byte in them would let the file forge lines. They are read as labels are.
TEST(AccountTextTest, LineEndsAndControlsInAnAccountAreReadAsInALabel) {
    struct Case {
        const char* name;
        std::string number;  // the accountNum field, quoted
        std::string label;   // the accountLabel field, quoted
        std::string readNumber;
        std::string readLabel;
    };
    const Case cases[] = {
        {"plain", "00040000001", "Compte", "00040000001", "Compte"},
        {"a forged transaction", "0004\n^\nD01/01/2026\nT-999999.00\nMINJECTE\n^\n!Type:Bank", "Compte",
         "0004 ^ D01/01/2026 T-999999.00 MINJECTE ^ !Type:Bank", "Compte"},
        {"CR LF in the name", "00040000001", "Compte\r\n!Account", "00040000001", "Compte !Account"},
        {"a control byte",
         std::string("0004\x01"
                     "0001",
                     9),
         "Compte\x7F", "0004?0001", "Compte?"},
        {"spaces around and inside", " 0004   0000001 ", "Compte", "0004 0000001", "Compte"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string text =
            "dateOp;dateVal;label;category;categoryParent;supplierFound;amount;comment;accountNum;accountLabel;"
            "accountbalance\n"
            "2026-02-10;2026-02-10;\"A\";\"\";\"\";\"\";-2,00;;\"" +
            testCase.number + "\";\"" + testCase.label + "\";98.00\n";
        const Statement statement = readStatement(text);
        ASSERT_EQ(statement.accounts.size(), 1U);
        EXPECT_EQ(statement.accounts.front().number, testCase.readNumber);
        EXPECT_EQ(statement.accounts.front().label, testCase.readLabel);
        ASSERT_EQ(statement.operations.size(), 1U);
    }
}

}  // namespace
}  // namespace relvo
