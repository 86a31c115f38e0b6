#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace relvo {

// The one place where the program's Windows-1252 text meets Qt's Unicode strings.
QString fromWindows1252(const std::string& bytes);
// Nothing when the text holds a character that Windows-1252 cannot hold.
std::optional<std::string> toWindows1252(const QString& text);

// The program's own messages, written in UTF-8.
QString fromUtf8Text(std::string_view text);

// Paths are not file text: they go to and from the file system in its own encoding.
std::filesystem::path toFileSystemPath(const QString& path);
QString fromFileSystemPath(const std::filesystem::path& path);

}  // namespace relvo
