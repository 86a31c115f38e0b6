#include "text/SourceText.h"

#include "text/FileIo.h"
#include "text/Lines.h"

namespace relvo {

std::vector<std::string_view> SourceText::lines() const { return splitLines(bytes); }

std::optional<SourceText> readSourceText(const std::filesystem::path& path) {
    std::error_code ignored;
    return readSourceText(path, ignored);
}

std::optional<SourceText> readSourceText(const std::filesystem::path& path, std::error_code& error) {
    auto bytes = readFileBytes(path, error);
    if (!bytes) return std::nullopt;
    SourceText source{std::move(*bytes), {}};
    source.text = joinWithCrLf(source.lines());
    return source;
}

std::string defaultDestinationPath(std::string_view sourcePath, std::string_view extension) {
    // Only the file name is looked at: a "." in a folder's name is no extension, nor is the first
    // character of a hidden file's name.
    const std::size_t slash = sourcePath.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = sourcePath.rfind('.');
    std::string destination(sourcePath);
    if (dot != std::string_view::npos && dot > nameStart) {
        destination.resize(dot + 1);
    } else {
        destination += '.';
    }
    destination += extension;
    return destination;
}

}  // namespace relvo
