#pragma once

namespace relvo {

// How many characters each part of the bank identity holds in the forms' boxes; a longer value,
// from the configuration file or the command line, is refused, never cut.
inline constexpr int kBankCodeLength = 5;
inline constexpr int kBranchCodeLength = 5;
inline constexpr int kAccountNumberLength = 11;
inline constexpr int kRibKeyLength = 2;

}  // namespace relvo
