#include "text/AbandonedTemporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string_view>

#include "text/Characters.h"

namespace relvo {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = ".relvo-";
constexpr std::size_t kRandomPart = 6;  // mkostemp's "XXXXXX"
constexpr std::time_t kYoungestAbandoned = 60;

bool isTemporaryName(std::string_view name) {
    if (!name.starts_with(kPrefix) || name.size() != kPrefix.size() + kRandomPart) return false;
    for (const char character : name.substr(kPrefix.size())) {
        if (!isDigit(character) && !(character >= 'a' && character <= 'z') && !(character >= 'A' && character <= 'Z')) {
            return false;
        }
    }
    return true;
}

// Removes `path` when it is an unlocked regular file of this user, old enough.
void removeIfAbandoned(const fs::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat status {};
    const bool candidate = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                           status.st_uid == ::geteuid() && status.st_mtime + kYoungestAbandoned < std::time(nullptr);
    // The lock is held while the name goes: a write cannot take it up meanwhile.
    if (candidate && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    ::close(descriptor);
}

}  // namespace

std::string temporaryPattern(const fs::path& folder) { return (folder / (std::string(kPrefix) + "XXXXXX")).string(); }

void markTemporaryAsLiving(int descriptor) { ::flock(descriptor, LOCK_EX | LOCK_NB); }

void removeAbandonedTemporaries(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (isTemporaryName(entry->path().filename().string())) removeIfAbandoned(entry->path());
    }
}

}  // namespace relvo
