#include "text/FileIo.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "text/AbandonedTemporaries.h"
#include "text/DescriptorCopy.h"
#include "text/HugePages.h"
#include "text/InterruptingSignals.h"
#include "text/SafetyCopy.h"

namespace relvo {
namespace {

namespace fs = std::filesystem;

std::error_code lastError() { return {errno, std::generic_category()}; }

// The name of the temporary file being written, for a signal handler: written only while the
// interrupting signals are held, so the handler never sees it half made.
char pendingName[4096];
std::atomic<bool> hasPendingName{false};

// Holds the interrupting signals while it lives; one that arrives meanwhile is delivered after.
class InterruptionsHeld {
public:
    InterruptionsHeld() {
        const sigset_t held = interruptingSignals();
        ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~InterruptionsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    InterruptionsHeld(const InterruptionsHeld&) = delete;
    InterruptionsHeld& operator=(const InterruptionsHeld&) = delete;

private:
    sigset_t previous_{};
};

// A new file made from `pattern` (ending in "XXXXXX") and recorded as the pending temporary file;
// -1 with errno set when it cannot be made.
int makePendingTemporary(std::string& pattern) {
    const InterruptionsHeld held;
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor >= 0) markTemporaryAsLiving(descriptor);
    if (descriptor >= 0 && pattern.size() < sizeof pendingName) {
        std::memcpy(pendingName, pattern.c_str(), pattern.size() + 1);
        hasPendingName = true;
    }
    return descriptor;
}

// Renames (or, with an empty `to`, removes) the pending temporary file and forgets it.
bool settlePendingTemporary(const std::string& temporary, const fs::path& to) {
    const InterruptionsHeld held;
    const bool renamed = !to.empty() && ::rename(temporary.c_str(), to.c_str()) == 0;
    const int savedErrno = errno;
    if (!renamed) ::unlink(temporary.c_str());
    hasPendingName = false;
    errno = savedErrno;
    return renamed;
}

fs::path folderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// A link that another user left in a folder everyone may write and only owners may clean (sticky,
// as /tmp): the kernel's fs.protected_symlinks would not follow it, and neither does the program,
// which follows links itself. A link of the user, or of the folder's owner, is trusted.
bool isPlantedLink(const fs::path& link, const struct stat& linkStatus) {
    struct stat folder {};
    if (::stat(folderOf(link).c_str(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return shared && linkStatus.st_uid != ::geteuid() && linkStatus.st_uid != folder.st_uid;
}

// The file a path leads to through any chain of symbolic links, followed even when the last one
// points to nothing yet, so that the link stays and its target is written. Empty, with the reason
// in `failure`, for a loop or a link another user planted in a shared folder.
fs::path finalTarget(const fs::path& path, ReplaceFailure& failure) {
    fs::path target = path;
    for (int hops = 0;; ++hops) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
        if (isPlantedLink(target, status)) {
            failure.cause = std::make_error_code(std::errc::permission_denied);
            failure.plantedLink = target;
            return {};
        }
        if (hops == 40) {
            failure.cause = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return {};
        }
        const fs::path next = fs::read_symlink(target, failure.cause);
        if (failure.cause) return {};
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

// Extended attributes (and with them access lists) of the file, given to the new one where the
// file system allows; one that cannot be set is left out rather than failing the rewrite.
void copyExtendedAttributes(const fs::path& from, int to) {
    const ssize_t listSize = ::listxattr(from.c_str(), nullptr, 0);
    if (listSize <= 0) return;
    std::vector<char> names(static_cast<std::size_t>(listSize));
    const ssize_t got = ::listxattr(from.c_str(), names.data(), names.size());
    if (got <= 0) return;
    std::vector<char> value;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        const ssize_t valueSize = ::getxattr(from.c_str(), name, nullptr, 0);
        if (valueSize < 0) continue;
        value.resize(static_cast<std::size_t>(valueSize));
        const ssize_t read = ::getxattr(from.c_str(), name, value.data(), value.size());
        if (read < 0) continue;
        ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(read), 0);
    }
}

// Owner and group as they were; the group alone when the owner cannot be given (not root).
void keepOwnerAndGroup(int descriptor, const struct stat& existing) {
    if (::fchown(descriptor, existing.st_uid, existing.st_gid) == 0) return;
    ::fchown(descriptor, static_cast<uid_t>(-1), existing.st_gid);
}

// The temporary file beside the target, then the rename. `existing` is null for a new file.
bool replaceThroughRename(const fs::path& target, const struct stat* existing, const ByteProducer& produce,
                          std::error_code& error) {
    // A short name, so that a long file name still leaves room for it.
    std::string temporary = temporaryPattern(folderOf(target));
    const int descriptor = makePendingTemporary(temporary);
    if (descriptor < 0) {
        error = lastError();
        return false;
    }
    mode_t mode = 0;
    if (existing) {
        mode = existing->st_mode & 07777;
        keepOwnerAndGroup(descriptor, *existing);  // before the mode: a change of owner clears set-id bits
        copyExtendedAttributes(target, descriptor);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = produce([descriptor](std::string_view bytes) { return writeAll(descriptor, bytes); }) &&
              ::fchmod(descriptor, mode) == 0 && ::fsync(descriptor) == 0;
    if (!ok) error = lastError();
    if (::close(descriptor) != 0 && ok) {
        error = lastError();
        ok = false;
    }
    if (!settlePendingTemporary(temporary, ok ? target : fs::path()) && ok) {
        error = lastError();
        ok = false;
    }
    return ok;
}

// Puts the copy's bytes back over the file.
bool restoreFromCopy(int file, int copy) {
    if (::lseek(file, 0, SEEK_SET) != 0 || ::lseek(copy, 0, SEEK_SET) != 0) return false;
    if (!copyAll(copy, file)) return false;
    const off_t size = ::lseek(copy, 0, SEEK_CUR);
    return size >= 0 && ::ftruncate(file, size) == 0 && ::fsync(file) == 0;
}

// A copy of the old content that an interrupted rewrite left (killed, as SIGKILL does, before it
// could put the file back or remove the copy): the file may be half written, so it is left as it is
// until the user has looked at the copy the message names.
bool refusesForLeftCopy(const fs::path& target, const struct stat& status, ReplaceFailure& failure) {
    const std::optional<fs::path> left = leftSafetyCopy(safetyCopyPlaces(target, status), status);
    if (!left) return false;
    failure.cause = std::make_error_code(std::errc::file_exists);
    failure.leftCopy = *left;
    return true;
}

// The file written over in place, so that its inode (hard links, owner, attributes) stays; a copy
// of its old content (SafetyCopy.h) stands guard until the rewrite is complete. Interruptions wait
// meanwhile, so the file is never left half written by Ctrl-C.
bool replaceInPlace(const fs::path& target, const ByteProducer& produce, ReplaceFailure& failure) {
    const InterruptionsHeld held;
    const int file = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0) {
        failure.cause = lastError();
        return false;
    }
    // Two rewrites of one file (through two of its links) would mix their bytes; the lock goes
    // with the descriptor, so closing it below releases it.
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        failure.cause = lastError();
        failure.heldByAnotherRewrite = errno == EWOULDBLOCK;
        ::close(file);
        return false;
    }
    struct stat status {};
    if (::fstat(file, &status) != 0) {
        failure.cause = lastError();
        ::close(file);
        return false;
    }
    SafetyCopy safetyCopy;
    const int copy = refusesForLeftCopy(target, status, failure)
                         ? -1
                         : makeSafetyCopy(file, status, safetyCopyPlaces(target, status), safetyCopy, failure);
    if (copy < 0) {
        ::close(file);
        return false;
    }
    failure = {};

    off_t size = 0;
    const auto write = [file, &size](std::string_view bytes) {
        size += static_cast<off_t>(bytes.size());
        return writeAll(file, bytes);
    };
    const bool rewritten =
        ::lseek(file, 0, SEEK_SET) == 0 && produce(write) && ::ftruncate(file, size) == 0 && ::fsync(file) == 0;
    if (!rewritten) {
        failure.cause = lastError();
        failure.restoredFromCopy = restoreFromCopy(file, copy);
    }
    const bool closed = ::close(file) == 0;
    if (rewritten && !closed) failure.cause = lastError();
    ::close(copy);
    if (rewritten || failure.restoredFromCopy) {
        ::unlink(safetyCopy.copy.c_str());
        if (!safetyCopy.guard.empty()) ::unlink(safetyCopy.guard.c_str());
    } else {
        failure.keptCopy = safetyCopy.copy;
    }
    return rewritten && closed;
}

// Bytes already whole, handed on in one piece.
ByteProducer wholeBytes(std::string_view bytes) {
    return [bytes](const ByteWriter& write) { return write(bytes); };
}

// Creates the file, or empties it, and writes the bytes as they are made (writeFileBytes).
FileResult<void> writeProducedBytes(const fs::path& path, const ByteProducer& produce) {
    // The kernel refuses such a link only when fs.protected_symlinks is on.
    ReplaceFailure chain;
    finalTarget(path, chain);
    if (!chain.plantedLink.empty()) return chain.cause;
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) return lastError();
    if (!produce([descriptor](std::string_view bytes) { return writeAll(descriptor, bytes); })) {
        const std::error_code error = lastError();
        ::close(descriptor);
        return error;
    }
    if (::close(descriptor) != 0) return lastError();
    return {};
}

}  // namespace

FileResult<std::string> readFileBytes(const fs::path& path) {
    // Plain descriptors rather than a stream, so that a read error is told apart from the end of the file.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return lastError();
    std::string bytes;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        // A device is no statement, and some (/dev/zero, /dev/full) never come to an end.
        ::close(descriptor);
        return std::make_error_code(std::errc::not_supported);
    }
    // Room for the whole file at once, so that a large one is not copied as the text grows. A
    // regular file is read up to the size it had when opened: one that keeps growing meanwhile (a
    // log being written) is not read forever. Files of the system's pseudo file systems say they
    // are empty and are read to their end, as pipes are.
    std::size_t remaining = std::numeric_limits<std::size_t>::max();
    if (S_ISREG(status.st_mode) && status.st_size > 0) {
        remaining = static_cast<std::size_t>(status.st_size);
        reserveLargeText(bytes, remaining);
    }
    char buffer[65536];
    std::error_code error;
    while (remaining > 0) {
        const ssize_t count = ::read(descriptor, buffer, std::min(sizeof buffer, remaining));
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            error = lastError();  // a folder (EISDIR) or a file that refuses reading
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
        if (remaining != std::numeric_limits<std::size_t>::max()) remaining -= static_cast<std::size_t>(count);
    }
    ::close(descriptor);
    if (error) return error;
    return bytes;
}

std::optional<std::uintmax_t> regularFileSize(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

FileResult<void> writeFileBytes(const fs::path& path, std::string_view bytes) {
    return writeProducedBytes(path, wholeBytes(bytes));
}

bool replaceFileContent(const fs::path& path, std::string_view bytes) {
    ReplaceFailure ignored;
    return replaceFileContent(path, bytes, ignored);
}

bool replaceFileContent(const fs::path& path, std::string_view bytes, ReplaceFailure& failure) {
    return replaceFileContent(path, wholeBytes(bytes), failure);
}

bool replaceFileContent(const fs::path& path, const ByteProducer& produce, ReplaceFailure& failure) {
    failure = {};
    const fs::path target = finalTarget(path, failure);
    if (failure.cause) return false;
    removeAbandonedTemporaries(folderOf(target));

    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        if (errno != ENOENT) {
            failure.cause = lastError();
            return false;
        }
        return replaceThroughRename(target, nullptr, produce, failure.cause);
    }
    if (S_ISDIR(existing.st_mode)) {
        failure.cause = std::make_error_code(std::errc::is_a_directory);
        return false;
    }
    if (!S_ISREG(existing.st_mode)) {
        failure.cause = writeProducedBytes(target, produce).error();
        return !failure.cause;
    }

    // Write-protected: the user's own "do not touch", which a rename would step over.
    if (::access(target.c_str(), W_OK) != 0) {
        failure.cause = lastError();
        return false;
    }
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        failure.cause = std::make_error_code(std::errc::permission_denied);
        return false;
    }
    const bool folderTakesFiles = ::access(folderOf(target).c_str(), W_OK | X_OK) == 0;
    if (existing.st_nlink > 1 || !folderTakesFiles) return replaceInPlace(target, produce, failure);
    if (refusesForLeftCopy(target, existing, failure)) return false;
    return replaceThroughRename(target, &existing, produce, failure.cause);
}

bool isSameFile(const fs::path& first, const fs::path& second) {
    if (first.empty() || second.empty()) return false;
    std::error_code error;
    if (fs::equivalent(first, second, error)) return true;
    std::error_code firstError;
    std::error_code secondError;
    const fs::path a = fs::weakly_canonical(fs::absolute(first, firstError), firstError);
    const fs::path b = fs::weakly_canonical(fs::absolute(second, secondError), secondError);
    return !firstError && !secondError && a == b;
}

bool isDescriptorOfFile(int descriptor, const fs::path& path) {
    if (descriptor < 0 || path.empty()) return false;
    struct stat opened {};
    struct stat named {};
    if (::fstat(descriptor, &opened) != 0 || ::stat(path.c_str(), &named) != 0) return false;
    return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void removePendingTemporaryFile() noexcept {
    if (hasPendingName) ::unlink(pendingName);
}

}  // namespace relvo
