#pragma once

#include <functional>
#include <string>

#include "convert/ConversionReport.h"
#include "ofx/ModifyOfxStatement.h"

namespace relvo {

// Reads the statement at `path` as the Open command does, with no size limit, and modifies it;
// the system's reason when the file cannot be read.
FileResult<ModifiedOfxStatement> modifyOfxFile(const std::filesystem::path& path, CommentField commentField,
                                               DecimalSeparator decimalSeparator);

// Rewrites the OFX statement `files.source` in place (its destination is itself) with the choices: reads it, refuses a
// file that is no OFX statement, replaces the file's content, then, once it is written, hands the modified text laid
// out for reading to `onceWritten` (the window shows it, saying the modification is made). Nothing is written on a
// refusal, and nothing shown when the writing fails.
ConversionReport modifyOfxFileInPlace(const ConversionFiles& files, CommentField commentField,
                                      DecimalSeparator decimalSeparator,
                                      const std::function<void(const std::string& viewText)>& onceWritten = {});

}  // namespace relvo
