#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tsv/OutputChoices.h"

namespace relvo {

// An OFX statement after the user's choices: what the file receives, and the same text laid out
// for reading.
struct ModifiedOfxStatement {
    std::string modifiedText;
    std::string viewText;
};

// Puts the comments in the chosen element ("<NAME>" becomes "<MEMO>" for notes, "<MEMO>" becomes
// "<NAME>" for name), then makes every "," a "." (point) or every "." a "," (comma) over the whole
// text. The view is laid out with `sourceText` as the reference of its marker.
ModifiedOfxStatement modifyOfxStatement(std::string_view sourceText, CommentField commentField,
                                        DecimalSeparator decimalSeparator);

// Reads the statement at `path` as the Open command does, with no size limit, and modifies it;
// nothing when the file cannot be read.
std::optional<ModifiedOfxStatement> modifyOfxFile(const std::filesystem::path& path, CommentField commentField,
                                                  DecimalSeparator decimalSeparator);

// Replaces the file's content with `modifiedText` and one more CR LF, never leaving it truncated:
// false when it could not be rewritten, the file then being as it was.
bool writeModifiedOfx(const std::filesystem::path& path, std::string_view modifiedText);

}  // namespace relvo
