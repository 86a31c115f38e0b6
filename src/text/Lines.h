#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace relvo {

// Cuts text into lines the way an OFX file is read: CR LF or a lone CR ends a line (the terminator
// is not part of it), a lone LF is an ordinary character, the end of the text ends a last
// unterminated line, and an empty text has no lines. The views point into `text`.
std::vector<std::string_view> splitLines(std::string_view text);

// Each line followed by CR LF: the text a view shows for lines read from a file.
std::string joinWithCrLf(const std::vector<std::string_view>& lines);

}  // namespace relvo
