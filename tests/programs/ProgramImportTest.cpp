// Relvo's files imported by the accounting programs themselves, each file converted with that
// program's row of the table (the options' `program`, as `relvo-convert qif|ofx --for` gives it):
// GnuCash's QIF reader run under Guile as GnuCash's own tests load it, Skrooge's own converter
// (skroogeconvert) for QIF and OFX, and libofx's ofxdump, the reader inside the OFX import of
// GnuCash, HomeBank, KMyMoney and Grisbi. Every operation the program reads must be the
// statement's: its date, amount, payee and memo with their accents, cheque number and account, no
// more and no fewer; and an OFX statement's balance the balance the file gives, as of its day.
// What is expected comes from the statement as Relvo reads it, never from the file written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "convert/OfxFileConversion.h"
#include "convert/QifFileConversion.h"
#include "ofx/ConvertToOfx.h"
#include "read/StatementFormats.h"
#include "statement/AccountingPrograms.h"
#include "support/AccountRibs.h"
#include "support/CommandOutput.h"
#include "support/OfxdumpBlocks.h"
#include "support/TabFields.h"
#include "support/TempFolder.h"
#include "text/Windows1252.h"

namespace relvo {
namespace {

namespace fs = std::filesystem;
using test::CommandResult;
using test::runCommand;
using test::splitTabs;
using test::TempFolder;

const BankIdentity kPreferences{"12345", "11111", "1234567A123", "11"};
constexpr LocalDateTime kNow{2026, 6, 1, 9, 5, 7};

// A statement of tests/data: the 800-operation sample or its short one (tests/data/samples), or a
// bank's export (tests/data/banks).
struct Source {
    std::string_view name;
    bool sample;
};

// A year of a cheque account: 44 cheques, 467 accented labels, the heading's balance.
constexpr Source kSample{"releve-800-operations.tsv", true};
// The heading's balance and a closing "Solde final"; a cheque, a label over two lines, a
// non-breaking space in an amount; every day 12 or less.
constexpr Source kShortSample{"releve-court.tsv", true};
// "–" (a character of Windows-1252 only), value dates, every day 12 or less.
constexpr Source kCreditMutuel{"credit-mutuel.csv", false};
// Two accounts in one file, each with its balance; value dates; a "|" in a label.
constexpr Source kBoursorama{"boursorama-2026.csv", false};
// "Prélèvement": labels the rules read and labels they leave whole; a balance.
constexpr Source kCreditAgricole{"credit-agricole-2026.csv", false};
// "Épicerie Exemple -": an accent first, a dash last; no balance.
constexpr Source kN26{"n26-fr.csv", false};

fs::path sourcePath(const Source& source) {
    return source.sample ? fs::path(RELVO_SAMPLES) / source.name : fs::path(RELVO_TEST_DATA) / "banks" / source.name;
}

// Where the labels go: the memo (QIF M, OFX MEMO), the payee (QIF P, OFX NAME), or both, the payee
// the label's rules read and the whole label (clean labels). A program's row may put a label
// elsewhere than the user chose (Grisbi: NAME).
enum class Labels { inMemo, inPayee, clean };

std::string_view labelsName(Labels labels) {
    switch (labels) {
        case Labels::inMemo:
            return "labels in the memo";
        case Labels::inPayee:
            return "labels in the payee";
        case Labels::clean:
            return "clean labels";
    }
    return "";
}

// A file converted for a program, and read back.
struct ImportCase {
    AccountingProgram program;
    Source source;
    Labels labels;
};

std::string caseName(const ImportCase& test) {
    return std::string(profileOf(test.program).name) + ", " + std::string(test.source.name) + ", " +
           std::string(labelsName(test.labels));
}

void PrintTo(const ImportCase& test, std::ostream* out) { *out << caseName(test); }

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string isoDate(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// "-1234.50", as every reader here gives an amount.
std::string pointAmount(long long cents) {
    const long long size = cents < 0 ? -cents : cents;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", size / 100, size % 100);
    return text;
}

long long centsOfOperation(const Operation& operation) { return centsOf(operation.amount).value_or(0); }

// The longest start of a UTF-8 text that holds in `bytes` bytes and ends on a character.
std::string cutOnCharacter(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        const std::size_t size = lead < 0x80             ? 1
                                 : (lead & 0xE0) == 0xC0 ? 2
                                 : (lead & 0xF0) == 0xE0 ? 3
                                 : (lead & 0xF8) == 0xF0 ? 4
                                                         : 0;
        if (size == 0 || index + size > text.size()) return false;
        for (std::size_t next = 1; next < size; ++next) {
            if ((static_cast<unsigned char>(text[index + next]) & 0xC0) != 0x80) return false;
        }
        index += size;
    }
    return true;
}

// One operation as a program shows it: "2024-01-06 -592.12 |payee|memo| #1234604", with the other
// dates an OFX reader gives ("user 2024-01-05", "avail 2024-01-05") when it gives them.
struct ReadOperation {
    std::string date, amount, payee, memo, cheque, userDate, availableDate;

    std::string text() const {
        std::string line = date + " " + amount + " |" + payee + "|" + memo + "|";
        if (!cheque.empty()) line += " #" + cheque;
        if (!userDate.empty()) line += " user " + userDate;
        if (!availableDate.empty()) line += " avail " + availableDate;
        return line;
    }
};

// The operations of one account as a program read them, with its balance (OFX).
struct ReadAccount {
    std::string name;
    std::vector<std::string> operations;
    std::string balance, balanceDate;
};

// The statement Relvo reads in the file, with what the label rules read (the payee).
Statement readSource(const Source& source) {
    auto read = readStatementFile(sourcePath(source), nullptr, LabelReading::read);
    EXPECT_TRUE(read.hasValue()) << source.name;
    if (!read.hasValue()) return {};
    EXPECT_TRUE(read->isRecognised()) << read->refusal;
    EXPECT_FALSE(read->operations.empty()) << source.name;
    return std::move(*read);
}

// The accounts a statement's operations belong to: one for a file that names none.
int accountCount(const Statement& statement) { return std::max<int>(static_cast<int>(statement.accounts.size()), 1); }

// The same lines, in the same order: the count, then each line that differs (the first ten).
void expectSameLines(const std::vector<std::string>& read, const std::vector<std::string>& expected) {
    EXPECT_EQ(read.size(), expected.size()) << "operations read";
    std::string differences;
    int count = 0;
    for (std::size_t index = 0; index < std::max(read.size(), expected.size()); ++index) {
        const std::string seen = index < read.size() ? read[index] : "(none)";
        const std::string wanted = index < expected.size() ? expected[index] : "(none)";
        if (seen == wanted) continue;
        if (++count <= 10) differences += "\n  #" + std::to_string(index) + " read " + seen + "\n      not " + wanted;
    }
    EXPECT_EQ(count, 0) << "operations read otherwise than the statement has them:" << differences;
}

// Each account read against the statement's, in the file's order of accounts.
void expectSameAccounts(const std::vector<ReadAccount>& read, const std::vector<ReadAccount>& expected,
                        bool compareNames) {
    ASSERT_EQ(read.size(), expected.size()) << "accounts read";
    for (std::size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE("account " + std::to_string(index) + " \"" + read[index].name + "\"");
        if (compareNames) {
            EXPECT_EQ(read[index].name, expected[index].name);
        }
        expectSameLines(read[index].operations, expected[index].operations);
        if (!expected[index].balance.empty()) {
            EXPECT_EQ(read[index].balance + " " + read[index].balanceDate,
                      expected[index].balance + " " + expected[index].balanceDate)
                << "the statement's balance and its date";
        }
    }
}

// The choices of a case, for either conversion (QifConversionOptions, OfxConversionOptions).
template <typename Options>
Options conversionOptions(const ImportCase& test) {
    Options options;
    options.program = test.program;
    options.cleanLabels = test.labels == Labels::clean;
    options.commentField = test.labels == Labels::inPayee ? CommentField::name : CommentField::notes;
    return options;
}

// What every reader must read of an operation, in QIF as in OFX: its day, amount and the day it
// was made.
ReadOperation expectedDayAndAmount(const Operation& operation) {
    ReadOperation expected;
    expected.date = isoDate(operation.date);
    expected.amount = pointAmount(centsOfOperation(operation));
    if (operation.operationDate) expected.userDate = isoDate(*operation.operationDate);
    return expected;
}

// ---------------------------------------------------------------------------------------------
// QIF

QifConversionOptions qifOptions(const ImportCase& test) { return conversionOptions<QifConversionOptions>(test); }

// What a QIF reader must read of an operation: the payee the label's rules read in P and the whole
// label in M with clean labels, else the label where the user put it; the cheque number in N.
ReadOperation expectedQifOperation(const Operation& operation, const QifConversionOptions& options) {
    ReadOperation expected = expectedDayAndAmount(operation);
    const std::string label = windows1252ToUtf8(operation.label);
    if (options.cleanLabels) {
        expected.payee = windows1252ToUtf8(payeeOf(operation));
        expected.memo = label;
    } else if (options.commentField == CommentField::name) {
        expected.payee = label;
    } else {
        expected.memo = label;
    }
    if (options.takeChequeNumber) expected.cheque = operation.chequeNumber;
    return expected;
}

// The name a QIF file gives an account of a file of several ("!Account" N): its number, else its
// label; none for a file of one account.
std::string qifAccountName(const Statement& statement, int index) {
    if (statement.accounts.size() <= 1) return "";
    const StatementAccount& account = statement.accounts[static_cast<std::size_t>(index)];
    return windows1252ToUtf8(account.number.empty() ? account.label : account.number);
}

// Every account with an operation, in the file's order of accounts, its operations in file order.
std::vector<ReadAccount> expectedQifAccounts(const Statement& statement, const QifConversionOptions& options) {
    std::vector<ReadAccount> accounts;
    for (int index = 0; index < accountCount(statement); ++index) {
        ReadAccount account{qifAccountName(statement, index), {}, {}, {}};
        for (const Operation& operation : statement.operations) {
            if (operation.account == index) {
                account.operations.push_back(expectedQifOperation(operation, options).text());
            }
        }
        if (!account.operations.empty()) accounts.push_back(std::move(account));
    }
    return accounts;
}

// The QIF file of a statement file, as the window and `relvo-convert qif --for` write it.
fs::path writeQif(const Source& source, const QifConversionOptions& options, const TempFolder& folder) {
    const fs::path destination = folder.path() / "releve.qif";
    const ConversionFiles files{sourcePath(source), destination, std::string(source.name), "releve.qif"};
    const ConversionReport report = convertQifFile(files, options);
    EXPECT_EQ(report.outcome, ConversionReport::Outcome::written) << source.name;
    return destination;
}

// ---------------------------------------------------------------------------------------------
// OFX

OfxConversionOptions ofxOptions(const ImportCase& test) { return conversionOptions<OfxConversionOptions>(test); }

// What an OFX reader must read of an operation: the booking date as DTPOSTED, the value date as
// DTAVAIL, DTUSER the day the operation was made (the day a card was used, with clean labels, when
// the label gives it); NAME never longer than the 96
// bytes libofx keeps, cut on a character, and the whole label in MEMO whenever NAME cannot hold
// it; the cheque number of a cheque paid.
ReadOperation expectedOfxOperation(const Operation& operation, const OfxConversionOptions& options) {
    ReadOperation expected = expectedDayAndAmount(operation);
    const std::string label = windows1252ToUtf8(operation.label);
    if (options.cleanLabels) {
        expected.payee = cutOnCharacter(windows1252ToUtf8(payeeOf(operation)), kOfxNameBytes);
        expected.memo = label;
        if (operation.details.cardDate) expected.userDate = isoDate(*operation.details.cardDate);
    } else if (ofxLabelElement(options) == CommentField::name) {
        expected.payee = cutOnCharacter(label, kOfxNameBytes);
        if (expected.payee != label) expected.memo = label;
    } else {
        expected.memo = label;
    }
    if (operation.amount.negative && operation.kind == OperationKind::cheque) expected.cheque = operation.chequeNumber;
    if (operation.valueDate) expected.availableDate = isoDate(*operation.valueDate);
    return expected;
}

// The statement's balance of an account and its day, when the file gives one.
const StatementBalance* balanceOf(const Statement& statement, int index) {
    if (statement.accounts.empty()) return nullptr;
    const auto& balance = statement.accounts[static_cast<std::size_t>(index)].closingBalance;
    return balance ? &*balance : nullptr;
}

// One statement per account with an operation that is not zero, in the file's order of accounts;
// its balance where the file gives one (empty otherwise, and not compared).
std::vector<ReadAccount> expectedOfxAccounts(const Statement& statement, const OfxConversionOptions& options) {
    std::vector<ReadAccount> accounts;
    for (int index = 0; index < accountCount(statement); ++index) {
        ReadAccount account;
        for (const Operation& operation : statement.operations) {
            if (operation.account != index || operation.amount.roundsToZero()) continue;
            account.operations.push_back(expectedOfxOperation(operation, options).text());
        }
        if (account.operations.empty()) continue;
        if (const StatementBalance* balance = balanceOf(statement, index)) {
            account.balance = pointAmount(centsOf(balance->amount).value_or(0));
            account.balanceDate = isoDate(balance->date);
        }
        accounts.push_back(std::move(account));
    }
    return accounts;
}

// The OFX file of a statement file, as the window and `relvo-convert ofx --for` write it.
fs::path writeOfx(const fs::path& source, const OfxConversionOptions& options, const TempFolder& folder) {
    const fs::path destination = folder.path() / "releve.ofx";
    const ConversionFiles files{source, destination, source.filename().string(), "releve.ofx"};
    // The RIB of each account the file gives none for, as the user gives it once.
    const auto statement = readStatementFile(source, options.format, LabelReading::skip);
    OfxConversionOptions withRibs = options;
    if (statement) withRibs.givenIdentities = test::userRibs(*statement);
    const ConversionReport report = convertOfxFile(files, withRibs, kPreferences, kNow);
    EXPECT_EQ(report.outcome, ConversionReport::Outcome::written) << source;
    return destination;
}

// ---------------------------------------------------------------------------------------------
// libofx's ofxdump: what the OFX import of GnuCash, HomeBank, KMyMoney and Grisbi receives

struct OfxdumpRead {
    std::vector<ReadAccount> accounts;
    std::vector<std::string> names;  // every NAME as libofx gives it
};

// ofxdump tells each account, statement and transaction in a block (test::ofxdumpBlocks); a
// transaction names its account by "Account ID".
OfxdumpRead parseOfxdump(const std::string& output) {
    OfxdumpRead read;
    const auto accountNamed = [&](const std::string& name) -> ReadAccount& {
        const auto found = std::find_if(read.accounts.begin(), read.accounts.end(),
                                        [&](const ReadAccount& account) { return account.name == name; });
        if (found != read.accounts.end()) return *found;
        return read.accounts.emplace_back(ReadAccount{name, {}, {}, {}});
    };
    for (const test::OfxdumpBlock& block : test::ofxdumpBlocks(output)) {
        if (block.kind != "ofx_proc_account():" && block.kind != "ofx_proc_statement():" &&
            block.kind != "ofx_proc_transaction():") {
            continue;
        }
        ReadAccount& account = accountNamed(block.field("Account ID"));
        if (block.kind == "ofx_proc_statement():") {
            account.balance = block.field("Ledger balance");
            account.balanceDate = test::ctimeToIso(block.field("Ledger balance date"));
        } else if (block.kind == "ofx_proc_transaction():") {
            ReadOperation operation;
            operation.date = test::ctimeToIso(block.field("Date posted"));
            operation.userDate = test::ctimeToIso(block.field("Date initiated"));
            operation.availableDate = test::ctimeToIso(block.field("Date funds are available"));
            operation.amount = block.field("Total money amount");
            operation.payee = block.field("Name of payee or transaction description");
            operation.memo = block.field("Extra transaction information (memo)");
            operation.cheque = block.field("Check number");
            account.operations.push_back(operation.text());
            read.names.push_back(operation.payee);
        }
    }
    return read;
}

OfxdumpRead readWithOfxdump(const fs::path& file, const fs::path& folder) {
    EXPECT_TRUE(fs::exists(RELVO_OFXDUMP)) << "ofxdump not found: install the Debian package \"ofx\" "
                                              "(scripts/install-deps.sh) and configure the build again";
    const CommandResult result = runCommand("'" RELVO_OFXDUMP "' " + quoted(file), folder / "ofxdump-errors");
    EXPECT_EQ(result.status, 0) << result.errors;
    // libofx tells of each byte above 127 with an INFO line, not an ERROR.
    const bool error = (result.errors + result.output).find("ERROR") != std::string::npos;
    EXPECT_FALSE(error) << result.errors;
    return result.status == 0 && !error ? parseOfxdump(result.output) : OfxdumpRead{};
}

// Every NAME whole UTF-8 and within what libofx keeps.
void expectNamesKept(const OfxdumpRead& read) {
    for (const std::string& name : read.names) {
        EXPECT_TRUE(isValidUtf8(name)) << name;
        EXPECT_LE(name.size(), kOfxNameBytes) << name;
    }
}

// Each program whose OFX import is libofx reads the file of its own row.
constexpr std::array kOfxdumpCases{
    ImportCase{AccountingProgram::gnucash, kSample, Labels::inMemo},
    ImportCase{AccountingProgram::gnucash, kSample, Labels::clean},
    ImportCase{AccountingProgram::gnucash, kBoursorama, Labels::clean},
    ImportCase{AccountingProgram::homebank, kSample, Labels::clean},
    ImportCase{AccountingProgram::homebank, kCreditMutuel, Labels::inMemo},
    ImportCase{AccountingProgram::homebank, kShortSample, Labels::inPayee},
    ImportCase{AccountingProgram::kmymoney, kSample, Labels::clean},
    ImportCase{AccountingProgram::kmymoney, kCreditAgricole, Labels::clean},
    ImportCase{AccountingProgram::kmymoney, kN26, Labels::inPayee},
    // Grisbi's row puts a label its rules do not clean in NAME, whatever the user chose.
    ImportCase{AccountingProgram::grisbi, kSample, Labels::inMemo},
    ImportCase{AccountingProgram::grisbi, kSample, Labels::clean},
    ImportCase{AccountingProgram::grisbi, kBoursorama, Labels::inMemo},
    ImportCase{AccountingProgram::grisbi, kCreditMutuel, Labels::clean},
};

TEST(LibofxImport, EachProgramReadsEveryOperationAndTheBalanceOfItsFile) {
    for (const ImportCase& test : kOfxdumpCases) {
        SCOPED_TRACE(caseName(test));
        const Statement statement = readSource(test.source);
        TempFolder folder;
        const OfxConversionOptions options = ofxOptions(test);
        const OfxdumpRead read = readWithOfxdump(writeOfx(sourcePath(test.source), options, folder), folder.path());
        expectSameAccounts(read.accounts, expectedOfxAccounts(statement, options), false);
        expectNamesKept(read);
    }
}

// A label whose 96th byte of UTF-8 falls inside a character, or just after one, or at the end of
// one: libofx cuts NAME at 96 bytes wherever they end, so NAME must hold the longest start that
// ends on a character, and MEMO the whole label when NAME cannot. The label is filled with "x"
// to `filler` bytes before its end (Windows-1252).
struct LongLabel {
    int filler;
    std::string_view end;
};

constexpr std::array kLongLabels{
    LongLabel{95, "\xC9TAGE"},   // "É" over bytes 96 and 97
    LongLabel{94, "\xC9"},       // "É" as bytes 95 and 96: 96 bytes, whole
    LongLabel{95, "\x80"},       // "€" over bytes 96 to 98
    LongLabel{93, "\x80"},       // "€" as bytes 94 to 96: whole
    LongLabel{96, "S"},          // 97 plain bytes
    LongLabel{80, "A & B <C>"},  // escaped in the file, one byte each in NAME
};

TEST(LibofxImport, NameKeepsTheLongestStartOfTheLabelThatEndsOnACharacter) {
    // A statement in the bank's TAB export, one operation per label, a day apart.
    std::string text =
        "Num\xE9ro de compte :\t30004 01234 00012345678 90\r\nType de compte :\tCompte de ch\xE8ques\r\n"
        "Devise :\tEUR\r\n\r\nDate\tLibell\xE9\tMontant(EUROS)\r\n";
    for (std::size_t index = 0; index < kLongLabels.size(); ++index) {
        const std::string label = "VIR " + std::string(static_cast<std::size_t>(kLongLabels[index].filler) - 4, 'x') +
                                  std::string(kLongLabels[index].end);
        text += std::to_string(10 + index) + "/05/2026\t" + label + "\t-1" + std::to_string(index) + ",00\r\n";
    }
    TempFolder folder;
    const fs::path source = folder.write("releve.tsv", text);
    const auto statement = readStatementFile(source);
    ASSERT_TRUE(statement.hasValue());
    ASSERT_EQ(statement->operations.size(), kLongLabels.size());
    for (const ImportCase& test : {ImportCase{AccountingProgram::grisbi, {}, Labels::inMemo},
                                   ImportCase{AccountingProgram::kmymoney, {}, Labels::inPayee},
                                   ImportCase{AccountingProgram::gnucash, {}, Labels::clean}}) {
        SCOPED_TRACE(std::string(profileOf(test.program).name) + ", " + std::string(labelsName(test.labels)));
        const OfxConversionOptions options = ofxOptions(test);
        const OfxdumpRead read = readWithOfxdump(writeOfx(source, options, folder), folder.path());
        ASSERT_EQ(read.accounts.size(), 1u);
        const std::vector<ReadAccount> expected = expectedOfxAccounts(*statement, options);
        expectSameLines(read.accounts[0].operations, expected.at(0).operations);
        expectNamesKept(read);
    }
}

// ---------------------------------------------------------------------------------------------
// GnuCash's QIF reader, under Guile

// What GnuCash's reader said of a file (GnucashQifRead.scm).
struct GnucashRead {
    std::string readStatus, readMessage;
    std::string ambiguousDateFormats;  // "m-d-y d-m-y" when more than one fits: GnuCash asks
    std::vector<std::string> otherComplaints;
    std::vector<ReadAccount> accounts;  // by the account each transaction names, in file order
};

std::string unescaped(const std::string& text) {
    std::string plain;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\\' && index + 1 < text.size()) {
            plain += text[index + 1] == 't' ? '\t' : text[index + 1];
            ++index;
        } else {
            plain += text[index];
        }
    }
    return plain;
}

GnucashRead parseGnucashOutput(const std::string& output) {
    GnucashRead read;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto fields = splitTabs(line);
        if (fields[0] == "READ" && fields.size() >= 2) {
            read.readStatus = fields[1];
            read.readMessage = fields.size() > 2 ? unescaped(fields[2]) : "";
        } else if (fields[0] == "PARSE" && fields.size() == 3 && fields[1] == "date") {
            read.ambiguousDateFormats = fields[2];
        } else if (fields[0] == "PARSE") {
            read.otherComplaints.push_back(line);
        } else if (fields[0] == "TRN" && fields.size() == 7) {
            const std::string account = unescaped(fields[1]);
            if (read.accounts.empty() || read.accounts.back().name != account) {
                read.accounts.push_back({account, {}, {}, {}});
            }
            const ReadOperation operation{
                fields[2], fields[3], unescaped(fields[4]), unescaped(fields[5]), unescaped(fields[6]), "", ""};
            read.accounts.back().operations.push_back(operation.text());
        }
    }
    return read;
}

// GnuCash tries m-d-y, d-m-y, y-m-d and y-d-m on every date of a file and asks the user when more
// than one fits and they read a date differently. A file of dates written day first (or month
// first) fits both d-m-y and m-d-y when every day is 12 or less and some day is not its month.
std::string expectedAmbiguousFormats(const Statement& statement) {
    const auto& operations = statement.operations;
    const bool everyDaySmall = std::all_of(operations.begin(), operations.end(),
                                           [](const Operation& operation) { return operation.date.day <= 12; });
    const bool someDayNotItsMonth = std::any_of(operations.begin(), operations.end(), [](const Operation& operation) {
        return operation.date.day != operation.date.month;
    });
    return everyDaySmall && someDayNotItsMonth ? "m-d-y d-m-y" : "";
}

GnucashRead readWithGnucash(const fs::path& file, const fs::path& folder, std::string_view formatAUserPicks) {
    EXPECT_TRUE(fs::exists(RELVO_GUILE) && fs::exists(RELVO_GNUCASH_LIBRARY_DIR "/libgnc-engine.so"))
        << "GnuCash's QIF reader not found: install the Debian packages \"gnucash\" and \"guile-3.0\" "
           "(scripts/install-deps.sh) and configure the build again";
    const CommandResult result = runCommand("LD_LIBRARY_PATH='" RELVO_GNUCASH_LIBRARY_DIR "' '" RELVO_GUILE
                                            "' --no-auto-compile '" RELVO_GNUCASH_QIF_SCRIPT "' " +
                                                quoted(file) + " " + std::string(formatAUserPicks),
                                            folder / "guile-errors");
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
    return parseGnucashOutput(result.output);
}

class GnucashQifImport : public testing::TestWithParam<ImportCase> {};

// The reader reads every line as UTF-8 without a word (a line that is not would be converted "by
// the locale", with a warning), finds the dates' order alone wherever the file allows it, and reads
// every operation in its account, with the order of the dates the row's advice tells the user to
// pick where it asks.
TEST_P(GnucashQifImport, ReadsEveryOperationWithItsAccents) {
    const ImportCase& test = GetParam();
    const Statement statement = readSource(test.source);
    TempFolder folder;
    const QifConversionOptions options = qifOptions(test);
    const fs::path file = writeQif(test.source, options, folder);
    const bool dayFirst = profileOf(test.program).qifDateOrder == QifDateOrder::dayMonthYear;
    const GnucashRead read = readWithGnucash(file, folder.path(), dayFirst ? "d-m-y" : "m-d-y");
    EXPECT_EQ(read.readStatus, "ok") << read.readMessage;
    EXPECT_EQ(read.ambiguousDateFormats, expectedAmbiguousFormats(statement)) << "the formats that fit every date";
    EXPECT_EQ(read.otherComplaints, std::vector<std::string>{});
    expectSameAccounts(read.accounts, expectedQifAccounts(statement, options), true);
}

constexpr std::array kGnucashCases{
    ImportCase{AccountingProgram::gnucash, kSample, Labels::clean},
    ImportCase{AccountingProgram::gnucash, kShortSample, Labels::inMemo},
    ImportCase{AccountingProgram::gnucash, kCreditMutuel, Labels::inPayee},
    ImportCase{AccountingProgram::gnucash, kBoursorama, Labels::clean},
    ImportCase{AccountingProgram::gnucash, kCreditAgricole, Labels::inMemo},
    ImportCase{AccountingProgram::gnucash, kN26, Labels::clean},
    // HomeBank's file, its dates month first: GnuCash's reader settles on m-d-y alone where it can.
    ImportCase{AccountingProgram::homebank, kSample, Labels::clean},
    ImportCase{AccountingProgram::homebank, kCreditMutuel, Labels::inMemo},
};

std::string testName(const testing::TestParamInfo<ImportCase>& info) {
    std::string name = std::string(profileOf(info.param.program).key) + "_" + std::string(info.param.source.name) +
                       "_" + std::string(labelsName(info.param.labels));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, GnucashQifImport, testing::ValuesIn(kGnucashCases), testName);

// ---------------------------------------------------------------------------------------------
// Skrooge

// Skrooge's CSV: a header line, then one line per operation, each field quoted, ";" between them.
std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool inQuotes = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        if (inQuotes) {
            if (c == '"' && index + 1 < text.size() && text[index + 1] == '"') {
                field += '"';
                ++index;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            inQuotes = true;
        } else if (c == ';' || c == '\n') {
            rows.back().push_back(std::move(field));
            field.clear();
            if (c == '\n') rows.emplace_back();
        } else if (c != '\r') {
            field += c;
        }
    }
    if (!field.empty() || !rows.back().empty()) rows.back().push_back(std::move(field));
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// "-1234.5" or "2950" as "-1234.50", "2950.00".
std::string twoDecimals(const std::string& amount) {
    const bool negative = amount.starts_with('-');
    const std::string size = negative ? amount.substr(1) : amount;
    const std::size_t point = size.find('.');
    std::string fraction = point == std::string::npos ? "" : size.substr(point + 1);
    fraction.resize(std::max<std::size_t>(fraction.size(), 2), '0');
    return (negative ? "-" : "") + size.substr(0, point) + "." + fraction;
}

// What Skrooge imported, account by account in the order it names them; an OFX statement's
// balance becomes a row of its own dated 0000-00-00, the amount that takes the account from the
// operations' sum to the balance.
struct SkroogeRead {
    std::vector<ReadAccount> accounts;     // operations sorted
    std::vector<std::string> openingRows;  // "account amount"
};

SkroogeRead parseSkroogeCsv(const std::string& csv) {
    SkroogeRead read;
    const auto rows = csvRows(csv);
    if (rows.empty()) return read;
    const std::vector<std::string>& header = rows[0];
    const auto column = [&](std::string_view name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const std::size_t date = column("date"), account = column("account"), number = column("number"),
                      payee = column("payee"), comment = column("comment"), amount = column("amount");
    EXPECT_LT(std::max({date, account, number, payee, comment, amount}), header.size()) << csv.substr(0, 300);
    for (std::size_t index = 1; index < rows.size(); ++index) {
        const std::vector<std::string>& row = rows[index];
        if (row.size() != header.size()) {
            ADD_FAILURE() << "a row of " << row.size() << " fields";
            continue;
        }
        if (row[date] == "0000-00-00") {
            read.openingRows.push_back(row[account] + " " + twoDecimals(row[amount]));
            continue;
        }
        auto found = std::find_if(read.accounts.begin(), read.accounts.end(),
                                  [&](const ReadAccount& named) { return named.name == row[account]; });
        if (found == read.accounts.end()) found = read.accounts.insert(read.accounts.end(), {row[account], {}, {}, {}});
        const ReadOperation operation{row[date], twoDecimals(row[amount]), row[payee], row[comment], row[number], "",
                                      ""};
        found->operations.push_back(operation.text());
    }
    for (ReadAccount& named : read.accounts) std::sort(named.operations.begin(), named.operations.end());
    return read;
}

SkroogeRead readWithSkrooge(const fs::path& file, const fs::path& folder) {
    EXPECT_TRUE(fs::exists(RELVO_SKROOGECONVERT))
        << "skroogeconvert not found: install the Debian package \"skrooge\" (scripts/install-deps.sh) and "
           "configure the build again";
    const fs::path csv = folder / "skrooge.csv";
    const CommandResult result = runCommand("QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + quoted(folder) + " '" +
                                                RELVO_SKROOGECONVERT "' --in " + quoted(file) + " --out " + quoted(csv),
                                            folder / "skrooge-errors");
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_NE(result.output.find("SUCCESSFUL"), std::string::npos) << result.output << result.errors;
    return parseSkroogeCsv(test::readBytes(csv));
}

// The name Skrooge gives the account of an OFX statement: its ACCTID, the number of the RIB it is
// written with.
std::string ofxAccountNumber(const Statement& statement, int index) {
    return test::writtenRib(statement, index, kPreferences).accountNumber;
}

struct SkroogeCase {
    ImportCase file;
    bool ofx;
};

void PrintTo(const SkroogeCase& test, std::ostream* out) {
    *out << (test.ofx ? "OFX, " : "QIF, ") << caseName(test.file);
}

class SkroogeImport : public testing::TestWithParam<SkroogeCase> {};

// Skrooge reads what the QIF and the OFX file of its row give: every operation in its account,
// with the statement's booking date (Skrooge takes an OFX's DTUSER, when there is one, as the
// date), amount, payee, comment and cheque number; from the OFX, each account's balance, as the
// opening row that takes the account from nothing to it.
TEST_P(SkroogeImport, ReadsEveryOperationWithItsAccents) {
    const SkroogeCase& test = GetParam();
    const Statement statement = readSource(test.file.source);
    TempFolder folder;
    std::vector<ReadAccount> expected;
    std::vector<std::string> expectedOpeningRows;
    fs::path file;
    if (test.ofx) {
        const OfxConversionOptions options = ofxOptions(test.file);
        file = writeOfx(sourcePath(test.file.source), options, folder);
        for (int index = 0; index < accountCount(statement); ++index) {
            ReadAccount account{ofxAccountNumber(statement, index), {}, {}, {}};
            long long sum = 0;
            for (const Operation& operation : statement.operations) {
                if (operation.account != index || operation.amount.roundsToZero()) continue;
                ReadOperation read = expectedOfxOperation(operation, options);
                // Skrooge books the operation on DTUSER when there is one.
                if (!read.userDate.empty()) read.date = read.userDate;
                read.userDate = read.availableDate = "";
                account.operations.push_back(read.text());
                sum += centsOfOperation(operation);
            }
            if (account.operations.empty()) continue;
            if (const StatementBalance* balance = balanceOf(statement, index)) {
                expectedOpeningRows.push_back(account.name + " " +
                                              pointAmount(centsOf(balance->amount).value_or(0) - sum));
            }
            expected.push_back(std::move(account));
        }
    } else {
        const QifConversionOptions options = qifOptions(test.file);
        file = writeQif(test.file.source, options, folder);
        expected = expectedQifAccounts(statement, options);
        // A file of one account: Skrooge names it after the file.
        if (expected.size() == 1) expected[0].name = file.stem().string();
    }
    for (ReadAccount& account : expected) std::sort(account.operations.begin(), account.operations.end());
    SkroogeRead read = readWithSkrooge(file, folder.path());
    // Skrooge lists accounts in no order of the file's.
    const auto byName = [](const ReadAccount& first, const ReadAccount& second) { return first.name < second.name; };
    std::sort(read.accounts.begin(), read.accounts.end(), byName);
    std::sort(expected.begin(), expected.end(), byName);
    expectSameAccounts(read.accounts, expected, true);
    if (test.ofx) {
        // One opening row per account; an account the file gives no balance for opens at what the
        // file says instead, which is not compared.
        for (const ReadAccount& account : expected) {
            const auto rows =
                std::count_if(read.openingRows.begin(), read.openingRows.end(),
                              [&](const std::string& row) { return row.starts_with(account.name + " "); });
            EXPECT_EQ(rows, 1) << account.name;
        }
        std::erase_if(read.openingRows, [&](const std::string& row) {
            return std::none_of(expectedOpeningRows.begin(), expectedOpeningRows.end(), [&](const std::string& wanted) {
                return row.starts_with(wanted.substr(0, wanted.find(' ') + 1));
            });
        });
        std::sort(read.openingRows.begin(), read.openingRows.end());
        std::sort(expectedOpeningRows.begin(), expectedOpeningRows.end());
        EXPECT_EQ(read.openingRows, expectedOpeningRows)
            << "the balance as an opening row: balance less the operations";
    } else {
        EXPECT_EQ(read.openingRows, std::vector<std::string>{}) << "a QIF gives no balance";
    }
}

constexpr std::array kSkroogeCases{
    SkroogeCase{{AccountingProgram::skrooge, kSample, Labels::clean}, false},
    SkroogeCase{{AccountingProgram::skrooge, kSample, Labels::clean}, true},
    SkroogeCase{{AccountingProgram::skrooge, kBoursorama, Labels::inMemo}, false},
    SkroogeCase{{AccountingProgram::skrooge, kBoursorama, Labels::clean}, true},
    SkroogeCase{{AccountingProgram::skrooge, kCreditMutuel, Labels::inPayee}, false},
};

std::string skroogeTestName(const testing::TestParamInfo<SkroogeCase>& info) {
    return (info.param.ofx ? "ofx_" : "qif_") + testName({info.param.file, info.index});
}

INSTANTIATE_TEST_SUITE_P(Files, SkroogeImport, testing::ValuesIn(kSkroogeCases), skroogeTestName);

}  // namespace
}  // namespace relvo
