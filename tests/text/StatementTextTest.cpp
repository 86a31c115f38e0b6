/*
 * Checks how statement bytes become Windows-1252 text. decodeStatementText picks the encoding from
 * a BOM, from valid UTF-8, from UTF-16 found by its NULs, or else keeps Windows-1252 as it stands.
 * It writes "?" for every character it cannot map and records that character with its line number.
 * readStatementText adds opening the file and a size limit applied to the decoded text.
 * replacedCharactersWarning turns the records into a UTF-8 message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "text/OpenLimit.h"
#include "text/StatementText.h"
#include "text/Windows1252.h"

namespace relvo {
namespace {

using Encoding = StatementEncoding;

// "Libellé é" in UTF-16 with its BOM.
std::string utf16(std::u16string_view text, bool bigEndian) {
    // Produces the bytes of any UTF-16 text: the BOM first, then each code unit as two bytes, high
    // byte first when big-endian and low byte first otherwise. Code units are copied as they are,
    // so surrogate pairs and lone surrogates reach the decoder untouched. Callers use substr(2) to
    // drop the BOM.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Each replaced record holds a line number and a code point, with 0xFFFD where the bytes formed no
// character.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
    Encoding encoding;
    std::vector<ReplacedCharacter> replaced;
};

TEST(DecodeStatementText, FindsTheEncodingAndGivesWindows1252) {
    // In these cases, a BOM, or more valid UTF-8 sequences than stray bytes, makes the text UTF-8,
    // and each stray byte becomes "?" recorded as 0xFFFD. Equal counts, overlong forms, surrogates
    // and sequences cut at the end leave the bytes as Windows-1252. Without a BOM, UTF-16 is taken
    // only when NULs stand on one side of the ASCII bytes.
    const DecodeCase cases[] = {
        {"empty", "", "", Encoding::windows1252, {}},
        {"ASCII alone is left as it is", "Date\tA\t-1\r\n", "Date\tA\t-1\r\n", Encoding::windows1252, {}},
        {"Windows-1252 is left as it is",
         "CAF\xC9 N\xB0 \x80\r\n",
         "CAF\xC9 N\xB0 \x80\r\n",
         Encoding::windows1252,
         {}},
        {"Windows-1252 that looks like UTF-8 until a lone byte",
         "\xC3\xA9t\xE9",
         "\xC3\xA9t\xE9",
         Encoding::windows1252,
         {}},
        {"UTF-8", "CAF\xC3\x89 N\xC2\xB0 \xE2\x82\xAC \xC5\x92", "CAF\xC9 N\xB0 \x80 \x8C", Encoding::utf8, {}},
        {"UTF-8 with BOM",
         "\xEF\xBB\xBF"
         "Date\r\n\xC3\xA9",
         "Date\r\n\xE9",
         Encoding::utf8WithBom,
         {}},
        {"UTF-8 BOM alone", "\xEF\xBB\xBF", "", Encoding::utf8WithBom, {}},
        {"UTF-8 BOM, then a byte that is no UTF-8",
         "\xEF\xBB\xBF"
         "a\r\n\xE9t\xC3\xA9",
         "a\r\n?t\xE9",
         Encoding::utf8WithBom,
         {{2, 0xFFFD}}},
        {"UTF-8 but for one byte stays UTF-8, the byte as ?",
         "Date\r\nCAF\xC3\x89 \xC3\x89T\xC3\x89 \xC9T\xC3\x89\r\n",
         "Date\r\nCAF\xC9 \xC9T\xC9 ?T\xC9\r\n",
         Encoding::utf8,
         {{2, 0xFFFD}}},
        {"UTF-8 with a few stray bytes on several lines",
         "\xC3\xA9\xC3\xA9\xC3\xA9\r\n\xFF\r\na\x80"
         "b\xC3\xA9",
         "\xE9\xE9\xE9\r\n?\r\na?b\xE9",
         Encoding::utf8,
         {{2, 0xFFFD}, {3, 0xFFFD}}},
        {"as many bytes that are no UTF-8 as UTF-8 characters is Windows-1252",
         "\xC3\xA9\xC3\xA9 \xE9\xE9",
         "\xC3\xA9\xC3\xA9 \xE9\xE9",
         Encoding::windows1252,
         {}},
        {"a French Windows-1252 statement with one pair that reads as UTF-8",
         "Date\tLibell\xE9\tMontant\r\n01/03/2024\tCAF\xC9 \xC0 PARIS \xC3\xA9\xE9t\xE9\t-1\r\n",
         "Date\tLibell\xE9\tMontant\r\n01/03/2024\tCAF\xC9 \xC0 PARIS \xC3\xA9\xE9t\xE9\t-1\r\n",
         Encoding::windows1252,
         {}},
        {"UTF-8 overlong form is no UTF-8", "\xC0\xAF\xC3\xA9", "\xC0\xAF\xC3\xA9", Encoding::windows1252, {}},
        {"UTF-8 surrogate is no UTF-8", "\xED\xA0\x80\xC3\xA9", "\xED\xA0\x80\xC3\xA9", Encoding::windows1252, {}},
        {"UTF-8 cut at the end is no UTF-8", "\xC3\xA9\xE2\x82", "\xC3\xA9\xE2\x82", Encoding::windows1252, {}},
        {"UTF-8 outside the code page",
         "A\xC5\x81\nB\xF0\x9F\x8E\x81\r\n\xC2\x80",
         "A?\nB?\r\n?",
         Encoding::utf8,
         {{1, 0x141}, {2, 0x1F381}, {3, 0x80}}},
        {"UTF-16 little-endian",
         utf16(u"Libell\u00E9 \u20AC\r\n\u0152", false),
         "Libell\xE9 \x80\r\n\x8C",
         Encoding::utf16LittleEndian,
         {}},
        {"UTF-16 big-endian",
         utf16(u"Libell\u00E9 \u20AC\r\n\u0152", true),
         "Libell\xE9 \x80\r\n\x8C",
         Encoding::utf16BigEndian,
         {}},
        {"UTF-16 surrogate pair and lone surrogate",
         utf16(u"a\r\U0001F381\n\xD800z", false),
         "a\r?\n?z",
         Encoding::utf16LittleEndian,
         {{2, 0x1F381}, {3, 0xFFFD}}},
        {"UTF-16 with an odd last byte",
         utf16(u"ab", true) + std::string(1, '\0'),
         "ab?",
         Encoding::utf16BigEndian,
         {{1, 0xFFFD}}},
        {"UTF-16 BOM alone", "\xFF\xFE", "", Encoding::utf16LittleEndian, {}},
        // Without its BOM, as some programs save a text: found by the NULs beside its ASCII bytes.
        {"UTF-16 little-endian without BOM",
         utf16(u"Date;Libell\u00E9;\u20AC\r\n", false).substr(2),
         "Date;Libell\xE9;\x80\r\n",
         Encoding::utf16LittleEndian,
         {}},
        {"UTF-16 big-endian without BOM",
         utf16(u"Date;Libell\u00E9\r\n", true).substr(2),
         "Date;Libell\xE9\r\n",
         Encoding::utf16BigEndian,
         {}},
        {"NULs on both sides are no UTF-16",
         std::string("a\0\0b\0c\0d", 8),
         std::string("a\0\0b\0c\0d", 8),
         Encoding::windows1252,
         {}},
        {"a NUL in one character of four is no UTF-16",
         std::string("ab\0cdefgh", 9),
         std::string("ab\0cdefgh", 9),
         Encoding::windows1252,
         {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The three parts of the result are checked separately, so a wrong encoding fails even
        // when the text happens to match.
        const StatementText statement = decodeStatementText(testCase.bytes);
        EXPECT_EQ(statement.text, testCase.text);
        EXPECT_EQ(statement.encoding, testCase.encoding);
        EXPECT_EQ(statement.replacedCharacters, testCase.replaced);
    }
}

// Every byte of the code page written in UTF-8 reads back as that byte.
TEST(DecodeStatementText, ReadsEveryWindows1252CharacterBackFromUtf8) {
    std::string everyByte;
    for (int value = 0; value < 256; ++value) everyByte.push_back(static_cast<char>(value));
    // All 256 byte values written as UTF-8 must be detected as UTF-8 and mapped back byte for
    // byte, with no replacement.
    const StatementText statement = decodeStatementText(windows1252ToUtf8(everyByte));
    EXPECT_EQ(statement.encoding, Encoding::utf8);
    EXPECT_EQ(statement.text, everyByte);
    EXPECT_TRUE(statement.replacedCharacters.empty());
}

// The replaced characters' line numbers count CR LF, lone CR and lone LF alike.
TEST(DecodeStatementText, NumbersTheLinesOfTheReplacedCharacters) {
    const StatementText statement = decodeStatementText("\xC5\x81\r\n\r\n\xC5\x81\r\r\xC5\x81\n\n\xC5\x81\n\r\xC5\x81");
    const std::vector<int> expected = {1, 3, 5, 7, 9};
    std::vector<int> lineNumbers;
    for (const auto& replaced : statement.replacedCharacters) lineNumbers.push_back(replaced.lineNumber);
    EXPECT_EQ(lineNumbers, expected);
}

struct LimitCase {
    const char* name;
    std::string bytes;
    StatementReading::Kind kind;
};

TEST(ReadStatementText, AppliesTheLimitToTheTextInWindows1252) {
    // The limit counts decoded characters, not file bytes. A UTF-16 file of twice the limit plus
    // its BOM still reads, and so does a UTF-8 file of two-byte sequences. One character more is
    // refused, as is a file of over four times the limit in bytes.
    const std::string largest(kLargestOpenedFile, 'x');
    const std::u16string largestUtf16(kLargestOpenedFile, u'\u00E9');
    const LimitCase cases[] = {
        {"Windows-1252 at the limit", largest, StatementReading::Kind::Read},
        {"Windows-1252 a byte over", largest + "x", StatementReading::Kind::TooLarge},
        {"UTF-16 twice the limit in bytes", utf16(largestUtf16, false), StatementReading::Kind::Read},
        {"UTF-16 a character over", utf16(largestUtf16 + u"\u00E9", true), StatementReading::Kind::TooLarge},
        {"UTF-8 with its BOM at the limit", "\xEF\xBB\xBF" + windows1252ToUtf8(std::string(kLargestOpenedFile, '\xE9')),
         StatementReading::Kind::Read},
        {"far too large to be read at all", std::string(kLargestOpenedFile * 4 + 4, 'x'),
         StatementReading::Kind::TooLarge},
    };
    test::TempFolder folder;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto path = folder.write("releve.tsv", testCase.bytes);
        const StatementReading reading = readStatementText(path, kLargestOpenedFile);
        EXPECT_EQ(reading.kind, testCase.kind);
        // A read must yield exactly the limit's worth of text. A refusal must carry an empty text,
        // never part of the file.
        if (reading.kind == StatementReading::Kind::Read) {
            EXPECT_EQ(reading.statement.text.size(), kLargestOpenedFile);
        } else {
            EXPECT_TRUE(reading.statement.text.empty());
        }
        EXPECT_EQ(readStatementText(path).kind, StatementReading::Kind::Read) << "no limit without one";
    }
}

TEST(ReadStatementText, TellsAMissingFileFromATooLargeOne) {
    test::TempFolder folder;
    const auto missing = folder.path() / "gone.tsv";
    // Without a limit, a missing file and a folder both give CannotOpen. The same missing path
    // gives TooLarge once a limit is passed.
    EXPECT_EQ(readStatementText(missing).kind, StatementReading::Kind::CannotOpen);
    EXPECT_EQ(readStatementText(folder.path()).kind, StatementReading::Kind::CannotOpen) << "a folder";
    // With the window's limit, a size that cannot be read is refused as too large, as it always was.
    EXPECT_EQ(readStatementText(missing, kLargestOpenedFile).kind, StatementReading::Kind::TooLarge);

    const StatementReading utf8 = readStatementText(folder.write("utf8.tsv", "\xEF\xBB\xBF\xC3\xA9\r\n\xC5\x81"));
    ASSERT_EQ(utf8.kind, StatementReading::Kind::Read);
    EXPECT_EQ(utf8.statement.text, "\xE9\r\n?");
    EXPECT_EQ(utf8.statement.replacedCharacters, (std::vector<ReplacedCharacter>{{2, 0x141}}));
}

TEST(ReplacedCharactersWarning, NamesEachCharacterWithItsLine) {
    EXPECT_EQ(replacedCharactersWarning({}), std::nullopt);
    // The message is UTF-8 even though the statement text is Windows-1252. It has a count line,
    // then one CR LF-separated line per record with the line number, the character and its code. A
    // 0xFFFD record gets a sentence instead, and 0x80 shows only its code.
    EXPECT_EQ(
        replacedCharactersWarning({{3, 0x141}}),
        "1 caract\xC3\xA8re du relev\xC3\xA9 n'existe pas en Windows-1252 : il a \xC3\xA9t\xC3\xA9 remplac\xC3\xA9 "
        "par \xC2\xAB ? \xC2\xBB.\r\nLigne 3 : \xC2\xAB \xC5\x81 \xC2\xBB (U+0141)");
    EXPECT_EQ(replacedCharactersWarning({{1, 0x1F381}, {2, 0xFFFD}, {4, 0x80}}),
              "3 caract\xC3\xA8res du relev\xC3\xA9 n'existent pas en Windows-1252 : ils ont \xC3\xA9t\xC3\xA9 "
              "remplac\xC3\xA9s par \xC2\xAB ? \xC2\xBB.\r\n"
              "Ligne 1 : \xC2\xAB \xF0\x9F\x8E\x81 \xC2\xBB (U+1F381)\r\n"
              "Ligne 2 : octets qui ne forment pas un caract\xC3\xA8re\r\n"
              "Ligne 4 : U+0080");
    // A long list stops after twenty lines and says how many more there are.
    const std::vector<ReplacedCharacter> many(25, {7, 0x141});
    // The dereference relies on a non-empty list giving a message. Of 25 records, twenty are
    // listed, the closing line counts the 5 left, and the first line counts all 25.
    const std::string text = *replacedCharactersWarning(many);
    EXPECT_TRUE(text.starts_with("25 caract"));
    EXPECT_TRUE(text.ends_with("Ligne 7 : \xC2\xAB \xC5\x81 \xC2\xBB (U+0141)\r\n... et 5 autres."));
}

}  // namespace
}  // namespace relvo
