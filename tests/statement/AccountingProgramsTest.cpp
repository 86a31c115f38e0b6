/*
 * Tests the table of accounting programs and the import advice built from it. Every row must be
 * found both by its program value and by its key, with key lookup ignoring case and giving null
 * for an unknown or empty key. conversionAdvice is checked for each program, output format and
 * label cleaning setting: each case either expects no advice or names a piece of text that must
 * appear in it.
 */
#include <gtest/gtest.h>

#include <string>

#include "statement/AccountingPrograms.h"

namespace relvo {
namespace {

TEST(AccountingPrograms, EachKeyNamesOneRowWhateverItsCase) {
    for (const AccountingProgramProfile& profile : accountingPrograms()) {
        SCOPED_TRACE(std::string(profile.key));
        // Compares addresses, so each program must lead back to this very row, not to an equal
        // copy.
        EXPECT_EQ(&profileOf(profile.program), &profile);
        EXPECT_EQ(profileForKey(profile.key), &profile);
    }
    EXPECT_EQ(profileForKey("HomeBank"), &profileOf(AccountingProgram::homebank));
    // quicken has no row, so the lookup gives null rather than a fallback program.
    EXPECT_EQ(profileForKey("quicken"), nullptr);
    EXPECT_EQ(profileForKey(""), nullptr);
}

TEST(AccountingPrograms, AdviceSaysWhatToDoInTheProgramForEachFile) {
    struct Case {
        const char* name;
        AccountingProgram program;
        bool toOfx;
        bool cleanLabels;
        const char* said;  // a part of the advice; empty when there is none
    };
    const Case cases[] = {
        {"other: nothing", AccountingProgram::other, true, false, ""},
        {"HomeBank QIF: the order of the dates", AccountingProgram::homebank, false, false, "« m-j-a »"},
        {"HomeBank OFX: the existing account", AccountingProgram::homebank, true, false, "le compte existant"},
        {"HomeBank OFX, clean labels: NAME as payee", AccountingProgram::homebank, true, true, "« Tiers »"},
        {"KMyMoney OFX, whole labels: a payee a label", AccountingProgram::kmymoney, true, false,
         "« Bénéficiaire et date de carte »"},
        {"KMyMoney OFX, clean labels: nothing", AccountingProgram::kmymoney, true, true, ""},
        {"GnuCash QIF: the order of the dates, and OFX", AccountingProgram::gnucash, false, false, "« d-m-y »"},
        {"Grisbi QIF: nothing", AccountingProgram::grisbi, false, false, ""},
        {"Money Manager Ex OFX: the QIF", AccountingProgram::moneyManagerEx, true, false, "mieux le QIF"},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        const std::string advice = conversionAdvice(example.program, example.toOfx, example.cleanLabels);
        // An empty fragment means the advice must be exactly empty; a substring search cannot
        // check this, because every string contains "".
        if (std::string(example.said).empty()) {
            EXPECT_EQ(advice, "");
        } else {
            EXPECT_NE(advice.find(example.said), std::string::npos) << advice;
        }
    }
}

}  // namespace
}  // namespace relvo
