// The layouts on the command line: "formats" lists them, "--format" forces one, and a file no
// layout reads is refused with what was seen in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "read/StatementFormats.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace relvo::cli {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

const std::string kBanks = std::string(RELVO_TEST_DATA) + "/banks/";
const std::vector<std::string> kIdentity = {"--bank",      "12345", "--branch", "11111",         "--account",
                                            "1234567A123", "--key", "11",       "--server-time", "20260601120000"};

test::CliRun run(const std::string& command, std::vector<std::string> arguments, const fs::path& programFolder) {
    arguments.insert(arguments.begin(), command);
    if (command == "ofx") arguments.insert(arguments.begin() + 1, kIdentity.begin(), kIdentity.end());
    return test::runCommandLine(arguments, programFolder);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Every layout once, "name TAB bank TAB origin" ("intégré" for the built-in ones), and among them
// the layout and bank that read each bank fixture: what the list offers is what the readers use.
TEST(FormatsCommand, ListsEveryLayoutWithItsBankOnePerLine) {
    TempFolder folder;
    const test::CliRun listed = test::runCommandLine({"formats"}, folder.path());
    ASSERT_EQ(listed.status, kDone);
    EXPECT_EQ(listed.err, "");
    const std::vector<std::string> lines = linesOf(listed.out);
    EXPECT_EQ(lines.size(), statementFormats().size());
    std::set<std::string> names;
    for (const std::string& line : lines) {
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::size_t originTab = line.find('\t', tab + 1);
        ASSERT_NE(originTab, std::string::npos) << line;
        EXPECT_EQ(line.substr(originTab + 1), "intégré") << line;
        EXPECT_GT(tab, 0u) << line;
        EXPECT_LT(tab + 1, originTab) << line;
        names.insert(line.substr(0, tab));
        // The name, given back to --format as the terminal gives it, finds its layout.
        std::ostringstream unknown;
        EXPECT_NE(formatNamed(line.substr(0, tab), "qif", unknown), nullptr) << unknown.str();
    }
    EXPECT_EQ(names.size(), lines.size()) << "a layout name repeats";
    for (const auto& entry : fs::directory_iterator(kBanks)) {
        if (entry.path().extension() == ".md") continue;
        const auto statement = readStatementFile(entry.path());
        ASSERT_TRUE(statement.hasValue());
        const std::string line = statement->formatName + "\t" + statement->bankName + "\tintégré";
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << entry.path().filename() << ": " << line;
    }
    const test::CliRun extra = test::runCommandLine({"formats", "Fortuneo"}, folder.path());
    EXPECT_EQ(extra.status, kWrongUsage);
    EXPECT_TRUE(extra.err.starts_with("relvo-convert formats : cette commande n'attend aucun argument\n")) << extra.err;
}

// A Crédit Mutuel export forced under each name: its own layout reads its three operations (its
// name in any case, accents or not), another bank's reads none and both conversions refuse it, and
// a name no layout has is wrong usage. Nothing is written but the converted file.
TEST(FormatsCommand, FormatForcesTheLayoutTheFileIsReadWith) {
    const std::string source = kBanks + "credit-mutuel.csv";
    const struct {
        const char* name;
        int status;
        const char* message;  // the start of the message of a refusal
    } cases[] = {
        {"Crédit Mutuel / CIC (Débit et Crédit)", kDone, ""},
        {"credit mutuel / cic (debit et credit)", kDone, ""},
        {"Fortuneo", kRefused,
         "Ce fichier ne se lit pas selon le format « Fortuneo » : son en-tête n'a pas les colonnes de ce format "
         "(date operation ; date valeur ; libelle ; debit ; credit).\n\nIl ne peut pas être converti !"},
        {"Crédit Mutuel / CIC (Montant)", kRefused,
         "Ce fichier ne se lit pas selon le format « Crédit Mutuel / CIC (Montant) » : son en-tête n'a pas les "
         "colonnes de ce format"},
        {"Banque Imaginaire", kWrongUsage, "relvo-convert "},
    };
    for (const auto& testCase : cases) {
        for (const std::string command : {"qif", "ofx"}) {
            SCOPED_TRACE(command + " --format " + testCase.name);
            TempFolder folder;
            const fs::path destination = folder.path() / ("releve." + command);
            const test::CliRun converted =
                run(command, {"--format", testCase.name, source, destination.string()}, folder.path());
            EXPECT_EQ(converted.status, testCase.status) << converted.err;
            EXPECT_TRUE(converted.err.starts_with(testCase.message)) << converted.err;
            EXPECT_EQ(fs::exists(destination), testCase.status == kDone);
            if (testCase.status == kDone) {
                const std::string written = test::readBytes(destination);
                EXPECT_EQ(countOf(written, command == "qif" ? "\r\n^" : "<STMTTRN>"), 3u) << written;
            }
            if (testCase.status == kWrongUsage) {
                EXPECT_NE(converted.err.find("format inconnu « Banque Imaginaire »"), std::string::npos);
            }
        }
    }
}

// A file its layout reads that holds no operation is refused (status 1), the message naming the
// layout and what the file lacks.
TEST(FormatsCommand, AFileOfALayoutWithoutAnyOperationSaysWhatItLacks) {
    TempFolder folder;
    const std::string source = folder
                                   .write("releve.csv",
                                          "Date op\xE9ration;Date valeur;libell\xE9;D\xE9"
                                          "bit;Cr\xE9"
                                          "dit;\r\n")
                                   .string();
    for (const std::string command : {"qif", "ofx"}) {
        SCOPED_TRACE(command);
        const fs::path destination = folder.path() / ("releve." + command);
        const test::CliRun converted = run(command, {source, destination.string()}, folder.path());
        EXPECT_EQ(converted.status, kRefused) << converted.err;
        EXPECT_TRUE(
            converted.err.starts_with("Ce fichier se lit selon le format « Fortuneo », mais il n'a aucune "
                                      "ligne d'opération.\n\nIl ne peut pas être converti !"))
            << converted.err;
        EXPECT_FALSE(fs::exists(destination));
    }
}

// A file no layout reads: status 5, nothing written, and the message names the encoding the file
// was read in and the separator its lines most use.
TEST(FormatsCommand, AFileNoLayoutReadsIsRefusedWithItsEncodingAndSeparator) {
    const struct {
        const char* name;
        std::string bytes;
        const char* seen;
    } cases[] = {
        {"Windows-1252, semicolons", "Jour;Libell\xE9;Valeur\r\n01/02/2026;CAF\xC9;12,00\r\n",
         "Encodage lu : Windows-1252 ; séparateur probable : « ; »"},
        {"UTF-8, tabulations", "Nom\tPrénom\tVille\nDupont\tJérôme\tLyon\n",
         "Encodage lu : UTF-8 ; séparateur probable : tabulation"},
        {"UTF-8 with BOM, commas", "\xEF\xBB\xBFJour,Libellé,Valeur\n01/02/2026,CAFÉ,12.00\n",
         "Encodage lu : UTF-8 avec BOM ; séparateur probable : « , »"},
        // Saved without its BOM: its NULs are never read as Windows-1252, nor written to the terminal.
        {"UTF-16 without BOM", std::string("J\0o\0u\0r\0;\0L\0i\0b\0;\0V\0a\0l\0\r\0\n\0x\0;\0y\0;\0z\0", 38),
         "Encodage lu : UTF-16 ; séparateur probable : « ; » ; ligne qui ressemble à un en-tête (ligne 1) : « "
         "Jour;Lib;Val »"},
        {"control characters in the header", "Jour;\x01Libell\xE9\x1B[K;Valeur\r\n",
         "ligne qui ressemble à un en-tête (ligne 1) : « Jour;?Libellé?[K;Valeur »"},
    };
    for (const auto& testCase : cases) {
        for (const std::string command : {"qif", "ofx"}) {
            SCOPED_TRACE(command + " " + testCase.name);
            TempFolder folder;
            const fs::path source = folder.write("export.csv", testCase.bytes);
            const fs::path destination = folder.path() / ("export." + command);
            const test::CliRun refused = run(command, {source.string(), destination.string()}, folder.path());
            EXPECT_EQ(refused.status, kNotRecognised);
            EXPECT_TRUE(refused.err.starts_with("Format de relevé non reconnu.\n")) << refused.err;
            EXPECT_NE(refused.err.find(testCase.seen), std::string::npos) << refused.err;
            EXPECT_EQ(
                std::count_if(refused.err.begin(), refused.err.end(),
                              [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t'; }),
                0)
                << "a control character on the terminal";
            EXPECT_FALSE(fs::exists(destination));
        }
    }
}

// A spreadsheet or an archive saved in place of the bank's file is named as such, with what to do.
TEST(FormatsCommand, ASpreadsheetOrArchiveIsNamedWithWhatToDo) {
    const std::pair<std::string, const char*> cases[] = {
        {std::string("PK\x03\x04\x14\0\0\0\0\0", 10) + "mimetypeapplication/vnd.oasis.opendocument.spreadsheetPK",
         "Ce fichier est un classeur OpenDocument (tableur LibreOffice ou OpenOffice). Ouvrez-le dans votre tableur "
         "et enregistrez-le au format CSV"},
        {std::string("PK\x03\x04\x14\0\0\0\0\0", 10) + "[Content_Types].xml xl/workbook.xml",
         "Ce fichier est un classeur Excel."},
        {std::string("PK\x03\x04\x14\0\0\0\0\0", 10) + "releve.csv", "Ce fichier est une archive ZIP."},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(message);
        TempFolder folder;
        const fs::path source = folder.write("export.csv", bytes);
        const test::CliRun refused =
            run("qif", {source.string(), (folder.path() / "export.qif").string()}, folder.path());
        EXPECT_EQ(refused.status, kNotRecognised);
        EXPECT_TRUE(refused.err.starts_with(message)) << refused.err;
    }
}

}  // namespace
}  // namespace relvo::cli
