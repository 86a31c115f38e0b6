#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "text/StreamedText.h"

namespace relvo {
namespace {

// Parts of a text of 4-byte pieces: each part whole in one piece, a piece handed on once it holds
// four bytes or more, the rest at the end.
TEST(StreamedText, HandsOnWholePartsOnceTheyMakeAPiece) {
    std::vector<std::string> pieces;
    const ByteWriter write = [&pieces](std::string_view piece) {
        pieces.emplace_back(piece);
        return true;
    };
    StreamedText out(&write, 4);
    for (const char* part : {"ab", "cd", "efghij", "k", "l"}) {
        out.text() += part;
        out.endPart();
    }
    EXPECT_EQ(pieces, (std::vector<std::string>{"abcd", "efghij"}));
    EXPECT_TRUE(out.finish());
    EXPECT_EQ(pieces, (std::vector<std::string>{"abcd", "efghij", "kl"}));
}

// The failed write's reason stays for the caller, whatever came after it.
TEST(StreamedText, WritesNothingMoreOnceAWriteFailed) {
    int writes = 0;
    const ByteWriter failing = [&writes](std::string_view) {
        ++writes;
        errno = ENOSPC;
        return false;
    };
    StreamedText out(&failing, 1);
    for (const char* part : {"a", "b", "c"}) {
        out.text() += part;
        out.endPart();
        errno = 0;
    }
    EXPECT_FALSE(out.finish());
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(errno, ENOSPC);
}

TEST(StreamedText, KeepsTheWholeTextWithoutAWriter) {
    StreamedText out(nullptr, 1);
    for (const char* part : {"ab", "cd"}) {
        out.text() += part;
        out.endPart();
    }
    EXPECT_TRUE(out.finish());
    EXPECT_EQ(out.text(), "abcd");
}

}  // namespace
}  // namespace relvo
