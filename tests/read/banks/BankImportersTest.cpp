// Every bank export of tests/data/banks, converted, then read back by real importers: libofx (its
// ofxdump program), python3-ofxparse and Perl's Finance::QIF. Each operation the reader gives must
// arrive whole, in its own account's statement or register, and in no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "convert/OfxFileConversion.h"
#include "ofx/ConvertToOfx.h"
#include "qif/BuildQifText.h"
#include "read/StatementFormats.h"
#include "read/banks/StatementDescription.h"
#include "statement/DecimalAmount.h"
#include "support/AccountRibs.h"
#include "support/CommandOutput.h"
#include "support/OfxdumpBlocks.h"
#include "support/TabFields.h"
#include "support/TempFolder.h"
#include "text/Windows1252.h"

namespace relvo {
namespace {

namespace fs = std::filesystem;
using test::splitTabs;
using test::TempFolder;

const BankIdentity kPreferences{"12345", "11111", "1234567A123", "11"};
constexpr LocalDateTime kNow{2026, 6, 1, 9, 5, 7};

// One statement (STMTRS) as an importer reads it: its account as "bank branch number", the
// ledger balance and its day, and its transactions as "date user-date value-date amount |memo|".
struct ImportedStatement {
    std::string account;
    std::string balance;
    std::string balanceDate;
    std::vector<std::string> transactions;

    bool operator==(const ImportedStatement&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ImportedStatement& statement) {
    out << "\n  account " << statement.account << " balance " << statement.balance << " " << statement.balanceDate;
    for (const auto& transaction : statement.transactions) out << "\n    " << transaction;
    return out;
}

struct ImportedOfx {
    std::string organisation, fid;  // the <FI> (ofxparse only)
    std::vector<ImportedStatement> statements;
    std::vector<std::string> fitids;  // every FITID, in file order
};

using test::CommandResult;
using test::runCommand;

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string isoDate(const CalendarDate& date) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// The amount as "-1234.50": the importers' reading, whatever the file's way of writing it.
std::string pointAmount(const DecimalAmount& amount) {
    const long long cents = centsOf(amount).value_or(0);
    const long long size = cents < 0 ? -cents : cents;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", size / 100, size % 100);
    return text;
}

std::string transactionText(const std::string& date, const std::string& userDate, const std::string& valueDate,
                            const std::string& amount, const std::string& memo) {
    const auto dateOrDash = [](const std::string& text) { return text.empty() ? std::string("-") : text; };
    return date + " " + dateOrDash(userDate) + " " + dateOrDash(valueDate) + " " + amount + " |" + memo + "|";
}

ImportedStatement& statementOf(ImportedOfx& imported, const std::string& account) {
    const auto found = std::find_if(imported.statements.begin(), imported.statements.end(),
                                    [&](const ImportedStatement& statement) { return statement.account == account; });
    if (found != imported.statements.end()) return *found;
    return imported.statements.emplace_back(ImportedStatement{account, {}, {}, {}});
}

// ofxdump tells each account, statement and transaction in a block (test::ofxdumpBlocks); a
// transaction names its account by "Account ID : bank branch number".
ImportedOfx parseOfxdump(const std::string& output) {
    ImportedOfx imported;
    for (const test::OfxdumpBlock& block : test::ofxdumpBlocks(output)) {
        const std::string account = block.field("Account ID");
        if (block.kind == "ofx_proc_account():") {
            statementOf(imported, account);
        } else if (block.kind == "ofx_proc_statement():") {
            statementOf(imported, account).balance = block.field("Ledger balance");
            statementOf(imported, account).balanceDate = test::ctimeToIso(block.field("Ledger balance date"));
        } else if (block.kind == "ofx_proc_transaction():") {
            statementOf(imported, account)
                .transactions.push_back(transactionText(
                    test::ctimeToIso(block.field("Date posted")), test::ctimeToIso(block.field("Date initiated")),
                    test::ctimeToIso(block.field("Date funds are available")), block.field("Total money amount"),
                    block.field("Extra transaction information (memo)")));
            imported.fitids.push_back(block.field("Financial institution's ID for this transaction"));
        }
    }
    return imported;
}

ImportedOfx parseOfxparse(const std::string& output) {
    ImportedOfx imported;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto fields = splitTabs(line);
        if (fields[0] == "BANK" && fields.size() == 3) {
            imported.organisation = fields[1];
            imported.fid = fields[2];
        } else if (fields[0] == "ACCOUNT" && fields.size() == 4) {
            imported.statements.push_back({fields[1] + " " + fields[2] + " " + fields[3], {}, {}, {}});
        } else if (fields[0] == "BALANCE" && fields.size() == 3 && !imported.statements.empty()) {
            imported.statements.back().balance = fields[1];
            imported.statements.back().balanceDate = fields[2];
        } else if (fields[0] == "TRN" && fields.size() == 7 && !imported.statements.empty()) {
            imported.statements.back().transactions.push_back(
                transactionText(fields[1], fields[2], "", fields[3], fields[5]));
            imported.fitids.push_back(fields[4]);
        }
    }
    return imported;
}

// What libofx reads in an OFX file; a file it reports an error in reads as nothing.
ImportedOfx readWithOfxdump(const fs::path& file, const fs::path& folder) {
    EXPECT_TRUE(fs::exists(RELVO_OFXDUMP)) << "ofxdump not found: install the Debian package \"ofx\" "
                                              "(scripts/install-deps.sh) and configure the build again";
    const CommandResult result = runCommand(std::string("'" RELVO_OFXDUMP "' ") + quoted(file), folder / "err");
    EXPECT_EQ(result.status, 0) << result.errors;
    // libofx tells of each byte above 127 with an INFO line ("ignored character error"), not an ERROR.
    const bool error = (result.errors + result.output).find("ERROR") != std::string::npos;
    EXPECT_FALSE(error) << result.errors;
    return result.status == 0 && !error ? parseOfxdump(result.output) : ImportedOfx{};
}

ImportedOfx readWithOfxparse(const fs::path& file, const fs::path& folder) {
    const CommandResult result =
        runCommand(std::string("'" RELVO_PYTHON3 "' '" RELVO_OFXPARSE_SCRIPT "' ") + quoted(file), folder / "err");
    EXPECT_EQ(result.status, 0) << result.errors
                                << "\n(python3-ofxparse missing? install it with scripts/install-deps.sh)";
    return result.status == 0 ? parseOfxparse(result.output) : ImportedOfx{};
}

// The account an OFX statement must name: the whole RIB the file gives; else the one the user gave
// for it; the preferences' for a file that names no account.
std::string expectedAccount(const Statement& statement, int index) {
    const BankIdentity identity = test::writtenRib(statement, index, kPreferences);
    return identity.bankCode + " " + identity.branchCode + " " + identity.accountNumber;
}

// What the importers must read in the OFX file of a statement: one statement per account with an
// operation that is not zero, in the order the file names the accounts; the balance where the file
// carries one (left empty otherwise, and not compared). The value date is in DTAVAIL, which ofxparse
// does not read; the day the operation was made in DTUSER.
enum class ValueDate { read, notRead };
std::vector<ImportedStatement> expectedStatements(const Statement& statement, ValueDate valueDate) {
    std::vector<ImportedStatement> expected;
    const int accountCount = std::max<int>(static_cast<int>(statement.accounts.size()), 1);
    for (int index = 0; index < accountCount; ++index) {
        ImportedStatement account{expectedAccount(statement, index), {}, {}, {}};
        for (const Operation& operation : statement.operations) {
            if (operation.account != index || operation.amount.roundsToZero()) continue;
            const bool withValueDate = operation.valueDate && valueDate == ValueDate::read;
            account.transactions.push_back(transactionText(
                isoDate(operation.date), operation.operationDate ? isoDate(*operation.operationDate) : "",
                withValueDate ? isoDate(*operation.valueDate) : "", pointAmount(operation.amount),
                windows1252ToUtf8(operation.label)));
        }
        if (account.transactions.empty()) continue;
        if (!statement.accounts.empty()) {
            if (const auto& balance = statement.accounts[static_cast<std::size_t>(index)].closingBalance) {
                account.balance = pointAmount(balance->amount);
                account.balanceDate = isoDate(balance->date);
            }
        }
        expected.push_back(std::move(account));
    }
    return expected;
}

// The FITIDs the file must carry where the bank gives its own identifier ("" elsewhere), in the
// order the importers report them: account by account, file order within each.
std::vector<std::string> expectedBankReferences(const Statement& statement) {
    std::vector<std::string> references;
    const int accountCount = std::max<int>(static_cast<int>(statement.accounts.size()), 1);
    for (int index = 0; index < accountCount; ++index) {
        for (const Operation& operation : statement.operations) {
            if (operation.account == index && !operation.amount.roundsToZero())
                references.push_back(windows1252ToUtf8(operation.bankReference));
        }
    }
    return references;
}

// The fixtures, every file of tests/data/banks but its README.
std::vector<std::string> fixtureNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(std::string(RELVO_TEST_DATA) + "/banks")) {
        if (entry.path().extension() != ".md") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class BankImporters : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const auto read = readStatementFile(test::bankFixturePath(GetParam()));
        ASSERT_TRUE(read.hasValue());
        statement = *read;
        ASSERT_TRUE(statement.isRecognised()) << statement.refusal;
        ASSERT_FALSE(statement.operations.empty());
    }

    // The OFX file of the fixture, converted with the preferences' identity and the user's RIB of
    // each account the file gives none for.
    fs::path ofxFile() {
        OfxConversionOptions options;
        options.givenIdentities = test::userRibs(statement);
        const OfxConversionOutcome outcome =
            convertFileToOfx(test::bankFixturePath(GetParam()), options, kPreferences, kNow);
        EXPECT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
        return folder.write("releve.ofx", outcome.ofxText);
    }

    void expectReadWhole(const ImportedOfx& imported, ValueDate valueDate) {
        std::vector<ImportedStatement> statements = imported.statements;
        const std::vector<ImportedStatement> expected = expectedStatements(statement, valueDate);
        // A file that carries no balance gets one the importers read too; only a carried one is compared.
        for (std::size_t index = 0; index < std::min(statements.size(), expected.size()); ++index) {
            if (expected[index].balance.empty()) statements[index].balance = statements[index].balanceDate = "";
        }
        EXPECT_EQ(statements, expected);

        const std::set<std::string> distinct(imported.fitids.begin(), imported.fitids.end());
        EXPECT_EQ(distinct.size(), imported.fitids.size()) << "a FITID repeats";
        EXPECT_EQ(distinct.count(""), 0u) << "an empty FITID";
        const std::vector<std::string> references = expectedBankReferences(statement);
        ASSERT_EQ(imported.fitids.size(), references.size());
        for (std::size_t index = 0; index < references.size(); ++index) {
            // The bank's own identifier; a repeat of one numbered after it.
            const std::string& reference = references[index];
            if (!reference.empty()) {
                EXPECT_TRUE(imported.fitids[index] == reference || imported.fitids[index].starts_with(reference + "-"))
                    << imported.fitids[index] << " for " << reference;
            }
        }
    }

    Statement statement;
    TempFolder folder;
};

TEST_P(BankImporters, LibofxReadsEveryOperationInItsAccount) {
    expectReadWhole(readWithOfxdump(ofxFile(), folder.path()), ValueDate::read);
}

TEST_P(BankImporters, OfxparseReadsEveryOperationInItsAccountAndTheBank) {
    const ImportedOfx imported = readWithOfxparse(ofxFile(), folder.path());
    EXPECT_EQ(imported.organisation, statement.bankName);
    EXPECT_EQ(imported.fid, expectedAccount(statement, 0).substr(0, 5));
    expectReadWhole(imported, ValueDate::notRead);
}

// The QIF file: a plain register for a file of one account; for a file of several, each account's
// "!Account" record (its number, its name as description) followed by its own operations only.
TEST_P(BankImporters, FinanceQifReadsEveryOperationInItsAccount) {
    ASSERT_TRUE(fs::exists(RELVO_PERL)) << "perl not found";
    const QifConversionOutcome outcome = buildQifText(test::bankFixturePath(GetParam()), {});
    ASSERT_EQ(outcome.kind, QifConversionOutcome::Kind::Converted);
    const auto file = folder.write("releve.qif", qifFileBytes(outcome.qifText));
    const CommandResult result = runCommand(
        std::string("'" RELVO_PERL "' '" RELVO_FINANCE_QIF_SCRIPT "' ") + quoted(file), folder.path() / "err");
    ASSERT_EQ(result.status, 0) << result.errors
                                << "\n(libfinance-qif-perl missing? install it with scripts/install-deps.sh)";
    std::vector<std::string> expected;
    const int accountCount = static_cast<int>(statement.accounts.size());
    for (int index = 0; index < std::max(accountCount, 1); ++index) {
        const auto inAccount = [&](const Operation& operation) { return operation.account == index; };
        if (std::none_of(statement.operations.begin(), statement.operations.end(), inAccount)) continue;
        if (accountCount > 1) {
            const StatementAccount& account = statement.accounts[static_cast<std::size_t>(index)];
            const bool both = !account.number.empty() && !account.label.empty();
            expected.push_back("ACCOUNT\t" +
                               windows1252ToUtf8(account.number.empty() ? account.label : account.number) + "\t" +
                               (both ? windows1252ToUtf8(account.label) : "") + "\tBank");
        }
        for (const Operation& operation : statement.operations) {
            if (!inAccount(operation)) continue;
            expected.push_back("TRN\tType:Bank\t" + dayMonthYear(operation.date) + "\t" +
                               pointAmount(operation.amount) + "\t" + windows1252ToUtf8(operation.label));
        }
    }
    std::vector<std::string> read;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) read.push_back(line);
    EXPECT_EQ(read, expected);
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFixture, BankImporters, testing::ValuesIn(fixtureNames()), testName);

Operation referencedOperation(int day, const char* amount, const char* label, const char* reference) {
    Operation operation;
    operation.date = {2026, 5, day};
    operation.amount = parseAmount(amount).value();
    operation.label = label;
    operation.bankReference = reference;
    operation.lineNumber = day;
    operation.operationLine = day - 1;
    return operation;
}

// Bank identifiers as some exports write them, with SGML's special characters and spaces, one given
// twice; and a bank whose name has an accent, in a file in Windows-1252. Each importer reads every
// identifier as written and every FITID of the file apart.
TEST(BankImportersOfBankIdentifiers, EveryIdentifierArrivesAsWrittenAndApart) {
    Statement statement;
    statement.formatName = "Qonto (anglais)";
    statement.bankName =
        "Cr\xC3\xA9"
        "dit Agricole";
    statement.operations = {
        referencedOperation(2, "-12,30", "CARTE H&M <PARIS>", "AB&C 12"),
        referencedOperation(3, "100,00", "VIR RECU", "<REF> 7"),
        referencedOperation(4, "-5,00", "FRAIS", "tx-1"),
        referencedOperation(5, "-5,00", "FRAIS", "tx-1"),
    };
    statement.operationLineCount = 4;
    const OfxConversionOutcome outcome = convertStatementToOfx(statement, {}, kPreferences, kNow);
    ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
    TempFolder folder;
    const fs::path file = folder.write("releve.ofx", outcome.ofxText);
    const ImportedOfx byLibofx = readWithOfxdump(file, folder.path());
    const ImportedOfx byOfxparse = readWithOfxparse(file, folder.path());
    EXPECT_EQ(byOfxparse.organisation, statement.bankName);
    for (const ImportedOfx* imported : {&byLibofx, &byOfxparse}) {
        SCOPED_TRACE(imported == &byLibofx ? "libofx" : "ofxparse");
        ASSERT_EQ(imported->statements.size(), 1u);
        EXPECT_EQ(
            imported->statements[0].transactions,
            (std::vector<std::string>{"2026-05-02 - - -12.30 |CARTE H&M <PARIS>|", "2026-05-03 - - 100.00 |VIR RECU|",
                                      "2026-05-04 - - -5.00 |FRAIS|", "2026-05-05 - - -5.00 |FRAIS|"}));
        ASSERT_EQ(imported->fitids.size(), 4u);
        EXPECT_EQ(imported->fitids[0], "AB&C 12");
        EXPECT_EQ(imported->fitids[1], "<REF> 7");
        EXPECT_EQ(imported->fitids[2], "tx-1");
        EXPECT_NE(imported->fitids[3], "tx-1");
        EXPECT_TRUE(imported->fitids[3].starts_with("tx-1")) << imported->fitids[3];
    }
}

}  // namespace
}  // namespace relvo
