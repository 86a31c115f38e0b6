#pragma once

#include <span>

#include "read/labels/LabelRules.h"

namespace relvo {

// The shapes of the labels of the bank's TAB export.
std::span<const LabelRule> tsvLabelRules();

}  // namespace relvo
