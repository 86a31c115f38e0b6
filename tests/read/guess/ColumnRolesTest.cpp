/*
 * Tests the two views of a GuessedLayout's roles. assignRoles writes a list of ColumnRole, one per
 * column in column order, into the layout's named fields (date, labels, debit and so on), and
 * columnRoles reads those fields back as that list. missingRole returns a French sentence on what
 * the layout lacks, or an empty string. Assigning again replaces the earlier roles. The last test
 * calls guessLayoutUnder with a chosen separator and header line number.
 */
#include <gtest/gtest.h>

#include <string>

#include "read/guess/ColumnRoles.h"
#include "read/guess/LayoutGuess.h"

namespace relvo {
namespace {

// Builds a layout with the given column keys and sets the titles equal to the keys.
GuessedLayout layoutOfColumns(std::vector<std::string> keys) {
    GuessedLayout layout;
    layout.columns = std::move(keys);
    layout.titles = layout.columns;
    return layout;
}

TEST(ColumnRoles, RolesGivenColumnByColumnAreReadBackAsGiven) {
    using enum ColumnRole;
    GuessedLayout layout =
        layoutOfColumns({"jour", "valeur", "texte", "detail", "sortie", "entree", "reste", "devise"});
    // One role per column: the two label columns are gathered into labels in column order, and
    // "devise" is left ignored.
    const std::vector<ColumnRole> roles = {date, valueDate, label, label, debit, credit, balance, ignored};
    assignRoles(layout, roles);
    EXPECT_EQ(columnRoles(layout), roles);
    EXPECT_EQ(layout.labels, (std::vector<std::string>{"texte", "detail"}));
    EXPECT_EQ(layout.debit, "sortie");
    // A date, a label, and a debit with a credit are enough, so nothing is reported missing.
    EXPECT_EQ(missingRole(layout), "");

    // Given again, a role moves: the column it leaves is ignored.
    assignRoles(layout, {date, ignored, label, ignored, ignored, ignored, ignored, ignored});
    EXPECT_EQ(layout.valueDate, "");
    EXPECT_EQ(layout.debit, "");
    EXPECT_EQ(layout.labels, (std::vector<std::string>{"texte"}));
}

// bookedStatuses belong to the status column. They stay while status keeps "statut" and are
// cleared once status moves to "etat".
TEST(ColumnRoles, AStatusKeepsItsBookedStatusesOnlyOnItsColumn) {
    using enum ColumnRole;
    GuessedLayout layout = layoutOfColumns({"date", "libelle", "montant", "statut", "etat"});
    layout.status = "statut";
    layout.bookedStatuses = {"execute"};
    assignRoles(layout, {date, label, amount, status, ignored});
    EXPECT_EQ(layout.bookedStatuses, (std::vector<std::string>{"execute"}));
    assignRoles(layout, {date, label, amount, ignored, status});
    EXPECT_EQ(layout.status, "etat");
    EXPECT_TRUE(layout.bookedStatuses.empty());
}

TEST(ColumnRoles, WhatALayoutLacksIsSaid) {
    using enum ColumnRole;
    // Each case gives columns, roles and a piece of the French sentence missingRole must return.
    // The cases are: no date, neither an amount nor both debit and credit, an amount together with
    // debit and credit, no label, and two columns sharing the key "b".
    const struct {
        std::vector<std::string> columns;
        std::vector<ColumnRole> roles;
        const char* missing;
    } cases[] = {
        {{"a", "b", "c"}, {ignored, label, amount}, "la date des opérations"},
        {{"a", "b", "c"}, {date, label, ignored}, "du montant, ou celles du débit et du crédit"},
        {{"a", "b", "c", "d"}, {date, label, debit, ignored}, "du montant, ou celles du débit et du crédit"},
        {{"a", "b", "c", "d", "e"}, {date, label, amount, debit, credit}, "pas les deux"},
        {{"a", "b", "c"}, {date, ignored, amount}, "au moins une colonne de libellé"},
        {{"a", "b", "b", "c"}, {date, label, ignored, amount}, "Deux colonnes s'appellent « b »"},
    };
    for (const auto& described : cases) {
        GuessedLayout layout = layoutOfColumns(described.columns);
        assignRoles(layout, described.roles);
        const std::string missing = missingRole(layout);
        EXPECT_NE(missing.find(described.missing), std::string::npos) << missing;
    }
}

TEST(ColumnRoles, AColumnTheHeaderLeavesUnnamedTakesNoRole) {
    using enum ColumnRole;
    // The middle column has an empty key, as a blank header cell gives. The label role given to it
    // is dropped, so labels stays empty and columnRoles reads that column as ignored.
    GuessedLayout layout = layoutOfColumns({"date", "", "montant"});
    assignRoles(layout, {date, label, amount});
    EXPECT_TRUE(layout.labels.empty());
    EXPECT_EQ(columnRoles(layout), (std::vector<ColumnRole>{date, ignored, amount}));
}

TEST(GuessUnderAHeader, TheRolesAreGuessedAgainUnderTheLineAndSeparatorChosen) {
    const std::string text =
        "Compte;123\r\nDate;Libell\xE9;Montant\r\n05/01/2026;CARTE;-3,50\r\n06/01/2026;VIR;12,00\r\n";
    const LayoutGuess under = guessLayoutUnder(text, ';', 2);
    ASSERT_TRUE(under.layout) << under.refusal;
    EXPECT_EQ(under.layout->amount, "montant");
    EXPECT_EQ(under.layout->headerLine, 2);

    const LayoutGuess onTheHeading = guessLayoutUnder(text, ';', 1);
    EXPECT_FALSE(onTheHeading.layout);
    EXPECT_EQ(onTheHeading.partial.columns, (std::vector<std::string>{"compte", "123", ""}));

    const LayoutGuess otherSeparator = guessLayoutUnder(text, ',', 2);
    EXPECT_FALSE(otherSeparator.layout);
    EXPECT_EQ(otherSeparator.partial.columns.size(), 1u);
    EXPECT_FALSE(otherSeparator.refusal.empty());
}

}  // namespace
}  // namespace relvo
