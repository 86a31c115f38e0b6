/*
 * Checks the French account-number helpers. ribKey computes the two-digit key from bank, branch
 * and account codes. readFrenchAccountNumber accepts a spaced RIB or an FR IBAN, with or without
 * spaces, and splits it into four parts only when its check digits hold. identityWithKey builds
 * the same four parts, computing the key itself.
 */
#include <gtest/gtest.h>

#include "read/delimited/FrenchAccountNumber.h"

namespace relvo {
namespace {

// 30004 01234 00012345678 62: the 23 digits are a multiple of 97 (300040123400012345678 × 100
// leaves 35 modulo 97, and 97 - 35 = 62).
TEST(RibKeyTest, GivesTheKeyThatMakesTheWholeRibAMultipleOf97) {
    EXPECT_EQ(ribKey("30004", "01234", "00012345678"), "62");
    EXPECT_EQ(ribKey("12345", "00001", "01234567890"), "90");
    // Letters count as French banks count them: A 1, B 2, C 3.
    EXPECT_EQ(ribKey("30004", "01234", "00012345ABC"), "78");
    // The key is refused for a ten-character account number, a letter in the bank code, and
    // lower-case letters in the account number.
    EXPECT_EQ(ribKey("30004", "01234", "0001234567"), std::nullopt);
    EXPECT_EQ(ribKey("3000A", "01234", "00012345678"), std::nullopt);
    EXPECT_EQ(ribKey("30004", "01234", "00012345ab8"), std::nullopt);
}

TEST(FrenchAccountNumberTest, ReadsARibOrAnIbanWithRightCheckDigits) {
    const auto rib = readFrenchAccountNumber("30004 01234 00012345678 62");
    ASSERT_TRUE(rib);
    EXPECT_EQ(rib->bankCode, "30004");
    EXPECT_EQ(rib->branchCode, "01234");
    EXPECT_EQ(rib->accountNumber, "00012345678");
    EXPECT_EQ(rib->ribKey, "62");

    // The IBAN is "FR76" followed by the same 23 RIB characters, so it gives the same account
    // number and key.
    const auto iban = readFrenchAccountNumber("FR76 3000 4012 3400 0123 4567 862");
    ASSERT_TRUE(iban);
    EXPECT_EQ(iban->accountNumber, "00012345678");
    EXPECT_EQ(iban->ribKey, "62");
    EXPECT_TRUE(readFrenchAccountNumber("FR7630004012340001234567862"));
}

TEST(FrenchAccountNumberTest, RefusesWrongCheckDigitsOrShapes) {
    EXPECT_FALSE(readFrenchAccountNumber("30004 01234 00012345678 63"));
    EXPECT_FALSE(readFrenchAccountNumber("FR77 3000 4012 3400 0123 4567 862"));
    // Right IBAN check digits over a RIB whose own key is wrong: 00012345678 63 with check 49.
    EXPECT_FALSE(readFrenchAccountNumber("FR49 3000 4012 3400 0123 4567 863"));
    // A well-formed IBAN of another country is refused.
    EXPECT_FALSE(readFrenchAccountNumber("DE89 3704 0044 0532 0130 00"));
    EXPECT_FALSE(readFrenchAccountNumber("30004 01234 0001234567 62"));
    EXPECT_FALSE(readFrenchAccountNumber(""));
}

TEST(FrenchAccountNumberTest, IdentityWithKeyComputesTheKey) {
    const auto identity = identityWithKey("30003", "01234", "00051234567");
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->ribKey, "40");
    // A four-digit branch code gives no identity.
    EXPECT_FALSE(identityWithKey("30003", "0123", "00051234567"));
}

}  // namespace
}  // namespace relvo
