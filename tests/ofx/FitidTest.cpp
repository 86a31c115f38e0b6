#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ConvertOfxTestSupport.h"
#include "ofx/Fitid.h"

namespace relvo {
namespace {

using test::makeFitid;
using test::nextFitid;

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

TEST(Fnv1a64Pair, GivesTheHashOfEachText) {
    const std::string_view texts[] = {"", "a", "foobar", "28/05/2007\tCARTE X1234 SUPERMARCHE\t-45,30",
                                      std::string_view("\0\xFF\x80", 3)};
    for (const std::string_view first : texts) {
        for (const std::string_view second : texts) {
            const auto hashes = fnv1a64Pair(first, second);
            EXPECT_EQ(hashes[0], fnv1a64(first));
            EXPECT_EQ(hashes[1], fnv1a64(second));
        }
    }
}

TEST(OperationHash, IsTheHashOfTheFieldsWithTabsBetween) {
    EXPECT_EQ(operationHash("28/05/2007", "CARTE ABC", "-45,30"), fnv1a64("28/05/2007\tCARTE ABC\t-45,30"));
    EXPECT_NE(operationHash("01/01/2024", "AB", "C"), operationHash("01/01/2024", "A", "BC"));
    EXPECT_NE(operationHash("01/01/2024", "A", "-1,00"), operationHash("01/01/2024", "A", "-1,0"))
        << "the amount as read, not its value";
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

// Thousands of different hashes, among them 0 and hashes that fall on the same slots, each seen
// three times: every one keeps its own count, whether the table grows or was sized at first.
TEST(FitidSequence, KeepsEachCountAsTheTableGrows) {
    std::vector<std::uint64_t> hashes = {0, 1, ~0ULL};
    for (std::uint64_t index = 1; index <= 5000; ++index) hashes.push_back(index << 40);  // equal low bits
    for (std::uint64_t index = 0; index < 5000; ++index) hashes.push_back(fnv1a64(std::to_string(index)));
    // A table sized for none, for too few and for all of them.
    for (const std::size_t expectedOperations : {std::size_t{0}, std::size_t{3}, 3 * hashes.size()}) {
        SCOPED_TRACE(expectedOperations);
        FitidSequence sequence(expectedOperations);
        for (std::size_t round = 0; round < 3; ++round) {
            for (const std::uint64_t hash : hashes) {
                std::string fitid;
                sequence.appendNextOfHash(fitid, hash);
                ASSERT_EQ(fitid, makeFitid(hash, round));
            }
        }
    }
}

}  // namespace
}  // namespace relvo
