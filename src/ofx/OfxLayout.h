#pragma once

#include <string>
#include <string_view>

namespace relvo {

// The seven-step line-break layout of an OFX text for reading; the marker is the 15 characters of
// `referenceText` from its 524th on, not counting a bank's <FI> element before it (shorter or
// empty when the reference is shorter).
std::string layoutOfxForDisplay(std::string_view text, std::string_view referenceText);

// Number of "<STMTTRN>" elements in an OFX text: the operations of the statement.
int countOfxTransactions(std::string_view text);

}  // namespace relvo
