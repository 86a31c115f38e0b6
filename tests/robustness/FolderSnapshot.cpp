/*
 * Records every entry under a folder, at any depth, as a map from its path relative to that folder
 * to a text saying what stands there. The constructor walks the tree once and reads each entry's
 * own status, so a link is stored as its target text and never entered or read. sameAs then
 * compares this later snapshot with an earlier one and reports entries that went, changed or
 * appeared, skipping the names the caller allows to change. describe keeps the bytes of files out
 * of those reports.
 */
#include "robustness/FolderSnapshot.h"

#include "support/TempFolder.h"

namespace relvo::robustness {
namespace {

std::string describe(const std::string& entry) {
    // The bytes of a 10 MB file are no use in a failure message: say what it is and how large.
    if (entry.starts_with("file:")) return "a file of " + std::to_string(entry.size() - 5) + " bytes";
    return entry;
}

}  // namespace

FolderSnapshot::FolderSnapshot(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // symlink_status describes the link itself rather than its target, so a dangling link or a
        // link to a device gets classified without opening what it points to.
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            entries_[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_directory(status)) {
            entries_[name] = "folder";
        } else {
            entries_[name] = "file:" + test::readBytes(entry.path());
        }
    }
}

::testing::AssertionResult FolderSnapshot::sameAs(const FolderSnapshot& before,
                                                  const std::set<std::string>& mayChange) const {
    std::string differences;
    // Names are the relative path strings the constructor produced, so names in mayChange must use
    // the same form, for example "sub/file" and not "./sub/file".
    for (const auto& [name, entry] : before.entries_) {
        if (mayChange.contains(name)) continue;
        const auto now = entries_.find(name);
        if (now == entries_.end()) {
            differences += "\n  " + name + " is gone";
        } else if (now->second != entry) {
            differences += "\n  " + name + " changed from " + describe(entry) + " to " + describe(now->second);
        }
    }
    for (const auto& [name, entry] : entries_) {
        if (!mayChange.contains(name) && !before.entries_.contains(name)) {
            differences += "\n  " + name + " appeared: " + describe(entry);
        }
    }
    if (differences.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the folder changed:" << differences;
}

}  // namespace relvo::robustness
