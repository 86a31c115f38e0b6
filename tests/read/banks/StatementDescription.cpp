/*
 * Turns a read Statement into short text lines, so that tests can compare whole results with
 * EXPECT_EQ on vectors of strings and a failure shows the differing line. It also loads fixtures
 * from RELVO_TEST_DATA/banks and decodes them as the readers get them. Each describe function
 * walks its statement's vector in order and appends one line per element. The fixture helpers
 * build on one another: bankFixturePath gives the path, bankFixtureBytes reads it, fixtureText
 * decodes it, and altered edits that text.
 */
#include "read/banks/StatementDescription.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "text/StatementText.h"

namespace relvo::test {

// The line number, date, amount and label always appear, with the label between bars so that
// leading or trailing spaces show. The value date, operation date and reference follow in a fixed
// order, each only when set.
std::string describeOperation(const Statement& statement, const Operation& operation) {
    std::string line = std::to_string(operation.lineNumber) + " " + dayMonthYear(operation.date) + " " +
                       formatTwoDecimals(operation.amount) + " |" + operation.label + "|";
    if (operation.valueDate) line += " valeur " + dayMonthYear(*operation.valueDate);
    if (operation.operationDate) line += " du " + dayMonthYear(*operation.operationDate);
    if (!operation.bankReference.empty()) line += " ref " + operation.bankReference;
    // The account index is added only for statements of more than one account, so single-account
    // descriptions carry no "@0".
    if (statement.accounts.size() > 1) line += " @" + std::to_string(operation.account);
    return line;
}

std::vector<std::string> describeOperations(const Statement& statement) {
    std::vector<std::string> lines;
    for (const Operation& operation : statement.operations) lines.push_back(describeOperation(statement, operation));
    return lines;
}

std::vector<std::string> describeSkippedLines(const Statement& statement) {
    // The index into this array is the reason's integer value, so the names must follow the enum's
    // declaration order. A reason added to the enum needs its name here at the same position, or
    // lines get the wrong name or index past the end.
    constexpr const char* kReasons[] = {"tooFewFields",   "noDate",       "noAmountValue",       "zeroAmount",
                                        "missingColumns", "extraColumns", "notBooked",           "otherCurrency",
                                        "unclosedQuote",  "afterTable",   "debitAndCredit",      "declined",
                                        "cancelled",      "notARow",      "moreThanTwoDecimals", "amountTooLarge"};
    std::vector<std::string> lines;
    for (const SkippedLine& skipped : statement.skippedLines) {
        std::string line = std::to_string(skipped.lineNumber) + " " + kReasons[static_cast<int>(skipped.reason)];
        // A column is named only for skips tied to one column, as in "5 noAmountValue Montant".
        if (!skipped.column.empty()) line += " " + skipped.column;
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> describeAccounts(const Statement& statement) {
    std::vector<std::string> lines;
    for (const StatementAccount& account : statement.accounts) {
        std::string line = account.number + "|" + account.label + "|";
        // With no closing balance the middle part stays empty ("||"), so an absent balance and a
        // present one never describe alike.
        if (account.closingBalance) {
            line +=
                formatTwoDecimals(account.closingBalance->amount) + " " + dayMonthYear(account.closingBalance->date);
        }
        line += "|";
        if (account.identity) {
            line += account.identity->bankCode + " " + account.identity->branchCode + " " +
                    account.identity->accountNumber + " " + account.identity->ribKey;
        }
        lines.push_back(line);
    }
    return lines;
}

std::string bankFixturePath(const std::string& name) { return std::string(RELVO_TEST_DATA) + "/banks/" + name; }

std::string describeBalanceMismatch(const Statement& statement) {
    const auto& mismatch = statement.balanceMismatch;
    // The mismatch's line number comes first, so a test can check where the balance stopped
    // matching as well as why.
    return mismatch ? std::to_string(mismatch->lineNumber) + ": " + mismatch->description : "";
}

std::string bankFixtureBytes(const std::string& name) { return readBytes(bankFixturePath(name)); }

std::string fixtureText(const std::string& file) { return decodeStatementText(bankFixtureBytes(file)).text; }

// Only the first occurrence of from is replaced. A missing from records a non-fatal failure naming
// it, and the unchanged text is returned so the test still runs.
std::string altered(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = fixtureText(file);
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace relvo::test
