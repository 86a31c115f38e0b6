#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace relvo {

// A source file as the Open command reads it: its bytes, and the text that a view shows
// (every line followed by CR LF).
struct SourceText {
    std::string bytes;
    std::string text;

    std::vector<std::string_view> lines() const;
};

// Nothing when the file cannot be opened for reading. No size limit here.
std::optional<SourceText> readSourceText(const std::filesystem::path& path);

// Number of lines from the first date line (isDateLine) to the last line, both included; 0 without one.
int countStatementOperations(const std::vector<std::string_view>& lines);

// The source path cut just after its last "." (searched in the whole path), followed by the
// extension; the extension alone when the path holds no ".".
std::string defaultDestinationPath(std::string_view sourcePath, std::string_view extension);

// The seven-step line-break layout of an OFX text for reading; the marker is the 15 characters of
// `referenceText` from its 524th on (shorter or empty when the reference is shorter).
std::string layoutOfxForDisplay(std::string_view text, std::string_view referenceText);

// Number of "<STMTTRN>" elements in an OFX text: the operations of the statement.
int countOfxTransactions(std::string_view text);

}  // namespace relvo
