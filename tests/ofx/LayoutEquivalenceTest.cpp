// The one-pass layout against the seven replacements it stands for, on random texts made of the
// pieces that make the steps meet: tags, halves of tags, LF, CR and markers that overlap tags.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ofx/OfxLayout.h"
#include "text/TextReplace.h"

namespace relvo {
namespace {

// The layout written as its seven replacements, one after the other.
std::string layoutBySevenReplacements(std::string_view text, std::string_view referenceText) {
    const std::string_view marker = referenceText.size() > 523 ? referenceText.substr(523, 15) : std::string_view{};
    std::string laidOut(text);
    if (!marker.empty()) laidOut = replaceAll(laidOut, marker, std::string(marker) + "\r\n");
    laidOut = replaceAll(laidOut, "<STMTTRN>", "\r\n<STMTTRN>");
    laidOut = replaceAll(laidOut, "</BANKTRANLIST>", "\r\n\r\n</BANKTRANLIST>");
    laidOut = replaceAll(laidOut, "\n", "\r\n");
    laidOut = replaceAll(laidOut, "<BANKTRANLIST>", "\r\n\r\n<BANKTRANLIST>");
    laidOut = replaceAll(laidOut, "<BANKACCTFROM>", "\r\n\r\n<BANKACCTFROM>");
    laidOut = replaceAll(laidOut, "<BANKMSGSRSV1>", "\r\n<BANKMSGSRSV1>");
    return laidOut;
}

const std::vector<std::string> kPieces = {
    "<STMTTRN>",
    "</BANKTRANLIST>",
    "<BANKTRANLIST>",
    "<BANKACCTFROM>",
    "<BANKMSGSRSV1>",
    "</STMTTRN>",
    "<STMT",
    "TRN>",
    "</BANKTRAN",
    "<BANK",
    "ACCTFROM>",
    "\n",
    "\r",
    "\r\n",
    "<",
    ">",
    "a",
    "aa",
    "N",
    "<NAME>",
    "12,30",
    "TRN><",
};

std::string randomText(std::mt19937& random, std::size_t pieceCount) {
    std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
    std::string text;
    for (std::size_t index = 0; index < pieceCount; ++index) text += kPieces[pick(random)];
    return text;
}

TEST(LayoutEquivalence, OnePassGivesWhatTheSevenReplacementsGive) {
    std::mt19937 random(20240415);  // fixed, so a failure repeats
    std::uniform_int_distribution<int> shape(0, 3);
    std::uniform_int_distribution<std::size_t> markerLength(1, 15);
    for (int round = 0; round < 20000; ++round) {
        std::string text = randomText(random, 1 + round % 300);
        std::string reference;
        switch (shape(random)) {
            case 0:  // the text is its own reference, as when a file is opened
                reference = text;
                break;
            case 1: {  // a marker cut from a random place of the text, put back a few times
                const std::string fragment = text.substr(random() % text.size(), markerLength(random));
                reference = std::string(523, '.') + fragment;
                for (int copy = 0; copy < 3; ++copy) text.insert(random() % (text.size() + 1), fragment);
                break;
            }
            case 2:  // a marker of random pieces, maybe shorter than fifteen characters
                reference = std::string(523, '.') + randomText(random, 1 + random() % 4);
                text += reference.substr(523, 15);
                break;
            default:  // a reference too short for a marker
                reference = randomText(random, random() % 20);
                break;
        }
        const std::string expected = layoutBySevenReplacements(text, reference);
        const std::string actual = layoutOfxForDisplay(text, reference);
        if (actual != expected) {
            ADD_FAILURE() << "round " << round << "\ntext: " << testing::PrintToString(text) << "\nmarker: "
                          << testing::PrintToString(reference.substr(std::min<std::size_t>(523, reference.size()), 15));
            EXPECT_EQ(actual, expected);
            return;
        }
    }
}

}  // namespace
}  // namespace relvo
