#pragma once

#include <vector>

#include "text/StatementText.h"

class QWidget;

namespace relvo {

class Services;

// Warns over `parent` of the statement's characters read as "?", when there are any.
void warnOfReplacedCharacters(Services& services, QWidget* parent, const std::vector<ReplacedCharacter>& replaced);

}  // namespace relvo
