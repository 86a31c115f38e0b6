#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "convert/OfxFileConversion.h"
#include "convert/OfxFileModification.h"
#include "convert/QifFileConversion.h"
#include "support/TempFolder.h"

namespace relvo {
namespace {

using Outcome = ConversionReport::Outcome;
using test::readBytes;
using test::TempFolder;

const std::string kStatement =
    "Date\tLibell\xE9\tMontant(EUROS)\r\n"
    "06/03/2024\tPRLV SEPA\t-1234,56\r\n"
    "05/03/2024\tVIR SEPA\t0\r\n"
    "04/03/2024\tCHEQUE N\xB0 12\tabc\r\n"
    "\r\n"
    "Solde final\t13 999,99\r\n";
const BankIdentity kIdentity{"12345", "11111", "1234567A123", "11"};
constexpr LocalDateTime kMoment{2007, 5, 30, 9, 5, 7};

ConversionFiles filesOf(const std::filesystem::path& source, const std::filesystem::path& destination) {
    return {source, destination, source.string(), destination.string()};
}

ConversionReport toQif(const ConversionFiles& files) { return convertQifFile(files, QifConversionOptions{}); }
ConversionReport toOfx(const ConversionFiles& files) { return convertOfxFile(files, {}, kIdentity, kMoment); }

// Both conversions report what they wrote in the same shape; each leaves out the lines its format
// cannot hold (a zero amount is a QIF record, no OFX transaction).
TEST(ConversionSteps, ReportWhatTheyWroteInOneShape) {
    TempFolder folder;
    const auto source = folder.write("releve.tsv", kStatement);

    const ConversionReport qif = toQif(filesOf(source, folder.path() / "releve.qif"));
    EXPECT_EQ(qif.outcome, Outcome::written);
    EXPECT_EQ(qif.destinationName, (folder.path() / "releve.qif").string());
    EXPECT_EQ(qif.recordCount, 2);
    EXPECT_EQ(qif.skippedLines, (std::vector<SkippedLine>{{4, SkipReason::noAmountValue}}));
    EXPECT_EQ(readBytes(folder.path() / "releve.qif"), *qif.resultText + "\r\n");
    EXPECT_FALSE(qif.problem);

    const ConversionReport ofx = toOfx(filesOf(source, folder.path() / "releve.ofx"));
    EXPECT_EQ(ofx.outcome, Outcome::written);
    EXPECT_EQ(ofx.recordCount, 1);
    EXPECT_EQ(ofx.skippedLines,
              (std::vector<SkippedLine>{{3, SkipReason::zeroAmount}, {4, SkipReason::noAmountValue}}));
    // The closing balance line is the balance of the statement, as of its latest operation.
    EXPECT_NE(ofx.resultText->find("<LEDGERBAL><BALAMT>13999.99<DTASOF>20240306"), std::string::npos);
    EXPECT_EQ(readBytes(folder.path() / "releve.ofx"), *ofx.resultText);
}

TEST(ConversionSteps, WriteToStandardOutputWhenTheDestinationIsADash) {
    TempFolder folder;
    const auto source = folder.write("releve.tsv", kStatement);
    for (const bool qif : {true, false}) {
        std::ostringstream out;
        ConversionFiles files = filesOf(source, folder.path() / "-");
        files.destinationName = "-";
        files.standardOutput = &out;
        const ConversionReport report = qif ? toQif(files) : toOfx(files);
        EXPECT_EQ(report.outcome, Outcome::written);
        EXPECT_EQ(out.str(), *report.resultText + (qif ? "\r\n" : ""));
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "-"));
    }
}

// Every failure names its cause in the same fields: the message, what the command line adds, the
// system's reason; nothing is written.
TEST(ConversionSteps, ReportFailuresWithTheSystemsReason) {
    TempFolder folder;
    const auto missing = folder.path() / "absent.tsv";
    const auto destination = folder.path() / "out";
    const auto modify = [](const ConversionFiles& files) {
        return modifyOfxFileInPlace(files, CommentField::name, DecimalSeparator::comma);
    };
    for (const auto& step : {toQif, toOfx, +modify}) {
        const ConversionReport report = step(filesOf(missing, destination));
        EXPECT_EQ(report.outcome, Outcome::cannotReadSource);
        EXPECT_EQ(report.systemReason, std::errc::no_such_file_or_directory);
        ASSERT_TRUE(report.problem);
        EXPECT_NE(report.problem->text.find(missing.string()), std::string::npos);
        EXPECT_EQ(report.terminalDetail, " (" + report.systemReason.message() + ")");
    }

    const auto source = folder.write("releve.tsv", kStatement);
    for (const auto& step : {toQif, toOfx}) {
        const ConversionReport report = step(filesOf(source, folder.path() / "absent" / "out"));
        EXPECT_EQ(report.outcome, Outcome::cannotWriteDestination);
        EXPECT_EQ(report.systemReason, std::errc::no_such_file_or_directory);
        EXPECT_EQ(report.problem->text,
                  "Impossible d'écrire le fichier : " + (folder.path() / "absent" / "out").string());
        EXPECT_EQ(report.problem->icon, MessageIcon::error);
    }
    EXPECT_FALSE(std::filesystem::exists(destination));
}

TEST(ConversionSteps, NeverWriteOverTheSource) {
    TempFolder folder;
    const auto source = folder.write("releve.tsv", kStatement);
    for (const auto& step : {toQif, toOfx}) {
        const ConversionReport report = step(filesOf(source, folder.path() / "." / "releve.tsv"));
        EXPECT_EQ(report.outcome, Outcome::destinationIsSource);
        EXPECT_EQ(readBytes(source), kStatement);
    }
    // The OFX dialog stays open for another destination; the QIF one closes.
    EXPECT_TRUE(toOfx(filesOf(source, source)).refusesChoices);
    EXPECT_FALSE(toQif(filesOf(source, source)).refusesChoices);
}

// A TAB that a quoted label holds reads as a space in every reader, and no QIF or OFX line holds one:
// in the TAB export as in a bank's CSV, in QIF M and P, and in OFX MEMO and NAME.
TEST(ConversionSteps, WriteATabInsideALabelAsASpace) {
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        const char* label;  // as both files write it
    };
    const Case cases[] = {
        {"TAB export", "releve.tsv", "06/03/2024\t\"CARTE X4527\tLIBRAIRIE\"\t-18,90\r\n", "CARTE X4527 LIBRAIRIE"},
        {"TAB export, TAB at the ends and beside a space", "releve.tsv", "06/03/2024\t\"\tA \tB\t\"\t-1\r\n", " A  B "},
        {"Fortuneo CSV", "releve.csv",
         "Date op\xE9ration;Date valeur;libell\xE9;D\xE9"
         "bit;Cr\xE9"
         "dit;\r\n"
         "06/03/2024;06/03/2024;\"CARTE X4527\tLIBRAIRIE\";-18,9;\r\n",
         "CARTE X4527 LIBRAIRIE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto source = folder.write(c.file, c.bytes);
        for (const CommentField field : {CommentField::notes, CommentField::name}) {
            QifConversionOptions qifOptions;
            qifOptions.commentField = field;
            const ConversionReport qif = convertQifFile(filesOf(source, folder.path() / "releve.qif"), qifOptions);
            ASSERT_EQ(qif.outcome, Outcome::written);
            const std::string qifLine = std::string(field == CommentField::notes ? "\nM" : "\nP") + c.label + "\r\n";
            EXPECT_NE(qif.resultText->find(qifLine), std::string::npos) << *qif.resultText;
            EXPECT_EQ(qif.resultText->find('\t'), std::string::npos);

            OfxConversionOptions ofxOptions;
            ofxOptions.commentField = field;
            const ConversionReport ofx =
                convertOfxFile(filesOf(source, folder.path() / "releve.ofx"), ofxOptions, kIdentity, kMoment);
            ASSERT_EQ(ofx.outcome, Outcome::written);
            const std::string element = std::string(field == CommentField::notes ? "<MEMO>" : "<NAME>") + c.label + "<";
            EXPECT_NE(ofx.resultText->find(element), std::string::npos) << *ofx.resultText;
            EXPECT_EQ(ofx.resultText->find('\t'), std::string::npos);
        }
    }
}

// A statement that gives nothing to write is refused by both conversions in the same way: the
// message, nothing written, a file already at the destination left as it was.
TEST(ConversionSteps, RefuseAStatementWithNothingToWrite) {
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        bool qifRefused;  // a zero amount is a QIF record, no OFX transaction
    };
    const Case cases[] = {
        {"every amount unreadable", "releve.tsv", "06/03/2024\tPRLV\tabc\r\n05/03/2024\tVIR\t\r\n", true},
        {"a label over two lines, amount unreadable", "releve.tsv", "06/03/2024\t\"PRLV\r\nEDF\"\tabc\r\n", true},
        {"a line of fields without amount, then a short line", "releve.tsv", "06/03/2024\tPRLV\t\r\n05/03/2024\r\n",
         true},
        {"one line of fields without amount", "releve.tsv", "06/03/2024\t\r\n", true},
        {"a bank's CSV, every amount unreadable", "releve.csv",
         "Date op\xE9ration;Date valeur;libell\xE9;D\xE9"
         "bit;Cr\xE9"
         "dit;\r\n06/03/2024;06/03/2024;CARTE;abc;\r\n",
         true},
        {"every amount zero", "releve.tsv", "06/03/2024\tPRLV\t0\r\n05/03/2024\tVIR\t-0,001\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto source = folder.write(c.file, c.bytes);
        const auto qifFile = folder.write("releve.qif", "ancien QIF");
        const auto ofxFile = folder.write("releve.ofx", "ancien OFX");
        const ConversionReport qif = toQif(filesOf(source, qifFile));
        const ConversionReport ofx = toOfx(filesOf(source, ofxFile));
        EXPECT_EQ(ofx.outcome, Outcome::refused);
        EXPECT_EQ(readBytes(ofxFile), "ancien OFX");
        if (!c.qifRefused) {
            EXPECT_EQ(qif.outcome, Outcome::written);
            continue;
        }
        EXPECT_EQ(qif.outcome, Outcome::refused);
        EXPECT_EQ(readBytes(qifFile), "ancien QIF");
        EXPECT_FALSE(qif.resultText);
        EXPECT_EQ(qif.notRecognised, ofx.notRecognised);
        ASSERT_TRUE(qif.problem);
        ASSERT_TRUE(ofx.problem);
        for (const ConversionReport* report : {&qif, &ofx}) {
            EXPECT_TRUE(
                report->problem->text.starts_with("Ce n'est pas un fichier conforme aux fichiers bancaires TSV"));
            EXPECT_TRUE(report->problem->text.ends_with("Il ne peut pas être converti !"));
        }
        EXPECT_EQ(qif.problem->icon, ofx.problem->icon);
        EXPECT_EQ(qif.problem->title, ofx.problem->title);
    }
}

// The viewer says the modification is made: the text is shown once the file is written, and not
// at all when the file cannot be written or is no OFX statement.
TEST(OfxFileModification, ShowsTheTextOnceWrittenAndRefusesAnythingElse) {
    TempFolder folder;
    const std::string ofx = "OFXHEADER:100\n<OFX><STMTTRN><TRNAMT>-1.5<MEMO>A</STMTTRN></OFX>";
    // Read as the Open command reads it, every line ended by CR LF, and written with one more.
    const std::string modified = "OFXHEADER:100\n<OFX><STMTTRN><TRNAMT>-1,5<NAME>A</STMTTRN></OFX>\r\n\r\n";
    const auto file = folder.write("releve.ofx", ofx);
    int shown = 0;
    const ConversionReport report =
        modifyOfxFileInPlace(filesOf(file, file), CommentField::name, DecimalSeparator::comma, [&](const std::string&) {
            ++shown;
            EXPECT_EQ(readBytes(file), modified) << "written before it is shown";
        });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(report.outcome, Outcome::written);
    EXPECT_EQ(report.recordCount, 1);
    EXPECT_EQ(readBytes(file), modified);

    const auto protectedFile = folder.write("protege.ofx", ofx);
    std::filesystem::permissions(protectedFile, std::filesystem::perms::owner_read);
    const ConversionReport unwritten =
        modifyOfxFileInPlace(filesOf(protectedFile, protectedFile), CommentField::name, DecimalSeparator::comma,
                             [&](const std::string&) { ADD_FAILURE() << "nothing written, nothing to show"; });
    EXPECT_EQ(unwritten.outcome, Outcome::cannotWriteDestination);
    EXPECT_EQ(readBytes(protectedFile), ofx);

    const auto text = folder.write("notes.txt", "bonjour");
    const ConversionReport refused =
        modifyOfxFileInPlace(filesOf(text, text), CommentField::name, DecimalSeparator::comma,
                             [&](const std::string&) { ADD_FAILURE() << "nothing to show"; });
    EXPECT_EQ(refused.outcome, Outcome::refused);
    EXPECT_EQ(refused.terminalDetail, " (" + text.string() + ")");
    EXPECT_EQ(readBytes(text), "bonjour");
}

}  // namespace
}  // namespace relvo
