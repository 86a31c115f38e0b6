#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ofx/Fitid.h"

namespace relvo {
namespace {

bool isFitidCharacter(char character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
           (character >= '0' && character <= '9') || character == '-';
}

// The published FNV-1a 64 test vectors: the hash must be the same everywhere, for ever.
TEST(Fnv1a64, GivesThePublishedValues) {
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ULL);
}

TEST(MakeFitid, IsTheHashOfTheThreeFieldsAndTheRank) {
    // The key is date TAB label TAB amount.
    char expected[40];
    std::snprintf(expected, sizeof expected, "%016llX-7",
                  static_cast<unsigned long long>(fnv1a64("28/05/2007\tCARTE ABC\t-45,30")));
    EXPECT_EQ(makeFitid("28/05/2007", "CARTE ABC", "-45,30", 7), expected);
}

TEST(MakeFitid, FieldBoundariesMatter) {
    EXPECT_NE(makeFitid("01/01/2024", "AB", "C", 0), makeFitid("01/01/2024", "A", "BC", 0));
    EXPECT_NE(makeFitid("01/01/2024", "A", "-1,00", 0), makeFitid("01/01/2024", "A", "-1,0", 0))
        << "the amount as read, not its value";
}

TEST(MakeFitid, StaysWithinTheAllowedCharactersAndLength) {
    const std::string awkwardLabel = "\"CHEQUE N\xB0 12\n34\"&C<NAME>\xFF";
    for (const std::size_t rank :
         {std::size_t{0}, std::size_t{9}, std::size_t{123456}, std::size_t{999'999'999'999'999}}) {
        SCOPED_TRACE(rank);
        const std::string fitid = makeFitid("31/12/2023", awkwardLabel, "-1 234,56", rank);
        EXPECT_LE(fitid.size(), 32u);
        for (const char character : fitid) EXPECT_TRUE(isFitidCharacter(character)) << fitid;
    }
}

TEST(FitidSequence, NumbersRepeatsOfTheSameOperationOnly) {
    FitidSequence sequence;
    const std::string first = sequence.next("02/03/2024", "CAFE", "-3,50");
    const std::string other = sequence.next("02/03/2024", "CAFE", "-3,60");
    const std::string second = sequence.next("02/03/2024", "CAFE", "-3,50");
    const std::string third = sequence.next("02/03/2024", "CAFE", "-3,50");

    EXPECT_EQ(first, makeFitid("02/03/2024", "CAFE", "-3,50", 0));
    EXPECT_EQ(other, makeFitid("02/03/2024", "CAFE", "-3,60", 0));
    EXPECT_EQ(second, makeFitid("02/03/2024", "CAFE", "-3,50", 1));
    EXPECT_EQ(third, makeFitid("02/03/2024", "CAFE", "-3,50", 2));
    EXPECT_EQ((std::set<std::string>{first, other, second, third}).size(), 4u);
}

}  // namespace
}  // namespace relvo
