#include "text/SafetyCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "text/AbandonedTemporaries.h"
#include "text/DescriptorCopy.h"

namespace relvo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCopyWord = "relvo-sauvegarde";
constexpr std::size_t kLongestName = 255;

// $TMPDIR when it names a folder, then /tmp. Never the current folder.
std::vector<fs::path> temporaryFolders() {
    std::vector<fs::path> folders;
    const char* variable = std::getenv("TMPDIR");
    struct stat status {};
    if (variable != nullptr && variable[0] == '/' && ::stat(variable, &status) == 0 && S_ISDIR(status.st_mode)) {
        folders.emplace_back(variable);
    }
    if (folders.empty() || folders.front() != "/tmp") folders.emplace_back("/tmp");
    return folders;
}

// The copy written under a passing name in the folder of `place`, then linked to `place`, which
// must not exist yet. -1 with errno set when a step fails; nothing is left then.
int copyTo(int file, const fs::path& place) {
    std::string passing = temporaryPattern(place.parent_path());
    const int copy = ::mkostemp(passing.data(), O_CLOEXEC);
    if (copy < 0) return -1;
    markTemporaryAsLiving(copy);
    const bool made = ::lseek(file, 0, SEEK_SET) == 0 && copyAll(file, copy) && ::fsync(copy) == 0 &&
                      ::link(passing.c_str(), place.c_str()) == 0;
    const int savedErrno = errno;
    ::unlink(passing.c_str());
    if (made) return copy;
    ::close(copy);
    errno = savedErrno;
    return -1;
}

// The start of the names that copies and guards of the file `status` describes take in a temporary folder.
std::string temporaryPrefix(const struct stat& status) {
    return std::string(kCopyWord) + "-" + std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino) + "-";
}

bool isOwnRegularFile(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

// A copy of the file in `folder`, under any of its names: a copy itself, or a guard leading to one.
std::optional<fs::path> copyInTemporaryFolder(const fs::path& folder, const std::string& prefix) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path path = entry->path();
        if (!path.filename().string().starts_with(prefix)) continue;
        if (isOwnRegularFile(path)) return path;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode) || status.st_uid != ::geteuid()) continue;
        std::error_code linkError;
        const fs::path copy = fs::read_symlink(path, linkError);
        if (linkError) continue;
        if (isOwnRegularFile(copy)) return copy;
        ::unlink(path.c_str());  // the user removed the copy after looking at it
    }
    return std::nullopt;
}

}  // namespace

std::vector<fs::path> safetyCopyPlaces(const fs::path& file, const struct stat& status) {
    const std::string name = file.filename().string();
    std::vector<fs::path> places{file.parent_path() / (name + "." + kCopyWord)};
    const std::string prefix = temporaryPrefix(status);
    const std::string temporaryName = prefix + name.substr(0, kLongestName - prefix.size());
    for (const fs::path& temporary : temporaryFolders()) places.push_back(temporary / temporaryName);
    return places;
}

std::optional<fs::path> leftSafetyCopy(const std::vector<fs::path>& places, const struct stat& status) {
    for (const fs::path& place : places) {
        if (isOwnRegularFile(place)) return place;
    }
    // Only a file of several names may have been rewritten under another one. Looking no further
    // for the others keeps a copy left by a file long deleted, whose inode a new file took, from
    // holding that new file.
    if (status.st_nlink < 2) return std::nullopt;
    for (const fs::path& temporary : temporaryFolders()) {
        if (auto copy = copyInTemporaryFolder(temporary, temporaryPrefix(status))) return copy;
    }
    return std::nullopt;
}

int makeSafetyCopy(int file, const struct stat& status, const std::vector<fs::path>& places, SafetyCopy& made,
                   ReplaceFailure& failure) {
    for (const fs::path& place : places) {
        const int copy = copyTo(file, place);
        if (copy < 0) {
            failure.cause = {errno, std::generic_category()};
            failure.copyFolder = place.parent_path();
            continue;
        }
        made.copy = place;
        if (status.st_nlink > 1 && place == places.front()) {
            // Without the guard a rewrite through another name would not see the copy beside this
            // one. Made if it can be: the copy itself is what keeps the old content.
            std::error_code error;
            const fs::path target = fs::absolute(place, error);
            for (std::size_t other = 1; !error && other < places.size() && made.guard.empty(); ++other) {
                if (::symlink(target.c_str(), places[other].c_str()) == 0) made.guard = places[other];
            }
        }
        return copy;
    }
    return -1;
}

}  // namespace relvo
