/*
 * Checks the Windows-1252 mapping both ways. decodeWindows1252 gives one UTF-16 unit per byte.
 * encodeWindows1252 gives the bytes back, or nothing when any character has no byte.
 * encodeWindows1252Character does the same for one code point, and windows1252ToUtf8 writes bytes
 * as UTF-8. Undefined positions map to the C1 control of the same number, so all 256 bytes
 * round-trip.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "text/Windows1252.h"

namespace relvo {
namespace {

std::string everyByte() {
    std::string bytes;
    for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
    return bytes;
}

TEST(Windows1252, EveryByteSurvivesTheRoundTrip) {
    const std::string bytes = everyByte();
    const std::u16string text = decodeWindows1252(bytes);
    ASSERT_EQ(text.size(), 256u);
    // The set merges equal units, so 256 distinct units proves that decoding is one-to-one.
    EXPECT_EQ(std::set<char16_t>(text.begin(), text.end()).size(), 256u) << "two bytes share a character";
    EXPECT_EQ(encodeWindows1252(text), std::optional<std::string>(bytes));
}

struct CharacterCase {
    const char* name;
    unsigned char byte;
    char16_t character;
};

TEST(Windows1252, MapsBytesToTheirCharacters) {
    const CharacterCase cases[] = {
        {"ASCII", 'A', u'A'},
        {"TAB", '\t', u'\t'},
        {"euro sign", 0x80, u'\u20AC'},
        {"undefined 0x81", 0x81, u'\u0081'},
        {"undefined 0x8D", 0x8D, u'\u008D'},
        {"undefined 0x8F", 0x8F, u'\u008F'},
        {"undefined 0x90", 0x90, u'\u0090'},
        {"undefined 0x9D", 0x9D, u'\u009D'},
        {"right single quote", 0x92, u'\u2019'},
        {"oe ligature", 0x9C, u'\u0153'},
        {"Y diaeresis", 0x9F, u'\u0178'},
        {"non-breaking space", 0xA0, u'\u00A0'},
        {"degree sign", 0xB0, u'\u00B0'},
        {"e acute", 0xE9, u'\u00E9'},
        {"y diaeresis", 0xFF, u'\u00FF'},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string byte(1, static_cast<char>(testCase.byte));
        EXPECT_EQ(decodeWindows1252(byte), std::u16string(1, testCase.character));
        EXPECT_EQ(encodeWindows1252(std::u16string(1, testCase.character)), std::optional<std::string>(byte));
    }
}

struct RefusedCase {
    const char* name;
    std::u16string text;
};

TEST(Windows1252, RefusesTextItCannotHold) {
    // One bad character refuses the whole text. That covers a C1 control outside the undefined
    // positions, a character the code page lacks, a pair from outside the BMP, and a lone
    // surrogate. Empty text gives an empty result, not a refusal.
    const RefusedCase cases[] = {
        {"C1 control the code page does not reach", u"a\u0080b"},
        {"C1 control 0x9F", u"\u009F"},
        {"Latin Extended letter", u"\u0100"},
        {"character above the Latin-1 range", u"caf\u00E9 \u2603"},
        {"character outside the BMP", u"x\U0001F600"},
        {"lone surrogate", std::u16string(1, char16_t{0xD800})},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(encodeWindows1252(testCase.text), std::nullopt);
    }
    EXPECT_EQ(encodeWindows1252(u""), std::optional<std::string>(""));
}

TEST(Windows1252, WritesUtf8) {
    EXPECT_EQ(windows1252ToUtf8(""), "");
    EXPECT_EQ(windows1252ToUtf8("CAF\xC9 N\xB0 1\r\n"), "CAF\xC3\x89 N\xC2\xB0 1\r\n");
    // Bytes of 0x80 and above are written through their code point as two or three UTF-8 bytes,
    // and the undefined 0x81 as its C1 control.
    EXPECT_EQ(windows1252ToUtf8("\x80\x9C\x81\xA0\xFF"), "\xE2\x82\xAC\xC5\x93\xC2\x81\xC2\xA0\xC3\xBF");
}

TEST(Windows1252, EncodesOneCharacter) {
    // Takes a full code point, so a character outside the BMP can be asked for, and it is refused
    // like any other missing character.
    EXPECT_EQ(encodeWindows1252Character(U'\u00E9'), std::optional<char>('\xE9'));
    EXPECT_EQ(encodeWindows1252Character(U'\u20AC'), std::optional<char>('\x80'));
    EXPECT_EQ(encodeWindows1252Character(U'\u0080'), std::nullopt) << "a C1 control the code page gives to the euro";
    EXPECT_EQ(encodeWindows1252Character(U'\u0141'), std::nullopt);
    EXPECT_EQ(encodeWindows1252Character(U'\U0001F381'), std::nullopt);
}

}  // namespace
}  // namespace relvo
