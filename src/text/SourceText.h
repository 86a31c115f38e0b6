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

// The source path cut just after its last "." (searched in the whole path), followed by the
// extension; the extension alone when the path holds no ".".
std::string defaultDestinationPath(std::string_view sourcePath, std::string_view extension);

}  // namespace relvo
