// Real importers read the files the conversion writes: libofx (its ofxdump program) and
// python3-ofxparse. What they report of each transaction is compared with the statement.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ConvertOfxTestSupport.h"
#include "EveryCharacterLabels.h"
#include "convert/OfxFileConversion.h"
#include "ofx/Fitid.h"
#include "ofx/ModifyOfxStatement.h"
#include "read/StatementFormats.h"
#include "statement/DecimalAmount.h"
#include "support/CommandOutput.h"
#include "support/TabFields.h"
#include "support/TempFolder.h"

namespace relvo {
namespace {

namespace fs = std::filesystem;
using test::kExampleIdentity;
using test::readBytes;
using test::splitTabs;
using test::TempFolder;

// One transaction as an importer reports it; texts in UTF-8, dates YYYY-MM-DD.
struct Transaction {
    std::string type;
    std::string date;
    std::string amount;
    std::string fitid;
    std::string payee;
    std::string memo;
    std::string chequeNumber;
    std::string userDate;  // DTUSER

    // The defaulted comparison checks all eight fields, so comparing two vectors with EXPECT_EQ
    // checks both the count and the order of the transactions.
    bool operator==(const Transaction&) const = default;
};

// gtest uses this printer to show a mismatching transaction, with each text in quotes so that an
// empty payee, memo or cheque number stays visible.
std::ostream& operator<<(std::ostream& out, const Transaction& t) {
    return out << "{" << t.type << " " << t.date << " " << t.amount << " " << t.fitid << " payee=\"" << t.payee
               << "\" memo=\"" << t.memo << "\" cheque=\"" << t.chequeNumber << "\" user=" << t.userDate << "}";
}

// What an importer read in a file.
struct Imported {
    // The same three account codes and two statement dates are checked for every case, whichever
    // importer filled them.
    std::string bankCode, branchCode, accountNumber;
    std::string startDate, endDate;
    std::vector<Transaction> transactions;
};

using test::CommandResult;
using test::runCommand;

// Each path or program goes into the command in single quotes, so a path with spaces stays one
// word.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

std::string afterPrefix(const std::string& line, const std::string& prefix) {
    // rfind with position 0 only tests whether the line starts with the prefix. The result is
    // empty both when the prefix is absent and when the value after it is empty, so callers cannot
    // tell these two cases apart.
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : std::string();
}

// ctime's "Sun Mar 31 10:59:00 2024 UTC" as 2024-03-31.
std::string isoDate(const std::string& ctimeText) {
    char month[4] = {};
    int day = 0, year = 0;
    // The format skips the weekday and the clock and keeps the month's three letters, the day and
    // the year. If fewer than three of these are read, the text is returned unchanged, so an odd
    // date shows up as such in the comparison.
    if (std::sscanf(ctimeText.c_str(), "%*3s %3s %d %*d:%*d:%*d %d", month, &day, &year) != 3) return ctimeText;
    static const char* const kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* found = std::strstr(kMonths, month);
    char iso[40];
    // The month number comes from the position of the abbreviation in kMonths. For example, "Mar"
    // is found at offset 6, and 6 / 3 + 1 gives 3, so "Sun Mar 31 10:59:00 2024 UTC" becomes
    // 2024-03-31. An unknown abbreviation gives month 00.
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, found ? static_cast<int>(found - kMonths) / 3 + 1 : 0, day);
    return iso;
}

// This reads ofxdump's text line by line. Each "ofx_proc_transaction():" header opens a new
// Transaction, and the indented "    Name: value" lines that follow fill it in, until another
// header ending in ':' closes the block.
Imported parseOfxdump(const std::string& output) {
    Imported imported;
    std::istringstream lines(output);
    // This points at the back of the vector. It is set again right after each emplace_back, so a
    // reallocation never leaves it pointing at old storage.
    Transaction* current = nullptr;
    for (std::string line; std::getline(lines, line);) {
        // A field line is four spaces, the field's name, then ": ". Each field is looked up twice,
        // once to test it and once to read it.
        const auto field = [&](const char* name) { return afterPrefix(line, std::string("    ") + name + ": "); };
        if (line == "ofx_proc_transaction():") {
            imported.transactions.emplace_back();
            current = &imported.transactions.back();
        } else if (line.empty() || line.back() == ':') {
            // A blank line keeps the open transaction. Any other header closes it, so that lines
            // from other callbacks are not taken as transaction fields.
            current = line.empty() ? current : nullptr;
        } else if (!field("Bank ID").empty()) {
            imported.bankCode = field("Bank ID");
        } else if (!field("Branch ID").empty()) {
            imported.branchCode = field("Branch ID");
        } else if (!field("Account #").empty()) {
            imported.accountNumber = field("Account #");
        } else if (!field("Start date of this statement").empty()) {
            imported.startDate = isoDate(field("Start date of this statement"));
        } else if (!field("End date of this statement").empty()) {
            imported.endDate = isoDate(field("End date of this statement"));
        } else if (current) {
            if (line.rfind("    Transaction type: ", 0) == 0) {
                const std::string type = field("Transaction type");
                // Only the text before the first ':' is kept. A value "X: some words" is stored as
                // "X".
                current->type = type.substr(0, type.find(':'));
            } else if (!field("Date initiated").empty()) {
                current->userDate = isoDate(field("Date initiated"));
            } else if (!field("Date posted").empty()) {
                current->date = isoDate(field("Date posted"));
            } else if (!field("Total money amount").empty()) {
                current->amount = field("Total money amount");
            } else if (!field("Financial institution's ID for this transaction").empty()) {
                current->fitid = field("Financial institution's ID for this transaction");
            } else if (line.rfind("    Check number:", 0) == 0) {
                current->chequeNumber = field("Check number");
            } else if (!field("Name of payee or transaction description").empty()) {
                current->payee = field("Name of payee or transaction description");
            } else if (!field("Extra transaction information (memo)").empty()) {
                current->memo = field("Extra transaction information (memo)");
            }
        }
    }
    return imported;
}

// This reads the tab-separated lines printed by the ofxparse script. A line counts only if its tag
// comes with the exact number of fields expected, and every other line is skipped.
Imported parseOfxparse(const std::string& output) {
    Imported imported;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto fields = splitTabs(line);
        if (fields[0] == "ACCOUNT" && fields.size() == 4) {
            imported.bankCode = fields[1];
            imported.branchCode = fields[2];
            imported.accountNumber = fields[3];
        } else if (fields[0] == "DATES" && fields.size() == 3) {
            imported.startDate = fields[1];
            imported.endDate = fields[2];
        } else if (fields[0] == "TRN" && fields.size() == 9) {
            // The eight fields after the tag are taken in the order of the Transaction members:
            // type, date, amount, FITID, payee, memo, cheque number and user date.
            imported.transactions.push_back(
                {fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7], fields[8]});
        }
    }
    return imported;
}

// One operation of a statement as the importers must see it; `label` in UTF-8.
struct ExpectedOperation {
    const char* type;
    const char* date;
    const char* amount;  // as read from the file, point and leading zero
    const char* label;
    // This is empty when the transaction must carry no cheque number.
    const char* chequeNumber;
    const char* payee = nullptr;  // with the labels read by their rules: NAME (the label when nullptr)...
    const char* userDate = "";    // ...and DTUSER
};

// The expected start and end dates are the statement dates the importer reports, in YYYY-MM-DD
// form. The operations are listed in the order the importer reports them.
struct ImporterCase {
    const char* name;
    const char* statement;  // in the test data
    OfxConversionOptions options;
    const char* startDate;
    const char* endDate;
    std::vector<ExpectedOperation> operations;
};

// The rows are matched by index with the FITIDs computed from the statement, so their order must
// follow the written transactions. The two identical café rows share one hash and are told apart
// only by their rank.
const std::vector<ExpectedOperation> kEveryKind = {
    {"ATM", "2024-03-31", "-4.20", "CARTE X4527 BOULANGERIE 30/03", ""},
    {"PAYMENT", "2024-03-30", "-42.00", "CARTEBLEUE COTISATION", ""},
    {"CHECK", "2024-03-29", "-250.00", "CHEQUE N° 1234567", "1234567"},
    {"POS", "2024-03-28", "-87.45", "DEBIT CARTE BANCAIRE SUPERMARCHE", ""},
    {"DIRECTDEP", "2024-03-27", "300.00", "CHEQUE N° 7654321", ""},
    {"PAYMENT", "2024-03-26", "-18.90", "PAIEMENT PAR CARTE X4527 LIBRAIRIE L'ÉCUME 25/03", ""},
    {"PAYMENT", "2024-03-25", "-15.99", "PRLV SEPA FREE MOBILE&CFACTURE 03", ""},
    {"PAYMENT", "2024-03-24", "-3.50", "PAIEMENT PAR CARTE X4527 CAFÉ DES ARTS", ""},
    {"PAYMENT", "2024-03-24", "-3.50", "PAIEMENT PAR CARTE X4527 CAFÉ DES ARTS", ""},
    {"DIRECTDEP", "2024-03-22", "0.50", "INTERETS", ""},
    {"DIRECTDEP", "2024-03-21", "2345.67", "VIR SEPA RECU /DE EMPLOYEUR SARL DUPONT", ""},
    {"PAYMENT", "2024-03-20", "-0.05", "COMMISSION", ""},
};

// The same with the amounts turned over: the type follows the amount as written.
const std::vector<ExpectedOperation> kEveryKindInverted = {
    {"DIRECTDEP", "2024-03-31", "-4.20", "CARTE X4527 BOULANGERIE 30/03", ""},
    {"DIRECTDEP", "2024-03-30", "-42.00", "CARTEBLEUE COTISATION", ""},
    {"DIRECTDEP", "2024-03-29", "-250.00", "CHEQUE N° 1234567", ""},
    {"DIRECTDEP", "2024-03-28", "-87.45", "DEBIT CARTE BANCAIRE SUPERMARCHE", ""},
    {"CHECK", "2024-03-27", "300.00", "CHEQUE N° 7654321", "7654321"},
    {"DIRECTDEP", "2024-03-26", "-18.90", "PAIEMENT PAR CARTE X4527 LIBRAIRIE L'ÉCUME 25/03", ""},
    {"DIRECTDEP", "2024-03-25", "-15.99", "PRLV SEPA FREE MOBILE&CFACTURE 03", ""},
    {"DIRECTDEP", "2024-03-24", "-3.50", "PAIEMENT PAR CARTE X4527 CAFÉ DES ARTS", ""},
    {"DIRECTDEP", "2024-03-24", "-3.50", "PAIEMENT PAR CARTE X4527 CAFÉ DES ARTS", ""},
    {"PAYMENT", "2024-03-22", "0.50", "INTERETS", ""},
    {"PAYMENT", "2024-03-21", "2345.67", "VIR SEPA RECU /DE EMPLOYEUR SARL DUPONT", ""},
    {"DIRECTDEP", "2024-03-20", "-0.05", "COMMISSION", ""},
};

// A cheque whose label gives no number, then the closing balance line the bank's export ends with.
const std::vector<ExpectedOperation> kClosingBalance = {
    {"CHECK", "2024-03-31", "-40.00", "CHEQUE", ""},
    {"ATM", "2024-03-30", "-2.30", "CARTE X1 BOULANGERIE", ""},
};

// Every printable Windows-1252 character, SGML's special characters, quotes, a two-line label,
// cheques with and without a space and a 120-character label; a zero amount, an impossible date
// and the closing balance line give no transaction.
const std::vector<ExpectedOperation> kEveryCharacter = {
    {"DIRECTDEP", "2024-03-15", "1.00", test::everyCharacter::kPrintableAscii, ""},
    {"DIRECTDEP", "2024-03-14", "2.00", test::everyCharacter::kFrom80To9F, ""},
    {"DIRECTDEP", "2024-03-13", "3.00", test::everyCharacter::kFromA0ToBF, ""},
    {"DIRECTDEP", "2024-03-12", "4.00", test::everyCharacter::kFromC0ToDF, ""},
    {"DIRECTDEP", "2024-03-11", "5.00", test::everyCharacter::kFromE0ToFF, ""},
    {"ATM", "2024-03-10", "-6.00", "CARTE H&M PARIS", ""},
    {"PAYMENT", "2024-03-09", "-7.00", "VIR <DUPONT> LOYER", ""},
    {"PAYMENT", "2024-03-08", "-8.00", "A</STMTTRN><STMTTRN>B", ""},
    {"PAYMENT", "2024-03-07", "-9.00", "LE BON COIN", ""},
    {"PAYMENT", "2024-03-06", "-10.00", test::everyCharacter::kTwoLines, ""},
    {"CHECK", "2024-03-05", "-11.00", "CHEQUE N° 1234567", "1234567"},
    {"CHECK", "2024-03-04", "-12.00", "CHEQUE N°7654321", "7654321"},
    {"PAYMENT", "2024-03-03", "-13.00", test::everyCharacter::kLong, ""},
    {"PAYMENT", "2024-03-01", "-16.00", "PRLV SEPA B&CO ASSURANCES", ""},
};

// Labels with nothing in them, written without a NAME element: importers refuse an empty one.
const std::vector<ExpectedOperation> kEmptyLabels = {
    {"PAYMENT", "2024-04-12", "-3.50", "", ""},
    {"DIRECTDEP", "2024-04-11", "12.00", "", ""},
    {"PAYMENT", "2024-04-10", "-650.00", "VIR SEPA LOYER", ""},
};

// The labels read by the bank's rules: the payee in NAME, the whole label in MEMO, the day the card was
// used in DTUSER and the type of operation the label names.
const std::vector<ExpectedOperation> kEveryKindCleaned = {
    {"POS", "2024-03-31", "-4.20", "CARTE X4527 BOULANGERIE 30/03", "", "BOULANGERIE", "2024-03-30"},
    {"FEE", "2024-03-30", "-42.00", "CARTEBLEUE COTISATION", ""},
    {"CHECK", "2024-03-29", "-250.00", "CHEQUE N° 1234567", "1234567"},
    {"POS", "2024-03-28", "-87.45", "DEBIT CARTE BANCAIRE SUPERMARCHE", "", "SUPERMARCHE"},
    {"CHECK", "2024-03-27", "300.00", "CHEQUE N° 7654321", "7654321"},
    {"POS", "2024-03-26", "-18.90", "PAIEMENT PAR CARTE X4527 LIBRAIRIE L'ÉCUME 25/03", "", "LIBRAIRIE L'ÉCUME",
     "2024-03-25"},
    {"DIRECTDEBIT", "2024-03-25", "-15.99", "PRLV SEPA FREE MOBILE&CFACTURE 03", "", "FREE MOBILE&CFACTURE 03"},
    {"POS", "2024-03-24", "-3.50", "PAIEMENT PAR CARTE X4527 CAFÉ DES ARTS", "", "CAFÉ DES ARTS"},
    {"POS", "2024-03-24", "-3.50", "PAIEMENT PAR CARTE X4527 CAFÉ DES ARTS", "", "CAFÉ DES ARTS"},
    {"INT", "2024-03-22", "0.50", "INTERETS", ""},
    {"XFER", "2024-03-21", "2345.67", "VIR SEPA RECU /DE EMPLOYEUR SARL DUPONT", "", "EMPLOYEUR SARL DUPONT"},
    {"FEE", "2024-03-20", "-0.05", "COMMISSION", ""},
};

// Every other option keeps its default, so only the reading of labels by their rules differs from
// the plain cases.
OfxConversionOptions cleanedLabels() {
    OfxConversionOptions options;
    options.cleanLabels = true;
    return options;
}

// The rewrite test at the end takes the last two cases, empty labels in MEMO and then in NAME, so
// those must stay last and in that order. An empty {} means default options.
const ImporterCase kCases[] = {
    {"worked example",
     "worked-example.tsv",
     {},
     "2007-05-28",
     "2007-05-28",
     {{"ATM", "2007-05-28", "-45.30", "CARTE ABC", ""}}},
    {"every kind of operation, label in MEMO",
     "statement-of-every-kind.tsv",
     {},
     "2024-03-20",
     "2024-03-31",
     kEveryKind},
    {"every kind of operation, label in NAME, amounts inverted",
     "statement-of-every-kind.tsv",
     {true, CommentField::name, std::nullopt},
     "2024-03-20",
     "2024-03-31",
     kEveryKindInverted},
    {"cheque without number and a closing balance line",
     "statement-with-closing-balance.tsv",
     {},
     "2024-03-30",
     "2024-03-31",
     kClosingBalance},
    {"every kind of operation, labels read by their rules", "statement-of-every-kind.tsv", cleanedLabels(),
     "2024-03-20", "2024-03-31", kEveryKindCleaned},
    {"every character, label in MEMO", "every-character.tsv", {}, "2024-03-01", "2024-03-15", kEveryCharacter},
    {"empty labels, label in MEMO", "empty-labels.tsv", {}, "2024-04-10", "2024-04-12", kEmptyLabels},
    {"empty labels, label in NAME",
     "empty-labels.tsv",
     {false, CommentField::name, std::nullopt},
     "2024-04-10",
     "2024-04-12",
     kEmptyLabels},
};

// This adds or removes a leading minus on the text. For example, "-4.20" becomes "4.20" and
// "300.00" becomes "-300.00", so the expected amount matches the inverted file without any decimal
// arithmetic.
std::string turnedOver(const std::string& amount) { return amount[0] == '-' ? amount.substr(1) : "-" + amount; }

// The FITIDs the statement's operations must carry: the fields as read, ranked among repeats.
std::vector<std::string> expectedFitids(const std::string& statementBytes) {
    // This recomputes the FITIDs from the statement itself, not from the written file, so the test
    // checks that importers see the same identifiers the conversion derives.
    std::vector<std::string> fitids;
    std::vector<std::uint64_t> hashes;
    for (const auto& operation : readStatement(statementBytes).operations) {
        // An amount that rounds to zero gives no transaction, so it must not take a FITID or a
        // rank. Otherwise every later index would be shifted by one.
        if (!operation.amount.roundsToZero()) hashes.push_back(operation.fitidHash);
    }
    // Repeated hashes, such as the two identical café payments, get different ranks, which keeps
    // their FITIDs distinct.
    const auto ranks = repeatRanks(hashes);
    for (std::size_t index = 0; index < hashes.size(); ++index)
        fitids.push_back(fitidText(hashes[index], ranks[index]));
    return fitids;
}

std::vector<Transaction> expectedTransactions(const ImporterCase& testCase, const std::string& statementBytes) {
    const auto fitids = expectedFitids(statementBytes);
    std::vector<Transaction> transactions;
    for (std::size_t index = 0; index < testCase.operations.size(); ++index) {
        const ExpectedOperation& operation = testCase.operations[index];
        // Without cleaned labels, the label goes to exactly one field: to the payee in NAME mode,
        // or else to the memo. The other field stays empty, which matches the empty-label cases
        // where neither field is written.
        const bool inName = testCase.options.commentField == CommentField::name;
        std::string payee = inName ? operation.label : "";
        std::string memo = inName ? "" : operation.label;
        // With cleaned labels, the memo always holds the whole label, and the payee is the name
        // given for the operation. When no name is given, as for "INTERETS", the payee falls back
        // to the label.
        if (testCase.options.cleanLabels) {
            payee = operation.payee ? operation.payee : operation.label;
            memo = operation.label;
        }
        // When there are fewer FITIDs than operations, "(none)" is used instead of indexing past
        // the end, so a count mismatch shows up as a failed comparison.
        transactions.push_back({operation.type, operation.date,
                                testCase.options.invertAmounts ? turnedOver(operation.amount) : operation.amount,
                                index < fitids.size() ? fitids[index] : "(none)", payee, memo, operation.chequeNumber,
                                operation.userDate});
    }
    return transactions;
}

class ConvertOfxImporters : public ::testing::Test {
protected:
    // The file the window would write for the case, in the test's folder.
    fs::path convertCase(const ImporterCase& testCase) {
        const auto destination = folder.path() / "releve.ofx";
        const auto outcome =
            convertFileToOfxFile(true, std::string(RELVO_TEST_DATA "/ofx/conversion/") + testCase.statement,
                                 destination, testCase.options, kExampleIdentity, test::kExampleMoment);
        EXPECT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
        return destination;
    }

    void expectImported(const Imported& imported, const ImporterCase& testCase) {
        // These are the first three fields of kExampleIdentity, the identity every case is
        // converted with.
        EXPECT_EQ(imported.bankCode, "12345");
        EXPECT_EQ(imported.branchCode, "11111");
        EXPECT_EQ(imported.accountNumber, "1234567A123");
        EXPECT_EQ(imported.startDate, testCase.startDate);
        EXPECT_EQ(imported.endDate, testCase.endDate);
        // The statement is read again so that the expected FITIDs come from the same bytes the
        // conversion read.
        const std::string statement = readBytes(std::string(RELVO_TEST_DATA "/ofx/conversion/") + testCase.statement);
        EXPECT_EQ(imported.transactions, expectedTransactions(testCase, statement));
    }

    // Each test gets its own temporary folder for the written file and the importer's error
    // output.
    TempFolder folder;
};

TEST_F(ConvertOfxImporters, LibofxReadsEveryTransaction) {
    // The test stops at once if ofxdump is missing, instead of failing every case with a command
    // error.
    ASSERT_TRUE(fs::exists(RELVO_OFXDUMP)) << "ofxdump not found: install the Debian package \"ofx\" "
                                              "(scripts/install-deps.sh) and configure the build again";
    for (const auto& testCase : kCases) {
        // This labels every failure below with the case name, since all cases run inside one test.
        SCOPED_TRACE(testCase.name);
        const auto file = convertCase(testCase);
        const CommandResult result =
            runCommand(quoted(RELVO_OFXDUMP) + " " + quoted(file.string()), folder.path() / "err");
        ASSERT_EQ(result.status, 0) << result.errors;
        // libofx tells of each byte above 127 with an INFO line ("ignored character error"), not an ERROR.
        EXPECT_EQ((result.errors + result.output).find("ERROR"), std::string::npos) << result.errors;
        // A zero status alone is not enough; every transaction that ofxdump printed must also
        // match the expected ones.
        expectImported(parseOfxdump(result.output), testCase);
    }
}

TEST_F(ConvertOfxImporters, OfxparseReadsEveryTransaction) {
    ASSERT_TRUE(fs::exists(RELVO_PYTHON3)) << "python3 not found";
    for (const auto& testCase : kCases) {
        SCOPED_TRACE(testCase.name);
        const auto file = convertCase(testCase);
        const CommandResult result =
            runCommand(quoted(RELVO_PYTHON3) + " " + quoted(RELVO_OFXPARSE_SCRIPT) + " " + quoted(file.string()),
                       folder.path() / "err");
        // A non-zero status usually means the Python module is missing, so the message says how to
        // install it.
        ASSERT_EQ(result.status, 0) << result.errors
                                    << "\n(python3-ofxparse missing? install it with scripts/install-deps.sh)";
        expectImported(parseOfxparse(result.output), testCase);
    }
}

// A file written with the labels in MEMO, then rewritten for NAME: the empty MEMOs stay MEMO, and
// the importer reads the file as the one written with NAME.
TEST_F(ConvertOfxImporters, OfxparseReadsAFileRewrittenForNameWithEmptyMemos) {
    ASSERT_TRUE(fs::exists(RELVO_PYTHON3)) << "python3 not found";
    // This relies on the order of kCases. The two assertions below stop the test if the last two
    // cases are no longer the empty-label pair.
    const ImporterCase& written = kCases[std::size(kCases) - 2];
    const ImporterCase& rewritten = kCases[std::size(kCases) - 1];
    ASSERT_STREQ(written.statement, "empty-labels.tsv");
    ASSERT_EQ(rewritten.options.commentField, CommentField::name);
    const auto file = convertCase(written);
    // The file written with labels in MEMO is rewritten for NAME, with a point as the decimal
    // separator. The result is written back over the same file, which the importer then reads.
    const auto modified = modifyOfxStatement(readBytes(file), CommentField::name, DecimalSeparator::point);
    ASSERT_TRUE(writeModifiedOfx(file, modified.modifiedText));
    const CommandResult result =
        runCommand(quoted(RELVO_PYTHON3) + " " + quoted(RELVO_OFXPARSE_SCRIPT) + " " + quoted(file.string()),
                   folder.path() / "err");
    ASSERT_EQ(result.status, 0) << result.errors;
    // The file is compared with the NAME case's expectations, so the rewritten file must import
    // exactly like one converted with NAME from the start.
    expectImported(parseOfxparse(result.output), rewritten);
}

}  // namespace
}  // namespace relvo
