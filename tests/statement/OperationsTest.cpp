#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statement/Operations.h"

namespace relvo {
namespace {

// Operations with every field set, a long label, an amount of many digits, label details and
// a value date, beside ones that leave them empty.
std::vector<Operation> variedOperations() {
    Operation full;
    full.date = {2024, 12, 31};
    full.amount = {true, "12345678901234567890", "505"};
    full.label = std::string(20'000, 'L') + " \xC9T\xC9";  // its length written on three bytes
    full.bankReference = "tx-1";
    full.kind = OperationKind::cheque;
    full.chequeNumber = "1234599";
    full.valueDate = CalendarDate{2025, 1, 2};
    full.details.payee = "CAFE";
    full.details.cardDate = CalendarDate{2024, 12, 30};
    full.details.kind = LabelKind::cardPayment;
    full.details.card = "4527";
    full.account = 3;
    full.fitidHash = 0xFEDCBA9876543210ULL;
    full.lineNumber = 2'000'000'000;
    full.operationLine = 7;

    Operation bare;
    bare.date = {1, 1, 1};
    bare.amount = {false, "", "5"};

    Operation lastYear = bare;
    lastYear.date = {9999, 2, 28};
    lastYear.label = "A";
    lastYear.operationDate = CalendarDate{9999, 2, 27};  // the other kind of second date
    return {full, bare, lastYear, full};
}

TEST(Operations, GiveBackEveryOperationAsItWasAdded) {
    const std::vector<Operation> added = variedOperations();
    Operations operations;
    for (const Operation& operation : added) operations.push_back(operation);

    ASSERT_EQ(operations.size(), added.size());
    std::size_t index = 0;
    for (const Operation& operation : operations) {
        SCOPED_TRACE(index);
        EXPECT_EQ(operation, added[index]);
        EXPECT_EQ(operations[index], added[index]);
        EXPECT_EQ(operations.date(index), added[index].date);
        ++index;
    }
    EXPECT_EQ(index, added.size());
    EXPECT_EQ(operations.back(), added.back());
    EXPECT_THROW((void)operations.at(added.size()), std::out_of_range);
}

// A loop reuses the room of the operation it reads: what one operation had never shows through
// in the next one.
TEST(Operations, AnIteratorReadsEachOperationWhole) {
    const std::vector<Operation> added = variedOperations();
    const Operations operations{added[0], added[1]};
    auto iterator = operations.begin();
    EXPECT_EQ(iterator->details.payee, "CAFE");
    ++iterator;
    EXPECT_EQ(*iterator, added[1]);
    EXPECT_FALSE(iterator->valueDate);
    ++iterator;
    EXPECT_EQ(iterator, operations.end());
}

TEST(Operations, CompareOperationByOperation) {
    const std::vector<Operation> added = variedOperations();
    const Operations operations{added[0], added[1]};
    EXPECT_EQ(operations, (Operations{added[0], added[1]}));
    EXPECT_NE(operations, (Operations{added[0]}));
    EXPECT_NE(operations, (Operations{added[1], added[0]}));
    Operation other = added[1];
    other.amount.negative = true;
    EXPECT_NE(operations, (Operations{added[0], other}));
}

}  // namespace
}  // namespace relvo
