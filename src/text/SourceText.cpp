#include "text/SourceText.h"

#include "text/FileIo.h"
#include "text/Lines.h"

namespace relvo {

std::vector<std::string_view> SourceText::lines() const { return splitLines(bytes); }

std::optional<SourceText> readSourceText(const std::filesystem::path& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) return std::nullopt;
    SourceText source{std::move(*bytes), {}};
    source.text = joinWithCrLf(source.lines());
    return source;
}

std::string defaultDestinationPath(std::string_view sourcePath, std::string_view extension) {
    const std::size_t dot = sourcePath.rfind('.');
    std::string destination(dot == std::string_view::npos ? std::string_view{} : sourcePath.substr(0, dot + 1));
    destination += extension;
    return destination;
}

}  // namespace relvo
