/*
 * Takes a statement of two or more accounts and drops the first account whose written name is
 * empty, if there is one. Its operations go too, and the accounts after it move down one place.
 * Each dropped row is added to the skipped lines as noAccount, merged among the existing ones in
 * line order. A statement of one account, or one where every account has a name, is left as it is.
 */
#include "read/delimited/RowsWithoutAccount.h"

#include <algorithm>
#include <vector>

namespace relvo {

void leaveOutRowsWithoutAccount(Statement& statement) {
    if (statement.accounts.size() < 2) return;
    const auto unnamed = std::find_if(statement.accounts.begin(), statement.accounts.end(),
                                      [](const StatementAccount& account) { return account.writtenName().empty(); });
    if (unnamed == statement.accounts.end()) return;
    // Operations refer to their account by its place in the list, so each operation of a later
    // account moves down one place: with accounts 0, 1 and 2 and account 1 removed, an operation
    // of account 2 becomes account 1.
    const int removed = static_cast<int>(unnamed - statement.accounts.begin());
    statement.accounts.erase(unnamed);

    Operations kept;
    std::vector<SkippedLine> left;
    for (Operation operation : statement.operations) {
        if (operation.account == removed) {
            // A fee is an operation of the row it comes with: the row is reported once.
            if (left.empty() || left.back().lineNumber != operation.lineNumber) {
                left.push_back({operation.lineNumber, SkipReason::noAccount, operation.operationLine});
            }
            continue;
        }
        if (operation.account > removed) --operation.account;
        kept.push_back(operation);
    }
    statement.operations = std::move(kept);

    // The lines left out stay in file order.
    SkippedLines merged;
    auto next = left.begin();
    for (const SkippedLine& line : statement.skippedLines) {
        // Both lists are in line order. On equal line numbers, the skipped line that was already
        // there comes first.
        for (; next != left.end() && next->lineNumber < line.lineNumber; ++next) merged.push_back(*next);
        merged.push_back(line);
    }
    for (; next != left.end(); ++next) merged.push_back(*next);
    statement.skippedLines = std::move(merged);
}

}  // namespace relvo
