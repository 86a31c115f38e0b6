#pragma once

#include <functional>
#include <string>

#include "convert/ConversionReport.h"
#include "ofx/ModifyOfxStatement.h"

namespace relvo {

// Rewrites the OFX statement `files.source` in place (its destination is itself) with the choices: reads it, refuses a
// file that is no OFX statement, hands the modified text laid out for reading to `beforeWriting` (the window shows it),
// then replaces the file's content. Nothing is written on a refusal.
ConversionReport modifyOfxFileInPlace(const ConversionFiles& files, CommentField commentField,
                                      DecimalSeparator decimalSeparator,
                                      const std::function<void(const std::string& viewText)>& beforeWriting = {});

}  // namespace relvo
