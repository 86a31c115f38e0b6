#include "ofx/ConvertToOfx.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>

#include "ofx/Fitid.h"
#include "ofx/OfxTransaction.h"
#include "read/StatementFormats.h"
#include "text/FileIo.h"
#include "text/HugePages.h"
#include "text/StreamedText.h"
#include "text/Windows1252.h"

namespace relvo {
namespace {

// Nine lines, each ended by LF alone, and no blank line after them; the encoding lines name the
// file's encoding.
constexpr std::string_view kHeaderStart =
    "OFXHEADER:100\n"
    "DATA:OFXSGML\n"
    "VERSION:102\n"
    "SECURITY:NONE\n";
constexpr std::string_view kWindows1252Encoding =
    "ENCODING:USASCII\n"
    "CHARSET:1252\n";
constexpr std::string_view kUtf8Encoding =
    "ENCODING:UTF-8\n"
    "CHARSET:NONE\n";
constexpr std::string_view kHeaderEnd =
    "COMPRESSION:NONE\n"
    "OLDFILEUID:NONE\n"
    "NEWFILEUID:NONE\n";

constexpr std::string_view kSignOnToServerDate =
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>";
constexpr std::string_view kLanguageToBank = "<LANGUAGE>FRE<FI><ORG>";
constexpr std::string_view kStatementsStart = "</SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1>";
constexpr std::string_view kStatementToBankCode =
    "<STMTTRNRS><TRNUID>0000000000000<STATUS><CODE>0"
    "<SEVERITY>INFO</STATUS><CLTCOOKIE>0000000000000<STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>";
constexpr std::string_view kLedgerBalance = "</BANKTRANLIST><LEDGERBAL><BALAMT>";
constexpr std::string_view kAvailableBalance = "</LEDGERBAL><AVAILBAL><BALAMT>";
constexpr std::string_view kBalanceDate = "<DTASOF>";
constexpr std::string_view kUnknownBalance = "00.00";
constexpr std::string_view kStatementEnd = "</AVAILBAL></STMTRS></STMTTRNRS>";
constexpr std::string_view kClosing = "</BANKMSGSRSV1></OFX>";

// What an account's operations give besides the records: how many there are and their dates.
struct TransactionList {
    int account = 0;
    std::size_t recordCount = 0;
    CalendarDate startDate;  // DTSTART, the earliest date of the records
    CalendarDate endDate;    // DTEND, the latest
};

// An operation of zero, or one that rounds to zero at two decimals, gives no transaction.
bool givesRecord(const Operation& operation) { return !operation.amount.roundsToZero(); }

// The operations of each account, in the order the file names the accounts; one list for a file
// that names none or one. An account without records has no statement.
std::vector<TransactionList> transactionLists(const Statement& statement) {
    std::vector<TransactionList> lists(std::max<std::size_t>(statement.accounts.size(), 1));
    for (std::size_t index = 0; index < lists.size(); ++index) lists[index].account = static_cast<int>(index);
    for (const Operation& operation : statement.operations) {
        if (!givesRecord(operation)) continue;
        TransactionList& list = lists[static_cast<std::size_t>(operation.account)];
        if (list.recordCount == 0 || operation.date < list.startDate) list.startDate = operation.date;
        if (list.recordCount == 0 || list.endDate < operation.date) list.endDate = operation.date;
        ++list.recordCount;
    }
    std::erase_if(lists, [](const TransactionList& list) { return list.recordCount == 0; });
    return lists;
}

// The lines left out (the statement's, `lines`), the operations of zero among them, in file order:
// each file line of an operation of zero, as a line left out for its values reports each of its lines.
SkippedLines skippedLines(const Statement& statement, SkippedLines lines) {
    std::vector<SkippedLine> zeros;
    for (const Operation& operation : statement.operations) {
        if (givesRecord(operation)) continue;
        for (int line = 0; line < operation.lineCount; ++line) {
            zeros.push_back({operation.lineNumber + line, SkipReason::zeroAmount, operation.operationLine});
        }
    }
    if (zeros.empty()) return lines;
    std::stable_sort(zeros.begin(), zeros.end(), [](const SkippedLine& first, const SkippedLine& second) {
        return first.lineNumber < second.lineNumber;
    });
    SkippedLines skipped;
    auto zero = zeros.begin();
    for (const SkippedLine& line : lines) {
        for (; zero != zeros.end() && zero->lineNumber < line.lineNumber; ++zero) skipped.push_back(*zero);
        skipped.push_back(line);
    }
    for (; zero != zeros.end(); ++zero) skipped.push_back(*zero);
    return skipped;
}

// The hashes of an account's records, in file order, and each one's rank among equal ones.
struct RecordHashes {
    std::vector<std::uint64_t> hashes;
    std::vector<std::size_t> ranks;
};

// What a record's repeats are counted by: its bank reference, or else its values.
std::uint64_t recordHash(const Operation& operation) {
    return operation.bankReference.empty() ? operation.fitidHash : fnv1a64(operation.bankReference);
}

std::vector<std::uint64_t> accountHashes(const Statement& statement, int account) {
    std::vector<std::uint64_t> hashes;
    for (const Operation& operation : statement.operations) {
        if (operation.account == account && givesRecord(operation)) hashes.push_back(recordHash(operation));
    }
    return hashes;
}

RecordHashes recordHashes(const Statement& statement, int account) {
    RecordHashes records;
    records.hashes = accountHashes(statement, account);
    records.ranks = repeatRanks(records.hashes);
    return records;
}

// The FITID of a record before repeats of a bank reference are told apart (renamedRepeats): the
// bank's own identifier, or else the hash of the operation's values, with its rank among equal ones.
void appendBaseFitid(std::string& fitid, const Operation& operation, std::uint64_t hash, std::size_t rank) {
    if (operation.bankReference.empty()) {
        appendFitid(fitid, hash, rank);
    } else {
        fitid += referenceFitid(operation.bankReference);
    }
}

// The records of one account's operations, added at the end of `text`; `recordIndex` counts the
// document's records, by which `renamed` gives the FITID of a repeated reference.
void appendRecords(StreamedText& out, const Statement& statement, int account, const OfxConversionOptions& options,
                   const std::unordered_map<std::size_t, std::string>& renamed, std::size_t& recordIndex) {
    // Each record's rank among equal ones is counted as it is written.
    RepeatCounter repeats(accountHashes(statement, account));
    std::string amountText;
    std::string fitid;
    for (const Operation& operation : statement.operations) {
        if (operation.account != account || !givesRecord(operation)) continue;
        // TRNAMT: two decimals after a point, no leading zero, the sign turned over by the inversion.
        const bool negative = operation.amount.negative != options.invertAmounts;
        amountText.clear();
        appendTwoDecimals(amountText, operation.amount, '.', negative);
        fitid.clear();
        const std::uint64_t hash = recordHash(operation);
        const std::size_t rank = repeats.rankOf(hash);
        if (const auto found = renamed.find(recordIndex); found != renamed.end()) {
            fitid = found->second;
        } else {
            appendBaseFitid(fitid, operation, hash, rank);
        }
        ++recordIndex;
        OfxTransactionRecord record{ofxTransactionType(negative, operation.kind),
                                    operation.date,
                                    operation.operationDate,
                                    operation.valueDate,
                                    amountText,
                                    fitid,
                                    operation.chequeNumber,
                                    operation.label};
        if (options.cleanLabels) {
            record.type = ofxTransactionType(negative, operation.details.kind);
            if (operation.details.cardDate) record.userDate = operation.details.cardDate;
            record.payee = payeeOf(operation);
        }
        appendOfxTransactionRecord(out.text(), record, ofxLabelElement(options));
        out.endPart();
    }
}

// The first empty part of the identity, tested in the order of BankIdentityField.
std::optional<BankIdentityField> firstEmptyField(const BankIdentity& identity) {
    if (identity.bankCode.empty()) return BankIdentityField::bankCode;
    if (identity.branchCode.empty()) return BankIdentityField::branchCode;
    if (identity.accountNumber.empty()) return BankIdentityField::accountNumber;
    if (identity.ribKey.empty()) return BankIdentityField::ribKey;
    return std::nullopt;
}

// The balance of an account's statement and its day: the one the user gives (a document of one
// statement), as of DTEND; else the one the file carries, as of its day; else unknown, as of DTSTART.
std::pair<std::string, std::string> balanceOf(const Statement& statement, const TransactionList& list,
                                              const OfxConversionOptions& options) {
    if (options.closingBalance) {
        return {ofxBalanceText(*options.closingBalance), compactDate(list.endDate)};
    }
    if (static_cast<std::size_t>(list.account) < statement.accounts.size()) {
        if (const auto& balance = statement.accounts[static_cast<std::size_t>(list.account)].closingBalance) {
            return {ofxBalanceText(balance->amount), compactDate(balance->date)};
        }
    }
    return {std::string(kUnknownBalance), compactDate(list.startDate)};
}

void appendStatement(StreamedText& out, const Statement& statement, const TransactionList& list,
                     const OfxConversionOptions& options, const BankIdentity& identity,
                     const std::unordered_map<std::size_t, std::string>& renamed, std::size_t& recordIndex) {
    std::string& text = out.text();
    text.append(kStatementToBankCode).append(identity.bankCode);
    text.append("<BRANCHID>").append(identity.branchCode);
    text.append("<ACCTID>").append(identity.accountNumber);
    text.append("<ACCTTYPE>CHECKING<ACCTKEY>").append(identity.ribKey);
    text.append("</BANKACCTFROM><BANKTRANLIST><DTSTART>").append(compactDate(list.startDate));
    text.append("<DTEND>").append(compactDate(list.endDate));
    appendRecords(out, statement, list.account, options, renamed, recordIndex);
    const auto [balance, balanceDate] = balanceOf(statement, list, options);
    text.append(kLedgerBalance).append(balance).append(kBalanceDate).append(balanceDate);
    text.append(kAvailableBalance).append(balance).append(kBalanceDate).append(balanceDate);
    text.append(kStatementEnd);
}

// The statements a document holds, one per account with records, each with the identity it is
// written with; or, in `refusal`, why the statement gives no document.
struct DocumentPlan {
    std::vector<TransactionList> lists;
    std::vector<BankIdentity> identities;
    // The FITIDs of repeated references, by the record's place in the document.
    std::unordered_map<std::size_t, std::string> renamedFitids;
    std::optional<OfxConversionOutcome> refusal;
    std::vector<AccountIdentityChoice> accounts;  // OfxConversionOutcome::accounts
};

void writeDocument(StreamedText& out, const Statement& statement, const DocumentPlan& plan,
                   const OfxConversionOptions& options, const LocalDateTime& now) {
    std::string& text = out.text();
    const bool utf8 = profileOf(options.program).ofxEncoding == FileEncoding::utf8;
    text.append(kHeaderStart).append(utf8 ? kUtf8Encoding : kWindows1252Encoding).append(kHeaderEnd);
    text.append(kSignOnToServerDate).append(compactDateTime(now));
    // The bank, for the programs that match a file to its account by it: its name and its code.
    const std::string& bankCode = plan.identities.front().bankCode;
    text.append(kLanguageToBank);
    appendOfxLabel(text, statement.bankName.empty() ? bankCode : decodeStatementText(statement.bankName).text);
    text.append("<FID>").append(bankCode).append("</FI>");
    text.append(kStatementsStart);
    std::size_t recordIndex = 0;
    for (std::size_t index = 0; index < plan.lists.size(); ++index) {
        appendStatement(out, statement, plan.lists[index], options, plan.identities[index], plan.renamedFitids,
                        recordIndex);
    }
    text.append(kClosing);
}

// The whole document, held in memory.
std::string document(const Statement& statement, const DocumentPlan& plan, const OfxConversionOptions& options,
                     const LocalDateTime& now) {
    // Room for the tags around each record and its label, so that the text is not moved as it grows.
    constexpr std::size_t kRecordTags = 180;
    const std::size_t size =
        1024 + 1024 * plan.lists.size() + kRecordTags * statement.operations.size() + statement.operations.textSize();
    StreamedText out;
    reserveLargeText(out.text(), size);
    writeDocument(out, statement, plan, options, now);
    return std::move(out.text());
}

// A bank may give one reference to several operations, or one that is another's with a suffix:
// importers would drop an operation whose FITID they already have. Without references, the ranks
// of the hashes keep the FITIDs apart, and nothing is held for them.
std::unordered_map<std::size_t, std::string> renamedFitids(const Statement& statement,
                                                           const std::vector<TransactionList>& lists) {
    if (!statement.operations.hasBankReferences()) return {};
    std::vector<std::string> fitids;
    for (const TransactionList& list : lists) {
        const RecordHashes records = recordHashes(statement, list.account);
        std::size_t index = 0;
        for (const Operation& operation : statement.operations) {
            if (operation.account != list.account || !givesRecord(operation)) continue;
            appendBaseFitid(fitids.emplace_back(), operation, records.hashes[index], records.ranks[index]);
            ++index;
        }
    }
    return renamedRepeats(fitids);
}

std::vector<AccountRecords> accountRecords(const std::vector<TransactionList>& lists) {
    std::vector<AccountRecords> records;
    for (const TransactionList& list : lists) records.push_back({list.account, static_cast<int>(list.recordCount)});
    return records;
}

OfxConversionOutcome outcomeOf(OfxConversionOutcome::Kind kind) {
    OfxConversionOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

DocumentPlan planDocument(const Statement& statement, const BankIdentity& identity,
                          const OfxConversionOptions& options) {
    DocumentPlan plan;
    plan.lists = transactionLists(statement);
    if (plan.lists.empty()) {
        plan.refusal = outcomeOf(OfxConversionOutcome::Kind::NoOperation);
        plan.refusal->refusal = statement.refusal;
        plan.refusal->emptyReason = statement.emptyReason;
        return plan;
    }
    // A program that reads the first statement of a file only would lose the others' operations.
    if (plan.lists.size() > 1 && profileOf(options.program).ofxOneAccountPerFile) {
        plan.refusal = outcomeOf(OfxConversionOutcome::Kind::TooManyAccounts);
        plan.refusal->accountCount = static_cast<int>(plan.lists.size());
        plan.refusal->programName = profileOf(options.program).name;
        return plan;
    }
    plan.accounts = chooseAccountIdentities(statement, accountRecords(plan.lists), identity, options.givenIdentities);
    // One balance typed is no balance of several accounts: refused rather than given to one or dropped.
    if (options.closingBalance && plan.lists.size() > 1) {
        plan.refusal = outcomeOf(OfxConversionOutcome::Kind::BalanceForSeveralAccounts);
        plan.refusal->accounts = plan.accounts;
        return plan;
    }
    const bool withoutIdentity = std::any_of(plan.accounts.begin(), plan.accounts.end(),
                                             [](const auto& account) { return account.fault != IdentityFault::none; });
    if (withoutIdentity) {
        plan.refusal = outcomeOf(OfxConversionOutcome::Kind::AccountIdentityMissing);
        plan.refusal->accounts = plan.accounts;
        plan.refusal->bankCode = statement.bankCode;
        return plan;
    }
    for (const AccountIdentityChoice& account : plan.accounts) {
        if (const auto emptyField = firstEmptyField(account.identity)) {
            plan.refusal = outcomeOf(OfxConversionOutcome::Kind::BankIdentityIncomplete);
            plan.refusal->refusedField = *emptyField;
            return plan;
        }
        if (const auto refusal = checkBankIdentity(account.identity)) {
            plan.refusal = outcomeOf(OfxConversionOutcome::Kind::BankIdentityInvalid);
            plan.refusal->refusedField = refusal->field;
            return plan;
        }
        plan.identities.push_back(account.identity);
    }
    plan.renamedFitids = renamedFitids(statement, plan.lists);
    return plan;
}

// What a document written says of itself, but the document: `lines` are the statement's lines
// left out, copied or moved.
OfxConversionOutcome convertedOutcome(const Statement& statement, const DocumentPlan& plan, SkippedLines lines) {
    OfxConversionOutcome outcome = outcomeOf(OfxConversionOutcome::Kind::Converted);
    for (const TransactionList& list : plan.lists) outcome.recordCount += static_cast<int>(list.recordCount);
    // When every operation gives a record, none is of zero: the lines left out are the statement's.
    const bool noZero = static_cast<std::size_t>(outcome.recordCount) == statement.operations.size();
    outcome.skippedLines = noZero ? std::move(lines) : skippedLines(statement, std::move(lines));
    outcome.balanceMismatch = statement.balanceMismatch;
    outcome.bankName = statement.bankName;
    outcome.readingNotes = statement.readingNotes;
    outcome.accounts = plan.accounts;
    return outcome;
}

bool changesFileBytes(AccountingProgram program) {
    const AccountingProgramProfile& profile = profileOf(program);
    return profile.ofxEncoding == FileEncoding::utf8 || profile.ofxElementPerLine;
}

// What writes the document's pieces to the file: `write` itself, or through ofxFileBytes.
ByteWriter fileWriter(const ByteWriter& write, const OfxConversionOptions& options) {
    if (!changesFileBytes(options.program)) return write;
    return [&write, program = options.program](std::string_view piece) { return write(ofxFileBytes(piece, program)); };
}

}  // namespace

CommentField ofxLabelElement(const OfxConversionOptions& options) {
    switch (profileOf(options.program).ofxLabelPlace) {
        case OfxLabelPlace::name:
            return CommentField::name;
        case OfxLabelPlace::memo:
            return CommentField::notes;
        case OfxLabelPlace::asChosen:
            break;
    }
    return options.commentField;
}

std::string ofxFileBytes(std::string_view piece, AccountingProgram program) {
    const AccountingProgramProfile& profile = profileOf(program);
    std::string bytes;
    if (profile.ofxElementPerLine) {
        // Tags are the only "<" of the document: a label's is written "&lt;".
        for (const char byte : piece) {
            if (byte == '<') bytes += '\n';
            bytes += byte;
        }
    } else {
        bytes = piece;
    }
    return profile.ofxEncoding == FileEncoding::utf8 ? windows1252ToUtf8(bytes) : bytes;
}

OfxConversionOutcome convertStatementToOfx(const Statement& statement, const OfxConversionOptions& options,
                                           const BankIdentity& identity, const LocalDateTime& now) {
    const DocumentPlan plan = planDocument(statement, identity, options);
    if (plan.refusal) return *plan.refusal;
    OfxConversionOutcome outcome = convertedOutcome(statement, plan, statement.skippedLines);
    outcome.ofxText = document(statement, plan, options, now);
    return outcome;
}

std::vector<AccountIdentityChoice> statementAccountIdentities(const Statement& statement,
                                                              const BankIdentity& preferences,
                                                              const GivenIdentities& given) {
    return chooseAccountIdentities(statement, accountRecords(transactionLists(statement)), preferences, given);
}

OfxConversionOutcome convertTextToOfx(std::string_view text, const OfxConversionOptions& options,
                                      const BankIdentity& identity, const LocalDateTime& now) {
    return convertStatementToOfx(
        readStatement(text, StatementEncoding::windows1252, nullptr, labelReading(options.cleanLabels)), options,
        identity, now);
}

OfxConversionOutcome deliverStatementAsOfx(Statement& statement, const OfxConversionOptions& options,
                                           const BankIdentity& identity, const LocalDateTime& now,
                                           DocumentText documentText, const DocumentDelivery& deliver) {
    const DocumentPlan plan = planDocument(statement, identity, options);
    if (plan.refusal) return *plan.refusal;
    std::string text;
    bool delivered = false;
    if (documentText == DocumentText::kept) {
        text = document(statement, plan, options, now);
        delivered = deliver([&](const ByteWriter& write) { return fileWriter(write, options)(text); });
    } else {
        delivered = deliver([&](const ByteWriter& write) {
            const ByteWriter writeFile = fileWriter(write, options);
            StreamedText out(&writeFile);
            writeDocument(out, statement, plan, options, now);
            return out.finish();
        });
    }
    if (!delivered) return outcomeOf(OfxConversionOutcome::Kind::CannotWriteDestination);
    OfxConversionOutcome outcome = convertedOutcome(statement, plan, std::move(statement.skippedLines));
    outcome.ofxText = std::move(text);
    outcome.replacedCharacters = std::move(statement.replacedCharacters);
    return outcome;
}

}  // namespace relvo
