#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "read/delimited/DelimitedRecords.h"
#include "statement/DecimalAmount.h"

namespace relvo {

// Helpers for the heading lines banks write above their tables.

// The record's fields joined by `separator`, as the line reads.
std::string recordText(const DelimitedRecord& record, char separator);

// The records that are not blank.
std::vector<const DelimitedRecord*> nonBlank(std::span<const DelimitedRecord> records);

// An amount followed by its currency ("3,39 EUR", "917,01 €", "-3 116.50 €"), or a bare one.
std::optional<DecimalAmount> amountWithCurrency(std::string_view text);

// The text after `key` when the key of `text` (columnKey) starts with the key of `key`; the text's
// own characters, spaces at either end removed.
std::optional<std::string> afterKey(std::string_view text, std::string_view key);

// The text without spaces (NBSP included) at either end.
std::string_view trimmedField(std::string_view text);

// The digits at the end of a text ("CCHQ no 62734091867" gives "62734091867"); empty when none.
std::string trailingDigits(std::string_view text);

}  // namespace relvo
