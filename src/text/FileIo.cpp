#include "text/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace relvo {
namespace {

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
    // Plain descriptors rather than a stream, so that a read error is told apart from the end of the file.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    std::string bytes;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        // A device is no statement, and some (/dev/zero, /dev/full) never come to an end.
        ::close(descriptor);
        return std::nullopt;
    }
    // Room for the whole file at once, so that a large one is not copied as the text grows.
    if (S_ISREG(status.st_mode)) bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    bool failed = false;
    while (true) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            failed = true;  // a folder (EISDIR) or a file that refuses reading
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    if (failed) return std::nullopt;
    return bytes;
}

std::optional<std::uintmax_t> regularFileSize(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

bool writeFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    const bool written = writeAll(descriptor, bytes);
    const bool closed = ::close(descriptor) == 0;
    return written && closed;
}

bool replaceFileContent(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    // Follow a link so that the file it names is replaced, not the link.
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(path, error)) {
        target = std::filesystem::weakly_canonical(path, error);
        if (error) return false;
    }
    const auto status = std::filesystem::status(target, error);
    const bool exists = std::filesystem::exists(status);
    if (exists && !std::filesystem::is_regular_file(status)) {
        if (std::filesystem::is_directory(status)) return false;
        return writeFileBytes(target, bytes);
    }

    // A hidden name beside the file, so that the rename stays within one file system.
    std::string temporaryName = target.filename().string();
    temporaryName.insert(temporaryName.begin(), '.');
    temporaryName.append(".XXXXXX");
    std::string temporary = (target.parent_path() / temporaryName).string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return false;

    struct stat existing {};
    mode_t mode = 0666;
    if (exists && ::stat(target.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    bool ok = writeAll(descriptor, bytes) && ::fchmod(descriptor, mode) == 0 && ::fsync(descriptor) == 0;
    ok = (::close(descriptor) == 0) && ok;
    if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace relvo
