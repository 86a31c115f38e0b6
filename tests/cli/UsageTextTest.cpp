#include <gtest/gtest.h>

#include <string>

#include "cli/CliCommands.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace relvo::cli {
namespace {

// What the help and the manual page say of the options whose effect depends on the statement's
// order: --first takes the file's first lines whatever their dates, and the closing balance is dated
// at DTEND, the latest date, wherever its line stands.
const struct {
    const char* name;
    const char* said;
    const char* untrue;
} kOrderDependentOptions[] = {
    {"--first takes the first lines", "les N premières lignes du relevé", "(les plus récentes)"},
    {"the balance is dated at DTEND", "plus récente opération, DTEND", "première opération (par défaut"},
};

TEST(UsageTextTest, HelpSaysWhichLinesFirstTakesAndWhenTheBalanceIsDated) {
    const test::TempFolder folder;
    const test::CliRun help = test::runCommandLine({"--help"}, folder.path());
    ASSERT_EQ(help.status, kDone);
    for (const auto& option : kOrderDependentOptions) {
        SCOPED_TRACE(option.name);
        EXPECT_NE(help.out.find(option.said), std::string::npos) << help.out;
        EXPECT_EQ(help.out.find(option.untrue), std::string::npos) << help.out;
    }
}

// Both say how to give the RIB of an account of the file, and that a balance is one account's.
TEST(UsageTextTest, HelpAndManualPageSayHowToGiveAnAccountsRib) {
    const test::TempFolder folder;
    const test::CliRun help = test::runCommandLine({"--help"}, folder.path());
    const std::string manual = test::readBytes(std::string(RELVO_TEST_DATA) + "/../../packaging/relvo-convert.1");
    EXPECT_NE(help.out.find("--account-rib NUMERO=RIB"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("refusé pour un relevé de plusieurs comptes"), std::string::npos) << help.out;
    EXPECT_NE(manual.find("\\-\\-account\\-rib"), std::string::npos);
    EXPECT_NE(manual.find("refusé pour un relevé de plusieurs comptes"), std::string::npos);
}

TEST(UsageTextTest, ManualPageSaysFirstTakesTheFirstLines) {
    const std::string manual = test::readBytes(std::string(RELVO_TEST_DATA) + "/../../packaging/relvo-convert.1");
    ASSERT_FALSE(manual.empty());
    EXPECT_NE(manual.find("premières lignes du relevé"), std::string::npos);
    EXPECT_EQ(manual.find("(les plus récentes)"), std::string::npos);
    EXPECT_NE(manual.find("à la date DTEND"), std::string::npos);
}

}  // namespace
}  // namespace relvo::cli
