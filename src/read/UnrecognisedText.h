#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/StatementText.h"

namespace relvo {

// Why a text is no statement Relvo reads, in French (UTF-8, CR LF between lines), for the user to
// act on: a kind of file saved by mistake (ZIP archive, spreadsheet, PDF, web page, OFX) said as
// such; two layouts that both read it named (`candidates`); a known bank whose variant is unknown
// named (`sameBank`), with how its header differs from the first one's (`sameBankDifference`); a layout whose header
// line the file has whole, under lines that are not its bank's heading, named with what differs (`sameColumns`);
// otherwise the encoding it was read in, the likely separator, the first line that looks like a header, and the banks
// Relvo reads.
std::string unrecognisedTextMessage(std::string_view text, StatementEncoding encoding,
                                    const std::vector<std::string_view>& candidates,
                                    const std::vector<std::string_view>& sameBank,
                                    const std::vector<std::string_view>& sameColumns = {},
                                    const std::string& sameBankDifference = {});

}  // namespace relvo
