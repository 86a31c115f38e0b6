#include "text/SafetyCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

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
    std::string passing = (place.parent_path() / ".relvo-XXXXXX").string();
    const int copy = ::mkostemp(passing.data(), O_CLOEXEC);
    if (copy < 0) return -1;
    const bool made = ::lseek(file, 0, SEEK_SET) == 0 && copyAll(file, copy) && ::fsync(copy) == 0 &&
                      ::link(passing.c_str(), place.c_str()) == 0;
    const int savedErrno = errno;
    ::unlink(passing.c_str());
    if (made) return copy;
    ::close(copy);
    errno = savedErrno;
    return -1;
}

}  // namespace

std::vector<fs::path> safetyCopyPlaces(const fs::path& file, const struct stat& status) {
    const std::string name = file.filename().string();
    std::vector<fs::path> places{file.parent_path() / (name + "." + kCopyWord)};
    const std::string prefix =
        std::string(kCopyWord) + "-" + std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino) + "-";
    const std::string temporaryName = prefix + name.substr(0, kLongestName - prefix.size());
    for (const fs::path& temporary : temporaryFolders()) places.push_back(temporary / temporaryName);
    return places;
}

std::optional<fs::path> leftSafetyCopy(const std::vector<fs::path>& places) {
    for (const fs::path& place : places) {
        struct stat status {};
        if (::lstat(place.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()) {
            return place;
        }
    }
    return std::nullopt;
}

int makeSafetyCopy(int file, const std::vector<fs::path>& places, fs::path& copyPath, ReplaceFailure& failure) {
    for (const fs::path& place : places) {
        const int copy = copyTo(file, place);
        if (copy >= 0) {
            copyPath = place;
            return copy;
        }
        failure.cause = {errno, std::generic_category()};
        failure.copyFolder = place.parent_path();
    }
    return -1;
}

}  // namespace relvo
