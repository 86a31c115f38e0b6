#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ConvertOfxTestSupport.h"
#include "ofx/Fitid.h"

namespace relvo {
namespace {

using test::makeFitid;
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

// Ranked by hash in file order: the same operation gets the same FITID in every file, and its
// repeats differ.
TEST(RepeatRanks, NumberRepeatsOfTheSameHashOnly) {
    EXPECT_EQ(repeatRanks({}), std::vector<std::size_t>{});
    EXPECT_EQ(repeatRanks({7, 3, 7, 7, 3, 9, 0, 0}), (std::vector<std::size_t>{0, 0, 1, 2, 1, 0, 0, 1}));

    const auto cafe = operationHash("02/03/2024", "CAFE", "-3,50");
    const auto other = operationHash("02/03/2024", "CAFE", "-3,60");
    const std::vector<std::uint64_t> hashes = {cafe, other, cafe, cafe};
    std::set<std::string> fitids;
    const auto ranks = repeatRanks(hashes);
    for (std::size_t index = 0; index < hashes.size(); ++index) fitids.insert(makeFitid(hashes[index], ranks[index]));
    EXPECT_EQ(fitids,
              (std::set<std::string>{makeFitid(cafe, 0), makeFitid(other, 0), makeFitid(cafe, 1), makeFitid(cafe, 2)}));
}

}  // namespace
}  // namespace relvo
