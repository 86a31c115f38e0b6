#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "read/formats/FormatFile.h"

namespace relvo {

// A user's format file read whole: its layout, and its path as the messages name it (UTF-8).
struct UserFormat {
    std::unique_ptr<FormatFileLayout> format;
    std::string path;
};

struct FormatFolderReading {
    std::vector<UserFormat> formats;      // in the order of their file names
    std::vector<FormatFileError> errors;  // of the files left out, each fault once
};

// Every "*.toml" file of the folder that reads as a format file; a folder that does not exist
// holds none. A file that cannot be read, or holds a fault, is left out and named in the errors:
// the others are still read.
FormatFolderReading readFormatFolder(const std::filesystem::path& folder);

// One format file, as `--format-file` names it.
FormatFileReading readFormatFilePath(const std::filesystem::path& path);

}  // namespace relvo
