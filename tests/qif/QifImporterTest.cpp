// A real importer reads the files the QIF conversion writes: Perl's Finance::QIF. What it reports
// of each transaction is compared with the statement.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ofx/EveryCharacterLabels.h"
#include "qif/BuildQifText.h"
#include "support/TabFields.h"
#include "support/TempFolder.h"
#include "text/FileIo.h"

namespace relvo {
namespace {

namespace fs = std::filesystem;
using test::splitTabs;
namespace labels = test::everyCharacter;

// One transaction as Finance::QIF reports it, texts in UTF-8.
struct Transaction {
    std::string header;
    std::string date;
    std::string amount;
    std::string payee;
    std::string memo;
    std::string chequeNumber;
    // The defaulted comparison checks every field, the header included, so one differing text
    // fails the whole record.
    bool operator==(const Transaction&) const = default;
};

// Lets gtest print a mismatching Transaction with payee, memo and cheque in quotes, so empty or
// space-padded texts can be told apart.
std::ostream& operator<<(std::ostream& out, const Transaction& t) {
    return out << "{" << t.header << " " << t.date << " " << t.amount << " payee=\"" << t.payee << "\" memo=\""
               << t.memo << "\" cheque=\"" << t.chequeNumber << "\"}";
}

// Runs the Perl script on the file; the status and the transactions it printed.
std::pair<int, std::vector<Transaction>> readWithFinanceQif(const fs::path& file) {
    // Each part is wrapped in single quotes for the shell, so a temporary path with spaces stays
    // one argument; the two macros are joined to the literal by the preprocessor and must be
    // string literals.
    const std::string command = std::string("'" RELVO_PERL "' '" RELVO_FINANCE_QIF_SCRIPT "' '") + file.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    // A pipe that cannot be opened gives status -1 and no transactions, which the callers' status
    // assertion turns into a failure.
    if (!pipe) return {-1, {}};
    std::string output;
    char buffer[4096];
    // Collects the whole output in 4096-byte chunks until fread returns zero, before pclose waits
    // for the script.
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
    // pclose gives the shell's wait status; the tests need 0, a clean exit of the script.
    const int status = ::pclose(pipe);
    std::vector<Transaction> transactions;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto fields = splitTabs(line);
        // Only lines of exactly seven tab-separated fields beginning with TRN become transactions;
        // any other line the script prints is ignored.
        if (fields.size() == 7 && fields[0] == "TRN") {
            transactions.push_back({fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]});
        }
    }
    return {status, transactions};
}

// One expected record; its label is put in the payee or the memo depending on the option under
// test.
struct ExpectedRecord {
    const char* date;
    const char* amount;
    const char* label;
    const char* chequeNumber;
};

// Every dated line with an amount, the zero one included; not the impossible date nor the
// closing balance line.
const ExpectedRecord kEveryCharacter[] = {
    {"15/03/2024", "1.00", labels::kPrintableAscii, ""},
    {"14/03/2024", "2.00", labels::kFrom80To9F, ""},
    {"13/03/2024", "3.00", labels::kFromA0ToBF, ""},
    {"12/03/2024", "4.00", labels::kFromC0ToDF, ""},
    {"11/03/2024", "5.00", labels::kFromE0ToFF, ""},
    {"10/03/2024", "-6.00", "CARTE H&M PARIS", ""},
    {"09/03/2024", "-7.00", "VIR <DUPONT> LOYER", ""},
    {"08/03/2024", "-8.00", "A</STMTTRN><STMTTRN>B", ""},
    {"07/03/2024", "-9.00", "LE BON COIN", ""},
    {"06/03/2024", "-10.00", labels::kTwoLines, ""},
    {"05/03/2024", "-11.00", "CHEQUE N° 1234567", "1234567"},
    {"04/03/2024", "-12.00", "CHEQUE N°7654321", "7654321"},
    {"03/03/2024", "-13.00", labels::kLong, ""},
    {"02/03/2024", ".00", "FRAIS OFFERTS", ""},
    {"01/03/2024", "-16.00", "PRLV SEPA B&CO ASSURANCES", ""},
};

// Converts the same statement twice, with the label in M and then in P, and checks that
// Finance::QIF reads every record with its label whole and in the right field.
TEST(QifImporter, FinanceQifReadsEveryRecordWhole) {
    ASSERT_TRUE(fs::exists(RELVO_PERL)) << "perl not found";
    struct OptionCase {
        const char* name;
        CommentField commentField;
    };
    for (const OptionCase& optionCase :
         {OptionCase{"label in M", CommentField::notes}, OptionCase{"label in P", CommentField::name}}) {
        SCOPED_TRACE(optionCase.name);
        QifConversionOptions options;
        options.commentField = optionCase.commentField;
        const QifConversionOutcome outcome =
            buildQifText(RELVO_TEST_DATA "/ofx/conversion/every-character.tsv", options);
        ASSERT_EQ(outcome.kind, QifConversionOutcome::Kind::Converted);
        const test::TempFolder folder;
        const fs::path file = folder.path() / "releve.qif";
        // The importer reads the bytes written to disk, not the text held in memory.
        ASSERT_TRUE(replaceFileContent(file, qifFileBytes(outcome.qifText)));

        const auto [status, transactions] = readWithFinanceQif(file);
        // A nonzero status means the script could not run or could not read the file; the
        // transactions are not compared then.
        ASSERT_EQ(status, 0) << "(libfinance-qif-perl missing? install it with scripts/install-deps.sh)";
        std::vector<Transaction> expected;
        // With CommentField::name the label is expected as the payee and the memo empty; with
        // notes it is the other way round. The cheque number is expected in both cases.
        const bool inPayee = optionCase.commentField == CommentField::name;
        for (const ExpectedRecord& record : kEveryCharacter) {
            expected.push_back({"Type:Bank", record.date, record.amount, inPayee ? record.label : "",
                                inPayee ? "" : record.label, record.chequeNumber});
        }
        EXPECT_EQ(transactions, expected);
        // The reported count must equal the fifteen expected records, so the zero-amount line
        // counts as converted.
        EXPECT_EQ(outcome.convertedCount, static_cast<int>(std::size(kEveryCharacter)));
    }
}

// With the labels read by their bank's rules: the payee in P, the whole label in M.
TEST(QifImporter, FinanceQifReadsThePayeeAndTheWholeLabel) {
    ASSERT_TRUE(fs::exists(RELVO_PERL)) << "perl not found";
    QifConversionOptions options;
    options.cleanLabels = true;
    // With cleanLabels the payee is expected to be a shortened label while the memo keeps the
    // whole label.
    const QifConversionOutcome outcome = buildQifText(RELVO_TEST_DATA "/qif/releve-court.tsv", options);
    ASSERT_EQ(outcome.kind, QifConversionOutcome::Kind::Converted);
    const test::TempFolder folder;
    const fs::path file = folder.path() / "releve.qif";
    ASSERT_TRUE(replaceFileContent(file, qifFileBytes(outcome.qifText)));

    const auto [status, transactions] = readWithFinanceQif(file);
    ASSERT_EQ(status, 0) << "(libfinance-qif-perl missing? install it with scripts/install-deps.sh)";
    // Listed in the order expected in the file, not by date: both identical card payments on 02/03
    // appear, and the 07/03 and 08/03 ones come last. The cheque keeps its label in both fields
    // and its number in the cheque field.
    const std::vector<Transaction> expected = {
        {"Type:Bank", "06/03/2024", "-1234.56", "IMPÔTS DGFIP", "PRLV SEPA IMPÔTS DGFIP ECH/06/03", ""},
        {"Type:Bank", "05/03/2024", "2345.67", "EMPLOYEUR SARL DUPONT",
         "VIR SEPA RECU /DE EMPLOYEUR SARL DUPONT /MOTIF SALAIRE MARS", ""},
        {"Type:Bank", "04/03/2024", "-250.00", "CHEQUE N° 1234599", "CHEQUE N° 1234599", "1234599"},
        {"Type:Bank", "02/03/2024", "-3.50", "CAFÉ DES ARTS", "PAIEMENT PAR CARTE X4527 CAFÉ DES ARTS 01/03", ""},
        {"Type:Bank", "02/03/2024", "-3.50", "CAFÉ DES ARTS", "PAIEMENT PAR CARTE X4527 CAFÉ DES ARTS 01/03", ""},
        {"Type:Bank", "07/03/2024", "12345.00", "NOTAIRE", "VIR SEPA RECU /DE NOTAIRE", ""},
        {"Type:Bank", "08/03/2024", "-18.90", "LIBRAIRIE L'ÉCUME", "PAIEMENT PAR CARTE X4527 LIBRAIRIE L'ÉCUME 07/03",
         ""},
    };
    EXPECT_EQ(transactions, expected);
}

}  // namespace
}  // namespace relvo
