/*
 * Turns the rule names a format file writes into the functions behind them, with one fixed table
 * per kind of rule: heading, table end, trailer and row. A name absent from its kind's table
 * yields an empty rule.
 */
#include "read/banks/BankRules.h"

#include <algorithm>

namespace relvo {
namespace {

// Pairs a name as written in a format file with the rule function it selects.
template <typename Rule>
struct NamedRule {
    std::string_view name;
    Rule rule;
};

// Linear search through a fixed array; the array size comes from the template parameter. The first
// entry with that name wins, and a missing name gives nullptr.
template <typename Rule, std::size_t Count>
Rule ruleNamed(const NamedRule<Rule> (&rules)[Count], std::string_view name) {
    const auto found = std::find_if(std::begin(rules), std::end(rules),
                                    [&](const NamedRule<Rule>& rule) { return rule.name == name; });
    return found == std::end(rules) ? nullptr : found->rule;
}

// Any lines above the header, left unread: the heading of a layout described from one file.
bool skippedHeading(std::span<const DelimitedRecord>, LayoutFacts&) { return true; }

// The same name, such as "caisse-epargne", may appear in several tables. Each lookup searches only
// the table of its own kind.
constexpr NamedRule<HeadingRule> kHeadings[] = {
    {"skipped", skippedHeading},
    {"la-banque-postale", banquePostaleHeading},
    {"societe-generale", societeGeneraleHeading},
    {"societe-generale-2019", societeGenerale2019Heading},
    {"bnp-paribas", bnpParibasHeading},
    {"credit-agricole", creditAgricoleHeading},
    {"caisse-epargne", caisseEpargneHeading},
};

constexpr NamedRule<TableEndRule> kTableEnds[] = {
    {"credit-agricole", startsCreditAgricoleCardSections},
    {"caisse-epargne", endsCaisseEpargneTable},
};

constexpr NamedRule<TrailerRule> kTrailers[] = {
    {"caisse-epargne", caisseEpargneTrailer},
};

constexpr NamedRule<RowRule> kRows[] = {
    {"bnp-paribas", isBnpParibasRow},
    {"ing", isIngRow},
};

}  // namespace

// An unknown name gives nullptr here, not an error, so the caller decides how to report it.
HeadingRule headingRuleNamed(std::string_view name) { return ruleNamed(kHeadings, name); }
TableEndRule tableEndRuleNamed(std::string_view name) { return ruleNamed(kTableEnds, name); }
TrailerRule trailerRuleNamed(std::string_view name) { return ruleNamed(kTrailers, name); }
RowRule rowRuleNamed(std::string_view name) { return ruleNamed(kRows, name); }

}  // namespace relvo
