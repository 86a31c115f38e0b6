// A known layout whose header differs in what does not matter is still read, the difference named;
// one that lacks a column a role reads is still refused, the column named.
#include <gtest/gtest.h>

#include <string>

#include "read/StatementFormats.h"

namespace relvo {
namespace {

struct Forgiven {
    const char* file;      // in tests/data/forgiven
    const char* original;  // the bank's file it was made from, in tests/data/banks
    const char* format;    // the layout that reads it
    const char* note;      // a part of the reading note that names the difference
};

const Forgiven kForgiven[] = {
    {"fortuneo-colonne-en-plus.csv", "fortuneo.csv", "Fortuneo", "la colonne « categorie » en plus"},
    {"fortuneo-ordre.csv", "fortuneo.csv", "Fortuneo", "un autre ordre des colonnes"},
    {"bpce-colonne-en-moins.csv", "bpce.csv", "Caisse d'Épargne / Banque Populaire (13 colonnes)",
     "la colonne « categorie » en moins"},
    {"caisse-epargne-lettres-perdues.csv", "caisse-epargne-2016.csv", "Caisse d'Épargne (avant 2023)",
     "« num?ro d'op?ration » lu comme « numero d'operation »"},
    {"caisse-epargne-fffd.csv", "caisse-epargne-2016.csv", "Caisse d'Épargne (avant 2023)",
     "« d?bit » lu comme « debit »"},
};

void PrintTo(const Forgiven& forgiven, std::ostream* out) { *out << forgiven.file; }

class ForgivenHeaderTest : public testing::TestWithParam<Forgiven> {};

// Read by its layout, each operation as the bank's own file gives it, the difference in a note.
TEST_P(ForgivenHeaderTest, ReadsTheFileAsItsLayoutAndNamesTheDifference) {
    const Forgiven& forgiven = GetParam();
    const auto statement = readStatementFile(std::string(RELVO_TEST_DATA) + "/forgiven/" + forgiven.file);
    const auto original = readStatementFile(std::string(RELVO_TEST_DATA) + "/banks/" + forgiven.original);
    ASSERT_TRUE(statement.hasValue() && original.hasValue());
    ASSERT_EQ(statement->formatName, forgiven.format) << statement->refusal;
    ASSERT_EQ(statement->operations.size(), original->operations.size());
    EXPECT_TRUE(statement->skippedLines.empty());
    for (std::size_t index = 0; index < original->operations.size(); ++index) {
        const Operation& read = statement->operations[index];
        const Operation& expected = original->operations[index];
        EXPECT_EQ(read.date, expected.date) << index;
        EXPECT_EQ(read.valueDate, expected.valueDate) << index;
        EXPECT_EQ(formatTwoDecimals(read.amount), formatTwoDecimals(expected.amount)) << index;
        EXPECT_EQ(read.label, expected.label) << index;
        EXPECT_EQ(read.bankReference, expected.bankReference) << index;
    }
    ASSERT_EQ(statement->readingNotes.size(), 1u);
    EXPECT_NE(statement->readingNotes.front().find(forgiven.note), std::string::npos)
        << statement->readingNotes.front();
    EXPECT_NE(statement->readingNotes.front().find(std::string("format « ") + forgiven.format + " »"),
              std::string::npos)
        << statement->readingNotes.front();
}

INSTANTIATE_TEST_SUITE_P(EachDifference, ForgivenHeaderTest, testing::ValuesIn(kForgiven));

// A column a role reads is missing: refused, the column named, nothing read.
TEST(ForgivenHeaderTest, RefusesAHeaderWithoutAColumnARoleReadsAndNamesIt) {
    const auto statement = readStatementFile(std::string(RELVO_TEST_DATA) + "/forgiven/fortuneo-sans-date-valeur.csv");
    ASSERT_TRUE(statement.hasValue());
    EXPECT_FALSE(statement->isRecognised());
    EXPECT_TRUE(statement->operations.empty());
    EXPECT_NE(statement->refusal.find("Fortuneo"), std::string::npos) << statement->refusal;
    EXPECT_NE(statement->refusal.find("« date valeur »"), std::string::npos) << statement->refusal;
}

// The bank's own files still read without a note.
TEST(ForgivenHeaderTest, AFileAsItsLayoutHasItGivesNoNote) {
    for (const char* file : {"fortuneo.csv", "caisse-epargne-2016.csv", "bpce.csv"}) {
        const auto statement = readStatementFile(std::string(RELVO_TEST_DATA) + "/banks/" + file);
        ASSERT_TRUE(statement.hasValue());
        EXPECT_TRUE(statement->isRecognised()) << file;
        EXPECT_TRUE(statement->readingNotes.empty()) << file << ": " << statement->readingNotes.front();
    }
}

}  // namespace
}  // namespace relvo
