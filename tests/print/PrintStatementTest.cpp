/*
 * Tests printStatement against a RecordingPrinterDevice, which logs every call as one readable
 * line: the page set-up calls first, then the header's text lines, then the body. The body is
 * split at its line breaks, its tabs are expanded to stops eight columns apart, and any line wider
 * than the device's charactersPerLine is wrapped by wrapPrintedLine. The helper `printed` runs one
 * request with a fixed date and time and returns the log, and printedTexts keeps only its text
 * lines. At the default width the header is five text lines (title, date, file name and two blank
 * lines), so the body starts at index 5.
 */
#include <gtest/gtest.h>

#include "print/PrintStatement.h"
#include "print/PrintedLines.h"
#include "print/RecordingPrinterDevice.h"

namespace relvo {
namespace {

using test::printedTexts;
using test::RecordingPrinterDevice;
using Lines = std::vector<std::string>;

// The device lives only for this call, so the log vector is returned by value through the shared
// pointer after printing ends.
RecordingPrinterDevice::Log printed(const PrintRequest& request) {
    RecordingPrinterDevice device;
    printStatement(request, "14/05/2007", "09:05:07", device);
    return *device.log();
}

TEST(PrintStatement, DrawsTheWholeFirstPageInOrder) {
    const PrintRequest request{PrintedTab::qifConversion, "C:\\Relev\xE9s\\mars.tsv",
                               "06/03/2024\tPRLV\t-1234,56\r\nSolde final\r\n"};
    // Set-up comes first: units, paper, orientation, a rule 20 mm down across the 210 mm width,
    // then the origin and position. Tab expansion runs as follows: "06/03/2024" ends at column 10,
    // so the tab adds 6 spaces to reach 16; "PRLV" ends at 20, so the next tab adds 4 to reach 24.
    // The drive "C:\" is dropped from the file name.
    const Lines expected = {
        "units mm",
        "paper A4",
        "orientation portrait",
        "line 0,20 210,20",
        "origin -10,-8",
        "position 0,0",
        "font Courier New 8",
        "text Relev\xE9 d'op\xE9rations",
        "text Date d 'impression : 14/05/2007 \xE0 09:05:07",
        "text Nom du fichier : Relev\xE9s\\mars.tsv",
        "text ",
        "text ",
        "text 06/03/2024      PRLV    -1234,56",  // tabs reach columns of eight
        "text Solde final",
        "end",
    };
    EXPECT_EQ(printed(request), expected);
}

// Only the TSV-to-OFX tab moves the origin, from -10 to -15, and only the OFX modification tab
// prints landscape.
TEST(PrintStatement, OrientationAndOriginFollowTheTab) {
    struct Case {
        const char* name;
        PrintedTab tab;
        const char* orientation;
        const char* origin;
    };
    const Case cases[] = {
        {"TSV -> QIF", PrintedTab::qifConversion, "orientation portrait", "origin -10,-8"},
        {"OFX modification", PrintedTab::ofxModification, "orientation landscape", "origin -10,-8"},
        {"TSV -> OFX, 5 mm further right", PrintedTab::ofxConversion, "orientation portrait", "origin -15,-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto log = printed({c.tab, "/tmp/a.tsv", "x\r\n"});
        // Checking the size first keeps the indexing below within the log.
        ASSERT_GE(log.size(), 6u);
        EXPECT_EQ(log[2], c.orientation);
        // The rule is the same on every tab and comes before the origin moves.
        EXPECT_EQ(log[3], "line 0,20 210,20");
        EXPECT_EQ(log[4], c.origin);
        EXPECT_EQ(log[5], "position 0,0");
    }
}

// A drive is removed only as a letter, a colon and a separator; every other path, including a
// network path, prints unchanged.
TEST(PrintStatement, HeaderNamesThePathWithoutItsDriveOnly) {
    struct Case {
        const char* name;
        const char* path;
        const char* printed;
    };
    const Case cases[] = {
        {"drive, backslash, file", "C:\\releve.tsv", "releve.tsv"},
        {"longer drive path", "d:\\Banque\\2007\\mai.tsv", "Banque\\2007\\mai.tsv"},
        {"drive with a slash", "E:/banque/mai.tsv", "banque/mai.tsv"},
        {"drive alone", "C:\\", ""},
        {"Linux path kept whole", "/home/anne/mai.tsv", "/home/anne/mai.tsv"},
        {"short Linux path kept whole", "/a/b", "/a/b"},
        {"relative path kept whole", "mai.tsv", "mai.tsv"},
        {"network path kept whole", "\\\\serveur\\banque\\mai.tsv", "\\\\serveur\\banque\\mai.tsv"},
        {"colon without separator", "C:mai.tsv", "C:mai.tsv"},
        {"digit is not a drive", "1:\\mai.tsv", "1:\\mai.tsv"},
        {"empty path", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines texts = printedTexts(printed({PrintedTab::qifConversion, c.path, ""}));
        // An empty body leaves only the five header lines, of which index 2 is the file name.
        ASSERT_EQ(texts.size(), 5u);
        EXPECT_EQ(texts[2], std::string("Nom du fichier : ") + c.printed);
    }
}

TEST(PrintStatement, BodyLinesFollowTheBreaksTheViewShows) {
    struct Case {
        const char* name;
        const char* body;
        Lines lines;
    };
    // CR LF, a lone CR and a lone LF each count as one break, and so does CR CR LF. LF followed by
    // CR counts as two breaks, giving an empty line between. A final break adds no empty line. In
    // the quoted-label case, "LIBRAIRIE\"" is 10 characters long, so its tab pads 6 spaces to
    // column 16.
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"last line without break", "a\r\nb", {"a", "b"}},
        {"CR CR LF of the laid-out OFX is one break", "<OFX>\r\r\n<BANKMSGSRSV1>\r\r\n", {"<OFX>", "<BANKMSGSRSV1>"}},
        {"lone CR", "a\rb", {"a", "b"}},
        {"lone LF inside a quoted label",
         "\"CARTE X4527\nLIBRAIRIE\"\t-18,90\r\n",
         {"\"CARTE X4527", "LIBRAIRIE\"      -18,90"}},
        {"empty lines kept", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"empty body", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines texts = printedTexts(printed({PrintedTab::qifConversion, "/tmp/a.tsv", c.body}));
        ASSERT_GE(texts.size(), 5u);
        EXPECT_EQ(Lines(texts.begin() + 5, texts.end()), c.lines);
    }
}

// Even with nothing to print, the document is still ended, so the device can finish the job.
TEST(PrintStatement, EmptyBodyPrintsTheHeaderAloneAndEndsTheDocument) {
    const auto log = printed({PrintedTab::qifConversion, "/tmp/vide.tsv", ""});
    EXPECT_EQ(printedTexts(log).size(), 5u);
    EXPECT_EQ(log.back(), "end");
}

// Characters other than spaces and tabs, in order: what a reader must find on paper.
std::string withoutSpaces(std::string_view text) {
    // Wrapping may only drop or add spaces and tabs, so comparing these strings proves no other
    // character was lost.
    std::string kept;
    for (const char c : text) {
        if (c != ' ' && c != '\t') kept.push_back(c);
    }
    return kept;
}

TEST(WrapPrintedLine, CutsAfterTheLastWordThatFitsAndIndentsTheRest) {
    struct Case {
        const char* name;
        const char* line;
        std::size_t columns;
        Lines pieces;
    };
    // Continuations are indented by 8 spaces. In the second case the text is 22 characters on a
    // 21-column page, so it is cut at the space; "bbbbbbbbbbb" then takes 8 + 11 = 19 columns. A
    // 9-column page is narrower than twice the indent, so no indent is added there.
    const Case cases[] = {
        {"fits exactly", "aaaaaaaaaa bbbbbbbbbb", 21, {"aaaaaaaaaa bbbbbbbbbb"}},
        {"one character over: cut at the space", "aaaaaaaaaa bbbbbbbbbbb", 21, {"aaaaaaaaaa", "        bbbbbbbbbbb"}},
        {"amount moved whole to the continuation",
         "06/03/2024\tCARTE X4527 LIBRAIRIE\t-2346,80",
         40,
         {"06/03/2024      CARTE X4527 LIBRAIRIE", "        -2346,80"}},
        {"spaces of tabs at the cut are dropped",
         "abcdefghijklmno\t\tpqrstuvw",
         20,
         {"abcdefghijklmno", "        pqrstuvw"}},
        {"word wider than the page cut inside",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         20,
         {"ABCDEFGHIJKLMNOPQRST", "        UVWXYZ"}},
        {"long continuation wrapped again, indented again",
         "aaaa bbbb cccc dddd eeee ffff gggg",
         20,
         {"aaaa bbbb cccc dddd", "        eeee ffff", "        gggg"}},
        {"leading spaces then a long word",
         "   <BANKTRANLIST><DTSTART>",
         20,
         {"   <BANKTRANLIST><DT", "        START>"}},
        {"page narrower than twice the indent: no indent", "aaaa bbbb cccc", 9, {"aaaa bbbb", "cccc"}},
        {"trailing spaces beyond the page print nothing more", "abcd      ", 5, {"abcd"}},
        {"empty line", "", 10, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = wrapPrintedLine(c.line, c.columns);
        EXPECT_EQ(pieces, c.pieces);
        std::string printed;
        for (const std::string& piece : pieces) {
            // max with 1 allows a one-character piece even if a zero-column page is given.
            EXPECT_LE(piece.size(), std::max<std::size_t>(c.columns, 1)) << piece;
            printed += piece;
        }
        EXPECT_EQ(withoutSpaces(printed), withoutSpaces(c.line)) << "nothing lost";
    }
}

TEST(PrintStatement, LinesWiderThanThePageGoOnOverIndentedContinuations) {
    RecordingPrinterDevice device;
    // At 32 columns, the date line is cut after its date. The path has no space, so it is cut
    // inside, and each continuation is 8 spaces plus 24 characters.
    device.setCharactersPerLine(32);
    const PrintRequest request{PrintedTab::qifConversion, "/home/anne/Documents/Banque/2007/releve-de-mai.tsv",
                               "28/05/2007\tVIR SEPA SALAIRE MAI\t2346,80\r\ncourt\r\n"};
    printStatement(request, "14/05/2007", "09:05:07", device);
    const Lines expected = {
        "Relev\xE9 d'op\xE9rations",
        "Date d 'impression : 14/05/2007",
        "        \xE0 09:05:07",
        "Nom du fichier :",
        "        /home/anne/Documents/Ban",
        "        que/2007/releve-de-mai.t",
        "        sv",
        "",
        "",
        "28/05/2007      VIR SEPA SALAIRE",
        "        MAI    2346,80",  // the tab was expanded where the line started
        "court",
    };
    EXPECT_EQ(printedTexts(*device.log()), expected);
}

}  // namespace
}  // namespace relvo
