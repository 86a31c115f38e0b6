/*
 * Tests checkBankIdentity, which returns nothing for an accepted RIB, or else the first refused
 * field and its problem. It also tests bankIdentityCheckMessage, which turns a refusal into the
 * preferences' French text and title. The cases fix the checking order: bank code, branch,
 * account, then key. Within one field, a value that is too long is reported before an unwritable
 * character. The bank code needs exactly five ASCII digits. The other parts are free text of at
 * most 5, 11 and 2 characters, with no <, > or & and no control character, DEL included, while
 * bytes above 0x7F pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "statement/BankIdentityChecks.h"

namespace relvo {
namespace {

// A RIB that passes every check, with five digits in the bank code.
const BankIdentity kGood{"30004", "00123", "1234567A123", "45"};

TEST(BankIdentityChecks, FirstFailingFieldAndWhy) {
    using Field = BankIdentityField;
    using Problem = BankIdentityProblem;
    // When field is nullopt the identity must be accepted, and problem is then ignored.
    const struct {
        const char* name;
        BankIdentity identity;
        std::optional<Field> field;
        Problem problem;
    } cases[] = {
        {"a complete identity passes", kGood, std::nullopt, Problem::empty},
        {"other parts are free text", {"30004", "a b", "x", "9"}, std::nullopt, Problem::empty},
        {"Windows-1252 letters pass", {"30004", "1", "N\xB0 1\xE9", "1"}, std::nullopt, Problem::empty},
        {"all empty: the bank code first", {}, Field::bankCode, Problem::empty},
        {"four digits", {"1234", "1", "1", "1"}, Field::bankCode, Problem::notFiveDigits},
        {"six digits", {"123456", "1", "1", "1"}, Field::bankCode, Problem::notFiveDigits},
        {"a letter among five", {"12a45", "1", "1", "1"}, Field::bankCode, Problem::notFiveDigits},
        {"a sign", {"+1234", "1", "1", "1"}, Field::bankCode, Problem::notFiveDigits},
        {"markup", {"<X>&", "1", "1", "1"}, Field::bankCode, Problem::notFiveDigits},
        {"the bank code before the branch", {"1", "", "", ""}, Field::bankCode, Problem::notFiveDigits},
        {"empty branch", {"30004", "", "1", "1"}, Field::branchCode, Problem::empty},
        {"empty account before an empty key", {"30004", "1", "", ""}, Field::accountNumber, Problem::empty},
        {"empty key", {"30004", "1", "1", ""}, Field::ribKey, Problem::empty},
        {"a tag in the branch", {"30004", "<B>", "1", "1"}, Field::branchCode, Problem::unwritableCharacter},
        {"an ampersand in the account", {"30004", "1", "A&B", "1"}, Field::accountNumber, Problem::unwritableCharacter},
        {"a greater-than sign in the key", {"30004", "1", "1", "4>"}, Field::ribKey, Problem::unwritableCharacter},
        {"a line feed in the key", {"30004", "1", "1", "4\n"}, Field::ribKey, Problem::unwritableCharacter},
        {"a NUL in the account",
         {"30004", "1",
          std::string("1\0"
                      "2",
                      3),
          "1"},
         Field::accountNumber,
         Problem::unwritableCharacter},
        {"DEL in the branch", {"30004", "1\x7F", "1", "1"}, Field::branchCode, Problem::unwritableCharacter},
        {"every part as long as its box", {"30004", "12345", "1234567A123", "12"}, std::nullopt, Problem::empty},
        {"a branch of six", {"30004", "123456", "1", "1"}, Field::branchCode, Problem::tooLong},
        {"an account of twelve", {"30004", "1", "000123456789", "1"}, Field::accountNumber, Problem::tooLong},
        {"an account of forty", {"30004", "1", std::string(40, '1'), "1"}, Field::accountNumber, Problem::tooLong},
        {"a key of three", {"30004", "1", "1", "901"}, Field::ribKey, Problem::tooLong},
        {"too long before unwritable", {"30004", "1", "1", "<<<"}, Field::ribKey, Problem::tooLong},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto refusal = checkBankIdentity(row.identity);
        // Uses ASSERT so that a mismatch stops the test before *row.field could dereference an
        // empty optional.
        ASSERT_EQ(refusal.has_value(), row.field.has_value());
        // An accepted identity has no field or problem to compare.
        if (!refusal) continue;
        EXPECT_EQ(refusal->field, *row.field);
        EXPECT_EQ(refusal->problem, row.problem);
    }
}

TEST(BankIdentityChecks, MessagesAreThoseOfThePreferences) {
    using Field = BankIdentityField;
    using Problem = BankIdentityProblem;
    // An empty bank code and a wrong one give the same message. For tooLong and
    // unwritableCharacter, the text names the field, and tooLong also names its maximum length.
    const struct {
        BankIdentityRefusal refusal;
        const char* text;
        const char* title;
    } cases[] = {
        {{Field::bankCode, Problem::notFiveDigits},
         "Vous devez entrer 5 caractères numériques pour le code Banque",
         "Code Banque"},
        {{Field::bankCode, Problem::empty},
         "Vous devez entrer 5 caractères numériques pour le code Banque",
         "Code Banque"},
        {{Field::branchCode, Problem::empty},
         "Vous devez rentrer les informations concernant le code Guichet",
         "Code Guichet"},
        {{Field::accountNumber, Problem::empty},
         "Vous devez rentrer les informations concernant le N° de compte",
         "Numéro de compte"},
        {{Field::ribKey, Problem::empty}, "Vous devez rentrer les informations concernant la clé", "Code Clé"},
        {{Field::accountNumber, Problem::tooLong},
         "Le champ \"N° de compte\" a plus de 11 caractères.",
         "Numéro de compte"},
        {{Field::ribKey, Problem::tooLong}, "Le champ \"Clé\" a plus de 2 caractères.", "Code Clé"},
        {{Field::accountNumber, Problem::unwritableCharacter},
         "Le champ \"N° de compte\" contient un caractère qui ne peut pas être écrit dans un fichier OFX "
         "(<, >, & ou un caractère de contrôle).",
         "Numéro de compte"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        const BankIdentityCheckMessage message = bankIdentityCheckMessage(row.refusal);
        EXPECT_EQ(message.text, row.text);
        EXPECT_EQ(message.title, row.title);
    }
}

}  // namespace
}  // namespace relvo
