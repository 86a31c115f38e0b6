#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ConvertOfxTestSupport.h"
#include "ofx/Fitid.h"

namespace relvo {
namespace {

using test::makeFitid;
using test::nextFitid;
using test::operationHash;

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

TEST(MakeFitid, SixteenHexDigitsThenTheRank) {
    EXPECT_EQ(makeFitid(0x85944171f73967e8ULL, 0), "85944171F73967E8-0");
    EXPECT_EQ(makeFitid(0x1ULL, 12), "0000000000000001-12");
    EXPECT_EQ(makeFitid(~0ULL, 999'999'999'999'999), "FFFFFFFFFFFFFFFF-999999999999999");
    for (const char character : makeFitid(operationHash("31/12/2023", "\"CHEQUE N\xB0 12\n34\"&C<NAME>\xFF", ""), 3)) {
        EXPECT_TRUE(isFitidCharacter(character));
    }
}

TEST(FitidSequence, NumbersRepeatsOfTheSameOperationOnly) {
    FitidSequence sequence;
    const std::string first = nextFitid(sequence, "02/03/2024", "CAFE", "-3,50");
    const std::string other = nextFitid(sequence, "02/03/2024", "CAFE", "-3,60");
    const std::string second = nextFitid(sequence, "02/03/2024", "CAFE", "-3,50");
    const std::string third = nextFitid(sequence, "02/03/2024", "CAFE", "-3,50");

    const auto cafe = operationHash("02/03/2024", "CAFE", "-3,50");
    EXPECT_EQ(first, makeFitid(cafe, 0));
    EXPECT_EQ(other, makeFitid(operationHash("02/03/2024", "CAFE", "-3,60"), 0));
    EXPECT_EQ(second, makeFitid(cafe, 1));
    EXPECT_EQ(third, makeFitid(cafe, 2));
    EXPECT_EQ((std::set<std::string>{first, other, second, third}).size(), 4u);
}

}  // namespace
}  // namespace relvo
