#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/ShortSearch.h"

namespace relvo {
namespace {

// Every place a byte can stand in a word of eight, and bytes around it that look like it to a
// careless word test: the byte just below and above, 0x80 and 0xFF, zero.
TEST(ShortSearch, FindsTheByteWhereverItStands) {
    for (std::size_t length = 0; length <= 20; ++length) {
        for (std::size_t place = 0; place <= length; ++place) {
            for (const char filler : {'a', '\x08', '\x0A', '\x80', '\xFF', '\0'}) {
                std::string text(length, filler);
                if (place < length) text[place] = '\t';
                const std::size_t expected = place < length ? place : length;
                EXPECT_EQ(findByte(text, '\t', 0), expected) << length << " " << place << " " << int(filler);
            }
        }
    }
}

TEST(ShortSearch, StartsWhereToldAndTakesEitherByte) {
    const std::string_view text = "ab\rcdefghij\nkl\rmnopqrstuvwxyz";
    EXPECT_EQ(findEitherByte(text, '\r', '\n', 0), 2u);
    EXPECT_EQ(findEitherByte(text, '\r', '\n', 3), 11u);
    EXPECT_EQ(findEitherByte(text, '\r', '\n', 12), 14u);
    EXPECT_EQ(findEitherByte(text, '\r', '\n', 15), text.size());
    EXPECT_EQ(findEitherByte(text, '\n', '\r', 0), 2u) << "either order";
    EXPECT_EQ(findByte(text, '\n', 0), 11u);
    EXPECT_EQ(findByte(text, 'z', text.size()), text.size());
    EXPECT_EQ(findByteBelow("\x80\xFF"
                            "abcdef\x0E\x20\x0D",
                            0x0E, 0),
              10u)
        << "high bytes are not below";
    EXPECT_EQ(findByteBelow("abcdefghij\t", 0x0E, 0), 10u);
    EXPECT_EQ(findByteBelow("abc", 0x0E, 0), 3u);
}

}  // namespace
}  // namespace relvo
