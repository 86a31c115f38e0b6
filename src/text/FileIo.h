#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace relvo {

// Whole-file reading and writing of bytes. Every file is closed before these return.

// The file's bytes; nothing when it cannot be opened or read (missing, a folder, no right, a read error).
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

// Size in bytes of a regular file; nothing when it cannot be read (missing, a folder).
std::optional<std::uintmax_t> regularFileSize(const std::filesystem::path& path);

// Creates the file, or empties it, and writes the bytes. False when any step fails.
bool writeFileBytes(const std::filesystem::path& path, std::string_view bytes);

// Replaces the file's content with the bytes without ever leaving it half written: the bytes go
// to a temporary file in the same folder, which is then renamed over the file (keeping the old
// file's permissions). A destination that is not a regular file (a device, a pipe) is written
// directly. False when the file could not be replaced; a failure leaves it as it was.
bool replaceFileContent(const std::filesystem::path& path, std::string_view bytes);

}  // namespace relvo
