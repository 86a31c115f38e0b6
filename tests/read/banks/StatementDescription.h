#pragma once

#include <string>
#include <vector>

#include "statement/Statement.h"

namespace relvo::test {

// A statement told in short lines, so that a failure shows what was read:
// "4 18/02/2026 -26,01 |CARTE X1306| valeur 17/02/2026 ref X @1" for an operation of file line 4,
// "6 otherCurrency" or "5 noAmountValue Montant" for a line left out.
std::string describeOperation(const Statement& statement, const Operation& operation);
std::vector<std::string> describeOperations(const Statement& statement);
std::vector<std::string> describeSkippedLines(const Statement& statement);
// "4: le solde de fin …": the line and description of the balance mismatch, or "" when none.
std::string describeBalanceMismatch(const Statement& statement);
// "number|label|closing amount and date|bank branch account key".
std::vector<std::string> describeAccounts(const Statement& statement);

// The bytes of a file of tests/data/banks.
std::string bankFixtureBytes(const std::string& name);
std::string bankFixturePath(const std::string& name);
// Its text as the readers get it (Windows-1252), and that text with its first `from` made `to`.
std::string fixtureText(const std::string& file);
std::string altered(const std::string& file, const std::string& from, const std::string& to);

}  // namespace relvo::test
