/*
 * Reads format files one path at a time, or every ".toml" file of a folder. A file that cannot be
 * opened becomes a single error under its path, and its text is never parsed. readFormatFolder
 * sorts the paths it finds and reads each one through readFormatFilePath. It keeps the layouts
 * that read and gathers every file's errors into one list.
 */
#include "read/formats/FormatFolder.h"

#include <algorithm>
#include <system_error>

#include "text/FileIo.h"
#include "text/FileIoMessages.h"

namespace relvo {

FormatFileReading readFormatFilePath(const std::filesystem::path& path) {
    const std::string name = path.string();
    const FileResult<std::string> bytes = readFileBytes(path);
    if (!bytes) {
        FormatFileReading reading;
        reading.errors.push_back({name, 0, {}, "fichier illisible" + systemReasonSuffix(bytes.error())});
        return reading;
    }
    return readFormatFile(*bytes, name);
}

FormatFolderReading readFormatFolder(const std::filesystem::path& folder) {
    FormatFolderReading reading;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // An error ends the walk with the files found so far; a folder that does not exist sets it at
    // once, so nothing is read.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".toml") files.push_back(entry->path());
    }
    // Sorted so formats come in file-name order, not in the order the directory lists them.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        FormatFileReading read = readFormatFilePath(file);
        if (read.format) reading.formats.push_back({std::move(read.format), file.string()});
        reading.errors.insert(reading.errors.end(), read.errors.begin(), read.errors.end());
    }
    return reading;
}

}  // namespace relvo
