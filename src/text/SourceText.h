#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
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
std::optional<SourceText> readSourceText(const std::filesystem::path& path, std::error_code& error);

// The source path with the extension in place of the file name's own: cut just after the last "."
// of the file name when that "." is not its first character, otherwise followed by "." and the
// extension ("releve.tsv" and "releve" give "releve.qif", ".releve" gives ".releve.qif").
std::string defaultDestinationPath(std::string_view sourcePath, std::string_view extension);

}  // namespace relvo
