#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "read/StatementFormats.h"
#include "read/banks/BankLayouts.h"
#include "read/banks/StatementDescription.h"
#include "read/delimited/ColumnReader.h"
#include "read/delimited/DelimitedRecords.h"
#include "support/TempFolder.h"
#include "text/StatementText.h"

namespace relvo {
namespace {

struct Recognised {
    const char* file;
    const char* format;
};

// Every fixture and the one layout that reads it. The Windows-1252 text, as readStatementFile gives it.
const Recognised kFixtures[] = {
    {"banks/banque-populaire-2021.csv", "Banque Populaire (avant 2022)"},
    {"banks/banque-populaire-virement-vers.csv", "Banque Populaire (avant 2022)"},
    {"banks/bnp-2022.csv", "BNP Paribas"},
    {"banks/bnp-header.csv", "BNP Paribas"},
    {"banks/boursorama-2019.csv", "Boursorama (2019)"},
    {"banks/boursorama-2022.csv", "Boursorama (2022)"},
    {"banks/boursorama-2026.csv", "BoursoBank"},
    {"banks/bpce-pro.csv", "Caisse d'Épargne / Banque Populaire (professionnels)"},
    {"banks/bpce.csv", "Caisse d'Épargne / Banque Populaire (13 colonnes)"},
    {"banks/caisse-epargne-2016-solde-faux.csv", "Caisse d'Épargne (avant 2023)"},
    {"banks/caisse-epargne-2016.csv", "Caisse d'Épargne (avant 2023)"},
    {"banks/caisse-epargne-2017.csv", "Caisse d'Épargne (2017)"},
    {"banks/caisse-epargne-2018.csv", "Caisse d'Épargne (avant 2023)"},
    {"banks/cic-virgule.csv", "CIC (virgules)"},
    {"banks/credit-agricole-2019.csv", "Crédit Agricole"},
    {"banks/credit-agricole-2026.csv", "Crédit Agricole"},
    {"banks/credit-agricole-date-valeur.csv", "Crédit Agricole (date de valeur)"},
    {"banks/credit-mutuel-2025.csv", "Crédit Mutuel / CIC (Débit et Crédit)"},
    {"banks/credit-mutuel-carte-etranger.csv", "Crédit Mutuel / CIC (Débit et Crédit)"},
    {"banks/credit-mutuel-montant.csv", "Crédit Mutuel / CIC (Montant)"},
    {"banks/credit-mutuel-solde-faux.csv", "Crédit Mutuel / CIC (Débit et Crédit)"},
    {"banks/credit-mutuel.csv", "Crédit Mutuel / CIC (Débit et Crédit)"},
    {"banks/fortuneo.csv", "Fortuneo"},
    {"banks/ing.csv", "ING (jusqu'en 2022)"},
    {"banks/lbp-euros.csv", "La Banque Postale (CSV)"},
    {"banks/lbp-libelles-carte.tsv", "La Banque Postale (TSV)"},
    {"banks/lbp.csv", "La Banque Postale (CSV, euros et francs)"},
    {"banks/lbp.tsv", "La Banque Postale (TSV)"},
    {"banks/n26-2023.csv", "N26 (depuis 2023)"},
    {"banks/n26-en-2020.csv", "N26 (anglais, avec catégorie)"},
    {"banks/n26-en.csv", "N26 (anglais)"},
    {"banks/n26-fr-2020.csv", "N26 (français, avec catégorie)"},
    {"banks/n26-fr.csv", "N26 (français)"},
    {"banks/qonto-en.csv", "Qonto (anglais)"},
    {"banks/qonto-fr.csv", "Qonto (français)"},
    {"banks/revolut-en.csv", "Revolut (anglais)"},
    {"banks/revolut-fr.csv", "Revolut (français)"},
    {"banks/sg-2019.csv", "Société Générale (2019)"},
    {"banks/sg-2026-nombre-faux.csv", "Société Générale"},
    {"banks/sg-2026-nombre-trop-grand.csv", "Société Générale"},
    {"banks/sg-2026-point.csv", "Société Générale"},
    {"banks/sg-2026.csv", "Société Générale"},
    {"banks/shine.csv", "Shine"},
    // The bank's own TAB export, read by the reader Relvo was first written for.
    {"samples/releve-court.tsv", "TSV"},
    {"statements/releve-mixed.tsv", "TSV"},
    {"statements/releve-utf-8-bom.tsv", "TSV"},
};

void PrintTo(const Recognised& fixture, std::ostream* out) { *out << fixture.file; }

std::string fixtureText(const char* file) {
    return decodeStatementText(test::readBytes(std::string(RELVO_TEST_DATA) + "/" + file)).text;
}

class RecognitionTest : public testing::TestWithParam<Recognised> {};

TEST_P(RecognitionTest, OnlyItsOwnLayoutRecognisesTheFileWhole) {
    const std::string text = fixtureText(GetParam().file);
    ASSERT_FALSE(text.empty());
    const StatementFormat* format = recogniseStatement(text);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->name, GetParam().format);
    for (const ColumnLayout* layout : bankLayouts()) {
        const bool own = layout->name == GetParam().format;
        EXPECT_EQ(matchLayout(*layout, text) == LayoutMatch::whole, own) << layout->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RecognitionTest, testing::ValuesIn(kFixtures));

// The fixture's records written again with another separator, as a spreadsheet saves them: a
// field quoted only when it holds the separator, a quote or a line end.
std::string savedWith(const std::string& text, char from, char separator) {
    std::string saved;
    for (const DelimitedRecord& record : splitRecords(text, from)) {
        for (std::size_t index = 0; index < record.fields.size(); ++index) {
            if (index > 0) saved += separator;
            const std::string& field = record.fields[index];
            if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) {
                saved += field;
                continue;
            }
            saved += '"';
            for (const char character : field)
                saved += character == '"' ? std::string("\"\"") : std::string(1, character);
            saved += '"';
        }
        saved += "\r\n";
    }
    return saved;
}

// The fixtures of the banks' layouts, not of the TAB export.
std::vector<Recognised> bankFixtures() {
    std::vector<Recognised> banks;
    for (const Recognised& fixture : kFixtures) {
        if (std::string_view(fixture.format) != "TSV") banks.push_back(fixture);
    }
    return banks;
}

class ResavedFixtureTest : public testing::TestWithParam<Recognised> {};

// A bank's file saved again by a spreadsheet with another separator reads as the bank's file,
// never as the TAB export nor as another bank's.
TEST_P(ResavedFixtureTest, ReadsTheSameSavedWithAnotherSeparator) {
    const std::string text = fixtureText(GetParam().file);
    const StatementFormat* format = recogniseStatement(text);
    ASSERT_NE(format, nullptr);
    ASSERT_NE(format->layout, nullptr);
    const Statement original = readStatement(text);
    for (const char separator : {'\t', ';', ','}) {
        if (separator == format->layout->separator) continue;
        SCOPED_TRACE(separator == '\t' ? std::string("TAB") : std::string(1, separator));
        const Statement statement = readStatement(savedWith(text, format->layout->separator, separator));
        ASSERT_TRUE(statement.isRecognised()) << statement.refusal;
        EXPECT_EQ(statement.bankName, original.bankName);
        EXPECT_EQ(test::describeOperations(statement), test::describeOperations(original));
        EXPECT_EQ(test::describeSkippedLines(statement), test::describeSkippedLines(original));
        EXPECT_EQ(test::describeAccounts(statement), test::describeAccounts(original));
        EXPECT_EQ(statement.balanceMismatch.has_value(), original.balanceMismatch.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(BankFixtures, ResavedFixtureTest, testing::ValuesIn(bankFixtures()));

// A file of a bank's columns saved with TABs that no layout reads is not the TAB export: its
// header names more than a date, a label and an amount.
TEST(RecognitionTest, TheTabExportIsOnlyAFileShapedLikeIt) {
    const std::string rows = "10/10/2025\t09/10/2025\t-42,00\tCARTE 09/10 PHARMACIE\t958,00\r\n";
    EXPECT_EQ(recogniseStatement("Date\tDate valeur\tMontant\tLibell\xE9\tSolde\r\n" + rows), nullptr);
    EXPECT_EQ(recogniseStatement("Date\tDate de valeur\tMontant\tLibell\xE9\tSolde\r\n" + rows)->name,
              "Crédit Mutuel / CIC (Montant)");
    const Statement statement = readStatement("Date\tDate de valeur\tMontant\tLibell\xE9\tSolde\r\n" + rows);
    EXPECT_EQ(test::describeOperations(statement).size(), 1u);
    EXPECT_TRUE(test::describeOperations(statement).front().starts_with("2 10/10/2025 -42,00 |CARTE 09/10 PHARMACIE|"))
        << test::describeOperations(statement).front();
    // The export's own header, with or without a trailing TAB.
    for (const char* header : {"Date\tLibell\xE9\tMontant(EUROS)\r\n", "Date\tLibell\xE9\tMontant(EUROS)\t\r\n"}) {
        EXPECT_EQ(recogniseStatement(std::string(header) + "10/10/2025\tCARTE\t-42,00\r\n")->name, "TSV");
    }
    // Two further columns are the export's own, unused.
    EXPECT_EQ(
        recogniseStatement("Date\tLibell\xE9\tMontant(EUROS)\tDevise\tValeur\r\n10/10/2025\tCARTE\t-42,00\tEUR\tX\r\n")
            ->name,
        "TSV");
    // Its first operation line, of an impossible date and more fields, is no header.
    const Statement spoilt = readStatement(
        "Date\tLibell\xE9\tMontant\r\n01/00/2024\t \t1.234,56\t-5,00\r\n"
        "16/08/2019\tCARTE\t12,00\r\n");
    EXPECT_EQ(spoilt.formatName, "TSV");
    EXPECT_EQ(test::describeOperations(spoilt).size(), 1u);
}

TEST(RecognitionTest, EveryBankLayoutHasAFixture) {
    std::set<std::string> tested;
    for (const Recognised& fixture : kFixtures) tested.insert(fixture.format);
    for (const ColumnLayout* layout : bankLayouts())
        EXPECT_TRUE(tested.contains(std::string(layout->name))) << layout->name;
}

TEST(RecognitionTest, TheTabExportSampleStillReadsAsBefore) {
    const auto read = readStatementFile(std::string(RELVO_SAMPLES) + "/releve-court.tsv");
    ASSERT_TRUE(read.hasValue());
    EXPECT_EQ(read->formatName, "TSV");
    EXPECT_TRUE(read->bankName.empty());
    EXPECT_FALSE(read->operations.empty());
    // Only its closing balance line is read for the account: the heading is never read.
    ASSERT_EQ(read->accounts.size(), 1u);
    EXPECT_TRUE(read->accounts[0].number.empty());
    EXPECT_FALSE(read->accounts[0].identity);
    EXPECT_TRUE(read->accounts[0].closingBalance);
}

}  // namespace
}  // namespace relvo
