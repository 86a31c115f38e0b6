#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace relvo::robustness {

// Everything a folder holds, at any depth: each file's bytes, each folder, each link's target.
// Links are recorded, never followed, so a link to a device is not read.
class FolderSnapshot {
public:
    explicit FolderSnapshot(const std::filesystem::path& folder);

    // Success when every entry is as it was, none went and none appeared, apart from the entries
    // named in `mayChange` (paths relative to the folder); otherwise the list of differences.
    ::testing::AssertionResult sameAs(const FolderSnapshot& before, const std::set<std::string>& mayChange = {}) const;

private:
    std::map<std::string, std::string> entries_;  // relative path -> what stands there
};

}  // namespace relvo::robustness
