#pragma once

#include <string>
#include <string_view>

#include "read/guess/LayoutGuess.h"

namespace relvo {

// The format file (TOML, UTF-8) of a guessed or described layout, named `name` (UTF-8): the same
// file `--format-file` and the user's format folder read, so that a file read through it reads as
// the guess does. The lines above the header are left aside, whatever they hold.
std::string guessedFormatFile(const GuessedLayout& layout, std::string_view name);

// Which column gave what, in French (UTF-8): « Date » : date, « Valeur » : montant...
std::string guessedRolesText(const GuessedLayout& layout);

}  // namespace relvo
