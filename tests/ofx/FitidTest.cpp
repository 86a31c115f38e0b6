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

// Each document's FITIDs differ whatever its references, and a FITID written once stays as it was,
// so that a file exported again keeps the FITIDs importers already have.
TEST(RenamedRepeats, EveryFitidOfADocumentDiffers) {
    struct Case {
        const char* name;
        std::vector<std::string> fitids;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"all different", {"a", "b", "a-1"}, {"a", "b", "a-1"}},
        {"a repeat whose suffix another holds", {"tx-1", "tx-1", "tx-1-1"}, {"tx-1", "tx-1-2", "tx-1-1"}},
        {"the holder first", {"tx-1-1", "tx-1", "tx-1"}, {"tx-1-1", "tx-1", "tx-1-2"}},
        {"three repeats", {"r", "r", "r"}, {"r", "r-1", "r-2"}},
        {"suffixes of suffixes", {"r", "r", "r-1", "r-1", "r-2"}, {"r", "r-3", "r-1", "r-1-1", "r-2"}},
        {"an empty reference", {"", ""}, {"", "-1"}},
        {"255 characters twice",
         {std::string(255, 'x'), std::string(255, 'x')},
         {std::string(255, 'x'), std::string(253, 'x') + "-1"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto renamed = renamedRepeats(testCase.fitids);
        std::vector<std::string> written = testCase.fitids;
        for (const auto& [index, fitid] : renamed) written[index] = fitid;
        EXPECT_EQ(written, testCase.written);
        EXPECT_EQ(std::set<std::string>(written.begin(), written.end()).size(), written.size());
    }
}

// A reference that fits a FITID is kept as written; one that does not is made one, the same for
// the same reference and different for different ones.
TEST(ReferenceFitid, KeepsAReferenceThatFitsAndMendsTheOthers) {
    const std::string long255(255, 'x');
    const std::string long300(300, 'x');
    const std::string long301 = long300 + "y";
    struct Case {
        const char* name;
        std::string reference;
        std::string start;  // what the FITID begins with
        bool kept;          // the FITID is the reference itself
    };
    const Case cases[] = {
        {"plain", "tx-1", "tx-1", true},
        {"spaces and accents", "VIR SEPA \xE9t\xE9 & <co>", "VIR SEPA \xE9t\xE9 & <co>", true},
        {"255 characters", long255, long255, true},
        {"300 characters", long300, std::string(238, 'x') + "-", false},
        {"a line end", "tx\n<STMTTRN>", "tx?<STMTTRN>-", false},
        {"a CR LF", "tx\r\n1", "tx??1-", false},
        {"a control byte", std::string("tx\x01", 3), "tx?-", false},
        {"a NUL byte", std::string("tx\0z", 4), "tx?z-", false},
        {"a TAB", "tx\t1", "tx?1-", false},
    };
    std::set<std::string> fitids;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string fitid = referenceFitid(testCase.reference);
        EXPECT_LE(fitid.size(), kFitidCharacters);
        EXPECT_TRUE(fitid.starts_with(testCase.start)) << fitid;
        if (testCase.kept) {
            EXPECT_EQ(fitid, testCase.reference);
        } else {
            EXPECT_EQ(fitid.size(), testCase.start.size() + 16) << "the start, then the hash's 16 digits";
            EXPECT_EQ(fitid.find_first_of("\r\n\t\x01"), std::string::npos);
        }
        EXPECT_EQ(referenceFitid(testCase.reference), fitid) << "the same reference, the same FITID";
        fitids.insert(fitid);
    }
    EXPECT_EQ(fitids.size(), std::size(cases));
    EXPECT_NE(referenceFitid(long300), referenceFitid(long301)) << "references that differ after the cut";
}

}  // namespace
}  // namespace relvo
