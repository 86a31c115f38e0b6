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

// The copy an interrupted rewrite of the file `status` describes left: a regular file of this user at
// one of the places, or, for a file of several hard links, a copy or guard (makeSafetyCopy) in a
// temporary folder whichever name that rewrite went through. A guard whose copy the user has since
// removed is removed in turn.
std::optional<std::filesystem::path> leftSafetyCopy(const std::vector<std::filesystem::path>& places,
                                                    const struct stat& status);

// What makeSafetyCopy made: the copy, and the guard that points to it from a temporary folder (empty
// when there is none).
struct SafetyCopy {
    std::filesystem::path copy;
    std::filesystem::path guard;
};

// A complete, synced copy of the bytes of `file` at the first of the places that takes it, open for
// reading; its paths in `made`. The copy only takes its name once complete, so a copy found under
// that name is always whole. A file of several hard links whose copy went beside the name in use
// also gets a guard in a temporary folder, named after its device and inode, so that a rewrite
// through another of its names finds the copy too. -1 when no place takes the copy, `failure`
// naming the last folder and why.
int makeSafetyCopy(int file, const struct stat& status, const std::vector<std::filesystem::path>& places,
                   SafetyCopy& made, ReplaceFailure& failure);

}  // namespace relvo
