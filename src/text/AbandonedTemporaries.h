#pragma once

#include <filesystem>
#include <string>

namespace relvo {

// The files ".relvo-XXXXXX" that a write makes beside its destination before renaming them over it
// (or, for a safety copy, before giving them their name). Each is locked (flock) by the process
// writing it for as long as it lives; a process killed outright (SIGKILL, a power cut) leaves it
// behind unlocked.

// The pattern to give mkostemp for such a file in `folder`.
std::string temporaryPattern(const std::filesystem::path& folder);

// Takes the lock that tells a living write from an abandoned one. On a file system without locks
// it takes none, which only leaves the file uncleaned if it is abandoned.
void markTemporaryAsLiving(int descriptor);

// Removes from `folder` the files of this user named like ours that no process holds and that were
// last written more than a minute ago (a new one is locked the instant after it is made: the minute
// leaves that instant alone). Anything else, and any failure, is left as it is.
void removeAbandonedTemporaries(const std::filesystem::path& folder);

}  // namespace relvo
