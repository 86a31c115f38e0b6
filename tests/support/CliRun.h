#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace relvo::test {

// One in-process run of relvo-convert.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

enum class StandardOutput { working, full };

// Runs the command line; with `full` every byte written to the standard output is refused, as
// /dev/full refuses them.
CliRun runCommandLine(const std::vector<std::string>& arguments, const std::filesystem::path& programFolder,
                      StandardOutput output = StandardOutput::working);

// For a test that changes the current folder itself (to give the command line relative paths):
// puts the current folder back when it goes, so that the next test starts where this one did.
class CurrentFolderGuard {
public:
    CurrentFolderGuard();
    ~CurrentFolderGuard();
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    std::filesystem::path saved_;
};

}  // namespace relvo::test
