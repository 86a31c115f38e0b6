#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "read/formats/FormatFile.h"
#include "statement/Statement.h"
#include "text/FileResult.h"
#include "text/StatementText.h"

namespace relvo {

struct ColumnLayout;

// One layout of statement file that Relvo reads. Each takes the file's text in Windows-1252
// (decodeStatementText) and knows nothing of the others.
struct StatementFormat {
    std::string_view name;  // as `relvo-convert formats` lists it and `--format` names it (UTF-8)
    std::string_view bank;  // as users name it (UTF-8); empty for the TAB export Relvo was first written for
    // A bank's delimited layout, read by the column reader; none for the TAB export, which has its own reader.
    const ColumnLayout* layout = nullptr;
    // The user's format file it was read from (UTF-8); empty for a format built into Relvo.
    std::string_view origin = {};

    bool isUsers() const { return !origin.empty(); }
};

// Every layout: the TAB export first, then each bank's, then the user's (useUserFormats).
std::span<const StatementFormat> statementFormats();

// Reads the format files ("*.toml") of the user's folder, in place of those read before: from then
// on they are listed and recognised as the built-in ones are, and one that recognises a file a
// built-in one also does is the one that reads it. Gives the faults of the files left out, which
// leave the other formats as they are.
std::vector<FormatFileError> useUserFormats(const std::filesystem::path& folder);

// The format of one format file the user names for a reading, kept as long as the program runs;
// nothing when the file cannot be read or holds faults, which `errors` then gives.
const StatementFormat* formatOfFile(const std::filesystem::path& path, std::vector<FormatFileError>& errors);

// The same for the text of a format file (a guess's), `origin` naming it in the messages.
const StatementFormat* formatOfText(std::string_view text, std::string origin, std::vector<FormatFileError>& errors);

// The layout called `name` (Windows-1252, compared without accents or case), the user's first;
// nothing when none is.
const StatementFormat* findStatementFormat(std::string_view name);

// The layout that reads a text: the one bank layout that recognises it whole; the TAB export,
// whose heading may be anything, only when no bank layout does; nothing when none does, or when
// two bank layouts do.
const StatementFormat* recogniseStatement(std::string_view text);

// The statement a text in Windows-1252 holds, read by the layout that recognises it (or by
// `forced`, when given); when none does, a statement with no format name, nothing in it but its
// refusal: what was seen (the encoding the file was read in, the separator, a line like a header,
// a bank whose variant is unknown) and what to do.
// With `labels` off, the label rules are not read and each operation's details stay empty: a
// conversion that writes whole labels does not pay for them.
Statement readStatement(std::string_view text, StatementEncoding encoding = StatementEncoding::windows1252,
                        const StatementFormat* forced = nullptr, LabelReading labels = LabelReading::read);

// The same for a file in any encoding (readStatementText), with the characters its reading
// replaced; the system's reason when it cannot be read. No size limit.
FileResult<Statement> readStatementFile(const std::filesystem::path& path, const StatementFormat* forced = nullptr,
                                        LabelReading labels = LabelReading::read);

// The lines of a statement's text as the window shows them: by the TAB export's rule for its
// files (a quoted label over two lines is one), each file line for any other.
std::vector<std::string_view> statementLines(std::string_view text);

}  // namespace relvo
