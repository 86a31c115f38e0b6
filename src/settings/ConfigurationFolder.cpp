#include "settings/ConfigurationFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace relvo {
namespace {

// The user's home folder as an absolute path; empty when none is known.
std::filesystem::path homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    const passwd* user = ::getpwuid(::getuid());
    if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') return user->pw_dir;
    return {};
}

// Empty when no absolute folder is known.
std::filesystem::path userConfigurationRoot() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && configHome[0] == '/') return configHome;
    const std::filesystem::path home = homeFolder();
    return home.empty() ? home : home / ".config";
}

// A program installed by a package or `cmake --install`: its folder is the system's, even for root,
// who may write there.
bool isInstalledProgramFolder(const std::filesystem::path& programFolder) {
    const std::filesystem::path folder = programFolder.lexically_normal();
    for (const std::filesystem::path prefix : {"/usr", "/opt"}) {
        if (std::mismatch(prefix.begin(), prefix.end(), folder.begin(), folder.end()).first == prefix.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::filesystem::path configurationFolderPath(const std::filesystem::path& programFolder) {
    if (!isInstalledProgramFolder(programFolder) && ::access(programFolder.c_str(), W_OK) == 0) return programFolder;
    const std::filesystem::path root = userConfigurationRoot();
    return root.empty() ? programFolder : root / "Relvo";
}

std::filesystem::path configurationFolder(const std::filesystem::path& programFolder) {
    const std::filesystem::path folder = configurationFolderPath(programFolder);
    std::error_code ignored;  // a folder that cannot be made shows up later as a file that cannot be written
    if (folder != programFolder) std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace relvo
