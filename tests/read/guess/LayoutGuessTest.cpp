/*
 * Tests guessLayout, which reads a statement's text with no format given. It returns either a
 * GuessedLayout (separator, header, roles, date form, decimal mark, running balance) or a French
 * refusal naming what it could not settle. The parameterized cases check the roles guessed from
 * titles and cells, and the refusal cases check the text given. The running-balance test checks
 * when that flag is set. The last test guesses each bank fixture, writes the guess as a format
 * file, reads that file back, and compares the operations with those of the bank's own reader.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "read/StatementFormats.h"
#include "read/delimited/ColumnReader.h"
#include "read/formats/FormatFile.h"
#include "read/guess/GuessFormatFile.h"
#include "read/guess/LayoutGuess.h"
#include "support/TempFolder.h"
#include "text/StatementText.h"

namespace relvo {
namespace {

// The guess expected for one text. An empty string means the role is expected to be unset, and
// firstLabel is the key of the first label column.
struct GuessCase {
    const char* name;
    std::string text;  // Windows-1252
    char separator;
    const char* date;
    const char* valueDate;
    const char* amount;
    const char* debit;
    const char* credit;
    const char* firstLabel;
    DateForm dateForm;
    char decimalMark;
};

class GuessedRoles : public ::testing::TestWithParam<GuessCase> {};

// The expected keys are lowercase and without accents, because header titles are turned into keys.
TEST_P(GuessedRoles, EachRoleFromTheColumnsItsCellsAndHeaderGive) {
    const GuessCase& expected = GetParam();
    const LayoutGuess guess = guessLayout(expected.text);
    ASSERT_TRUE(guess.layout) << guess.refusal;
    const GuessedLayout& layout = *guess.layout;
    EXPECT_EQ(layout.separator, expected.separator);
    EXPECT_EQ(layout.date, expected.date);
    EXPECT_EQ(layout.valueDate, expected.valueDate);
    EXPECT_EQ(layout.amount, expected.amount);
    EXPECT_EQ(layout.debit, expected.debit);
    EXPECT_EQ(layout.credit, expected.credit);
    ASSERT_FALSE(layout.labels.empty());
    EXPECT_EQ(layout.labels.front(), expected.firstLabel);
    EXPECT_EQ(layout.dateForm, expected.dateForm);
    EXPECT_EQ(layout.decimalMark, expected.decimalMark);
}

// Four shapes. First, a column titled "Valeur" holding signed amounts, read as the amount and not
// as a value date, with "1 850,00" grouped by a space. Second, two heading lines before the
// header, with separate debit and credit columns each empty on one row. Third, comma-separated
// quoted cells with ISO dates and "." decimals. Fourth, tab-separated cells with two-digit years,
// giving DateForm::dayMonthShortYear.
INSTANTIATE_TEST_SUITE_P(
    Files, GuessedRoles,
    ::testing::Values(
        GuessCase{"ValeurIsTheAmount",
                  "Date;Description;Valeur;Devise\r\n05/01/2026;CARTE 04/01 BOULANGERIE;-3,50;EUR\r\n"
                  "06/01/2026;VIR SALAIRE;1 850,00;EUR\r\n",
                  ';', "date", "", "valeur", "", "", "description", DateForm::dayMonthYear, ','},
        GuessCase{
            "HeadingLinesThenDebitAndCredit",
            "Compte courant n\xB0 123\r\n\r\nDate op\xE9ration;Date de valeur;Libell\xE9;D\xE9\x62it;Cr\xE9\x64it\r\n"
            "05/01/2026;06/01/2026;CARTE BOULANGERIE;3,50;\r\n07/01/2026;07/01/2026;VIR SALAIRE;;1850,00\r\n",
            ';', "date operation", "date de valeur", "", "debit", "credit", "libelle", DateForm::dayMonthYear, ','},
        GuessCase{"CommasAndIsoDates",
                  "\"Booking Date\",\"Partner Name\",\"Amount (EUR)\"\n\"2026-01-05\",\"Boulangerie\",\"-3.5\"\n"
                  "\"2026-01-06\",\"Employer\",\"1850.0\"\n",
                  ',', "booking date", "", "amount (eur)", "", "", "partner name", DateForm::yearMonthDay, '.'},
        GuessCase{"UnnamedDebitAndCreditByTheirCells",
                  "Quand\tQuoi\tSortie\tEntr\xE9\x65\n05/01/26\tBOULANGERIE\t3,50\t\n06/01/26\tSALAIRE\t\t1850,00\n",
                  '\t', "quand", "", "", "sortie", "entree", "quoi", DateForm::dayMonthShortYear, ','}),
    [](const auto& info) { return std::string(info.param.name); });

// Each text must be refused with a reason containing the given piece. The cases are: two date
// columns, named together; two columns that read as the amount; no column that reads as dates; a
// first line that is already data, so there is no header; and two fields per line, short of the
// three columns the guess asks for.
TEST(GuessRefusal, NamesTheColumnsInDoubtOrWhatIsMissing) {
    const struct {
        std::string text;
        const char* refusal;
    } cases[] = {
        {"Jour;Autre jour;Libell\xE9;Montant\r\n05/01/2026;06/01/2026;CARTE;-3,50\r\n", "« Jour » et « Autre jour »"},
        {"Date;Libell\xE9;Prix;Co\xFBt\r\n05/01/2026;CARTE;-3,50;-1,20\r\n",
         "plusieurs colonnes se lisent comme le montant"},
        {"Nom;Libell\xE9;Montant\r\nA;CARTE;-3,50\r\n", "aucune colonne ne se lit comme des dates"},
        {"05/01/2026;CARTE;-3,50\r\n06/01/2026;VIR;12,00\r\n", "pas d'en-tête"},
        {"05/01/2026;-3,50\r\n06/01/2026;12,00\r\n", "aucun séparateur n'en découpe les lignes en trois colonnes"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.text);
        const LayoutGuess guess = guessLayout(refused.text);
        EXPECT_FALSE(guess.layout);
        EXPECT_NE(guess.refusal.find(refused.refusal), std::string::npos) << guess.refusal;
    }
}

// With a balance of 96,50 and then an amount of 10,00, the next balance of 106,50 follows, so
// runningBalance is set. The same two rows newest first still pass. When the second balance is
// 200,00 instead, 96,50 + 10,00 does not reach it, so runningBalance stays false while a layout is
// still guessed.
TEST(GuessRunningBalance, IsSetOnlyWhenEachBalanceFollowsFromTheAmounts) {
    const std::string header = "Date;Libell\xE9;Montant;Solde\r\n";
    const LayoutGuess runs = guessLayout(header + "05/01/2026;A;-3,50;96,50\r\n06/01/2026;B;10,00;106,50\r\n");
    ASSERT_TRUE(runs.layout) << runs.refusal;
    EXPECT_EQ(runs.layout->balance, "solde");
    EXPECT_TRUE(runs.layout->runningBalance);
    const LayoutGuess newestFirst = guessLayout(header + "06/01/2026;B;10,00;106,50\r\n05/01/2026;A;-3,50;96,50\r\n");
    ASSERT_TRUE(newestFirst.layout) << newestFirst.refusal;
    EXPECT_TRUE(newestFirst.layout->runningBalance);
    const LayoutGuess jumps = guessLayout(header + "05/01/2026;A;-3,50;96,50\r\n06/01/2026;B;10,00;200,00\r\n");
    ASSERT_TRUE(jumps.layout) << jumps.refusal;
    EXPECT_FALSE(jumps.layout->runningBalance);
}

// The operations as a writer takes them.
std::string operationsOf(const Statement& statement) {
    // One line per operation: year-month-day without zero padding (2026-1-5), a minus sign when
    // negative, the integer and fraction digits joined by ",", then the label. Two statements give
    // the same text when their dates, amounts and labels agree; no other operation field takes
    // part.
    std::string text;
    for (const Operation& operation : statement.operations) {
        text += std::to_string(operation.date.year) + "-" + std::to_string(operation.date.month) + "-" +
                std::to_string(operation.date.day) + " " + (operation.amount.negative ? "-" : "") +
                operation.amount.integerDigits + "," + operation.amount.fractionDigits + " " + operation.label + "\n";
    }
    return text;
}

// Every bank's fixture, its format set aside: how many the guess reads exactly as the bank's layout
// does. The fixtures listed are read so; a guess that gets one wrong fails here.
TEST(GuessOnBankFixtures, ReadsTheseFixturesExactlyAsTheirBanksLayout) {
    // Fixtures whose guessed reading must match the bank reader's; the test fails for any of them
    // that differs or is refused.
    const std::set<std::string> guessedExactly = {
        "banque-populaire-2021.csv",
        "bnp-header.csv",
        "boursorama-2019.csv",
        "boursorama-2022.csv",
        "boursorama-2026.csv",
        "bpce-pro.csv",
        "bpce.csv",
        "caisse-epargne-2016-solde-faux.csv",
        "caisse-epargne-2016.csv",
        "caisse-epargne-2017.csv",
        "caisse-epargne-2018.csv",
        "cic-virgule.csv",
        "credit-agricole-2019.csv",
        "credit-agricole-2026.csv",
        "credit-agricole-date-valeur.csv",
        "credit-mutuel-2025.csv",
        "credit-mutuel-montant.csv",
        "credit-mutuel-solde-faux.csv",
        "credit-mutuel.csv",
        "fortuneo.csv",
        "lbp-euros.csv",
        "lbp.csv",
        "n26-2023.csv",
        "n26-en-2020.csv",
        "n26-en.csv",
        "n26-fr-2020.csv",
        "n26-fr.csv",
        "qonto-en.csv",
        "revolut-en.csv",
        "revolut-fr.csv",
        "sg-2019.csv",
        "sg-2026-nombre-faux.csv",
        "sg-2026-nombre-trop-grand.csv",
        "sg-2026-point.csv",
        "sg-2026.csv",
        "shine.csv",
    };
    // exact counts guessed readings equal to the real ones; total counts the files the bank reader
    // gets operations from.
    int exact = 0, total = 0;
    // The order of the visit is whatever the directory iterator gives; only the printed list
    // depends on it.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(RELVO_TEST_DATA) + "/banks")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".csv") continue;
        // The bytes are decoded once. The bank reader gets the text and its encoding, and the
        // guess gets the same text.
        const StatementText decoded = decodeStatementText(test::readBytes(entry.path()));
        const Statement real = readStatement(decoded.text, decoded.encoding);
        // A file the bank reader gets no operations from is neither counted nor guessed.
        if (real.operations.empty()) continue;
        ++total;
        const LayoutGuess guess = guessLayout(decoded.text);
        // Without a layout, the refusal is the outcome printed.
        std::string outcome = guess.refusal;
        if (guess.layout) {
            // Through the format file a guess writes, as --guess and the assistant read it.
            const FormatFileReading format = readFormatFile(guessedFormatFile(*guess.layout, "deviné"), "deviné");
            ASSERT_TRUE(format.format) << name << ": " << format.errors.front().message();
            const Statement guessed = readLayout(format.format->layout, decoded.text);
            const bool same = operationsOf(guessed) == operationsOf(real);
            // The bool adds 1 for a match and 0 otherwise.
            exact += same;
            outcome = same ? "exact" : "differs";
        }
        // Each fixture's outcome is printed, with a total at the end, as a record of how far the
        // guess reaches.
        std::printf("%-40s %s\n", name.c_str(), outcome.c_str());
        // Files outside the set may differ or be refused without failing the test.
        if (guessedExactly.count(name)) {
            EXPECT_EQ(outcome, "exact") << name;
        }
    }
    std::printf("guessed exactly: %d of %d\n", exact, total);
}

}  // namespace
}  // namespace relvo
