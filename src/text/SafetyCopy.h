#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "text/FileIo.h"

namespace relvo {

// Where a rewrite in place keeps the old content of `file` until the rewrite is complete, in order:
// beside it as "<name>.relvo-sauvegarde", then, for a folder that takes no new file, in $TMPDIR
// (when it names a folder) and /tmp as "relvo-sauvegarde-<device>-<inode>-<name>". The names are
// fixed, so that the copy a killed rewrite left (SIGKILL cannot be caught) is found by the next one.
std::vector<std::filesystem::path> safetyCopyPlaces(const std::filesystem::path& file, const struct stat& status);

// The copy an interrupted rewrite left at one of the places: a regular file of this user.
std::optional<std::filesystem::path> leftSafetyCopy(const std::vector<std::filesystem::path>& places);

// A complete, synced copy of the bytes of `file` at the first of the places that takes it, open for
// reading; its path in `copyPath`. The copy only takes its name once complete, so a copy found under
// that name is always whole. -1 when no place takes it, `failure` naming the last folder and why.
int makeSafetyCopy(int file, const std::vector<std::filesystem::path>& places, std::filesystem::path& copyPath,
                   ReplaceFailure& failure);

}  // namespace relvo
