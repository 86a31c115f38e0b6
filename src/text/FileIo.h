#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "text/ByteProducer.h"
#include "text/FileResult.h"

namespace relvo {

// Whole-file reading and writing of bytes. Every file is closed before these return; a failure
// comes with the system's reason.

// The file's bytes; the failure when it cannot be opened or read (missing, a folder, a device, no
// right, a read error). A regular file is read up to the size it had when opened, a pipe to its end.
FileResult<std::string> readFileBytes(const std::filesystem::path& path);

// Size in bytes of a regular file; nothing when it cannot be read (missing, a folder).
std::optional<std::uintmax_t> regularFileSize(const std::filesystem::path& path);

// Creates the file, or empties it, and writes the bytes; the failure when any step fails. A link that
// another user left in a shared sticky folder is refused, as replaceFileContent refuses it.
FileResult<void> writeFileBytes(const std::filesystem::path& path, std::string_view bytes);

// Why a replacement failed.
struct ReplaceFailure {
    std::error_code cause;  // the system's reason
    // A rewrite in place failed after it had begun: true when the old content was put back from
    // its copy; otherwise `keptCopy` names the copy, which is then left for the user.
    bool restoredFromCopy = false;
    std::filesystem::path keptCopy;
    // A rewrite in place could not make the copy of the old content in this temporary folder
    // (`cause` says why), so the file was not touched.
    std::filesystem::path copyFolder;
    // Another rewrite in place of the same file (another Relvo) holds it: the file was not touched.
    bool heldByAnotherRewrite = false;
    // A symbolic link on the way that another user left in a shared folder (sticky and writable by
    // all, as /tmp): not followed, nothing was written.
    std::filesystem::path plantedLink;
    // The copy of the old content that an earlier rewrite, killed midway, left: the file may be half
    // written, so it was not touched.
    std::filesystem::path leftCopy;
};

// Replaces the file's content with the bytes without ever leaving it half written, and keeps what
// the file was: its permissions, owner and group (when the process may set them), extended
// attributes and hard links. The bytes go to a temporary file beside it, which is renamed over it;
// a file with several hard links, or in a folder that takes no new file, is instead rewritten in
// place after a copy of its old content is made (SafetyCopy.h: beside it, else in the temporary
// folder), put back from that copy if the rewrite fails, and the copy removed; the file is locked
// (flock) for the whole rewrite, and one that another rewrite holds is refused at once rather than
// waited for. A symbolic link, even dangling, is written through, unless another user left it in a
// shared sticky folder (as /tmp); a device or a pipe is written directly; a missing file is created.
// Refused: a folder, a file the user may not write (no write right, or no write permission bit at
// all, which even the superuser respects here), and a file whose copy an interrupted rewrite left.
// False when the file was not replaced; it is then as it was.
bool replaceFileContent(const std::filesystem::path& path, std::string_view bytes);
bool replaceFileContent(const std::filesystem::path& path, std::string_view bytes, ReplaceFailure& failure);
// The same with the bytes made as they are written. A rewrite in place holds the file half written
// until the producer is done: a copy of its old content stands guard meanwhile, as above.
bool replaceFileContent(const std::filesystem::path& path, const ByteProducer& produce, ReplaceFailure& failure);

// True when both paths name one file: the same path written two ways, a hard link or a symbolic
// link to it. A path that does not exist yet is the other when both lead to the same place.
bool isSameFile(const std::filesystem::path& first, const std::filesystem::path& second);

// True when the open `descriptor` is the file `path` names (the same device and inode): standard
// output redirected to a statement would write into it. False for a descriptor below 0.
bool isDescriptorOfFile(int descriptor, const std::filesystem::path& path);

// Removes the temporary file a replacement is writing at this moment, if any. Safe to call from a
// signal handler (it only calls unlink), so an interrupted program leaves nothing behind.
void removePendingTemporaryFile() noexcept;

}  // namespace relvo
