#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "text/FileResult.h"
#include "text/StatementText.h"

namespace relvo {

// What a source file holds: a statement, read in any encoding and cut into lines by its layout's
// rule (statementLines), or an OFX file, kept byte for byte since it may be rewritten.
enum class SourceKind { ofxFile, tsvStatement };

// A source file as the Open command reads it: its bytes (for a statement, its text in
// Windows-1252), and the text that a view shows (every line followed by CR LF).
struct SourceText {
    std::string bytes;
    std::string text;
    SourceKind kind = SourceKind::ofxFile;
    std::vector<ReplacedCharacter> replacedCharacters;  // a statement's characters written "?"
    int operationLineCount = 0;                         // a statement's (Statement::operationLineCount)
    std::string bankName;                               // a statement's bank, when a bank's layout read it (UTF-8)
    std::string refusal;  // for a statement no layout reads: what was seen and what to do (UTF-8)

    std::vector<std::string_view> lines() const;
};

// An OFX file; the failure when the file cannot be opened for reading. No size limit here.
FileResult<SourceText> readSourceText(const std::filesystem::path& path);

struct SourceReading {
    using Kind = StatementReading::Kind;  // Read, CannotOpen or TooLarge
    Kind kind = Kind::Read;
    SourceText source;  // with Read
};

// A source file of either kind, with or without the window's size limit (kLargestOpenedFile),
// which applies to the text once in Windows-1252 (readStatementText).
SourceReading readSourceText(const std::filesystem::path& path, SourceKind kind,
                             std::optional<std::uintmax_t> sizeLimit);

// The source path with the extension in place of the file name's own: cut just after the last "."
// of the file name when that "." is not its first character, otherwise followed by "." and the
// extension ("releve.tsv" and "releve" give "releve.qif", ".releve" gives ".releve.qif").
std::string defaultDestinationPath(std::string_view sourcePath, std::string_view extension);

}  // namespace relvo
