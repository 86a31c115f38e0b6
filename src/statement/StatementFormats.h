#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "statement/Statement.h"
#include "text/FileResult.h"

namespace relvo {

// One layout of statement file that Relvo reads. Each takes the file's text in Windows-1252
// (decodeStatementText) and knows nothing of the others.
struct StatementFormat {
    std::string_view name;
    // True when the text has this layout's operations.
    bool (*recognises)(std::string_view text);
    // The statement the text holds; called only for a text it recognises.
    Statement (*read)(std::string_view text);
    // The text cut into the lines the window shows and prints.
    std::vector<std::string_view> (*lines)(std::string_view text);
};

// Every layout, the first one being the layout shown when none recognises a text.
std::span<const StatementFormat> statementFormats();

// The layout that recognises the text; nothing when none does.
const StatementFormat* recogniseStatement(std::string_view text);

// The statement a text in Windows-1252 holds, read by the layout that recognises it; a statement
// with no format name and nothing in it when none does.
Statement readStatement(std::string_view text);

// The same for a file in any encoding (readStatementText), with the characters its reading
// replaced; the system's reason when it cannot be read. No size limit.
FileResult<Statement> readStatementFile(const std::filesystem::path& path);

// The lines of a statement's text as the window shows them: by the layout that recognises it, or
// the first layout's rule when none does.
std::vector<std::string_view> statementLines(std::string_view text);

}  // namespace relvo
