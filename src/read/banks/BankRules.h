#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "read/delimited/ColumnLayout.h"

namespace relvo {

// What a bank's layout needs besides its columns, which no data can say: the rules of its heading,
// of the end of its table, of its closing lines and of its rows without header. A format file names
// them (`heading = "societe-generale"`); these are the functions behind the names.
using HeadingRule = decltype(ColumnLayout::preamble);
using TableEndRule = decltype(ColumnLayout::endsTable);
using TrailerRule = decltype(ColumnLayout::trailer);
using RowRule = decltype(ColumnLayout::isRow);

// The rule of that name; none when no rule has it.
HeadingRule headingRuleNamed(std::string_view name);
TableEndRule tableEndRuleNamed(std::string_view name);
TrailerRule trailerRuleNamed(std::string_view name);
RowRule rowRuleNamed(std::string_view name);

bool banquePostaleHeading(std::span<const DelimitedRecord> records, LayoutFacts& facts);
bool societeGeneraleHeading(std::span<const DelimitedRecord> records, LayoutFacts& facts);
bool societeGenerale2019Heading(std::span<const DelimitedRecord> records, LayoutFacts& facts);
bool bnpParibasHeading(std::span<const DelimitedRecord> records, LayoutFacts& facts);
bool isBnpParibasRow(const DelimitedRecord& record);
bool creditAgricoleHeading(std::span<const DelimitedRecord> records, LayoutFacts& facts);
bool startsCreditAgricoleCardSections(const DelimitedRecord& record, const DelimitedRecord* next);
bool caisseEpargneHeading(std::span<const DelimitedRecord> records, LayoutFacts& facts);
bool endsCaisseEpargneTable(const DelimitedRecord& record, const DelimitedRecord* next);
std::optional<std::size_t> caisseEpargneTrailer(std::span<const DelimitedRecord> records, LayoutFacts& facts);
bool isIngRow(const DelimitedRecord& record);

}  // namespace relvo
