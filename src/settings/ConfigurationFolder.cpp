#include "settings/ConfigurationFolder.h"

#include <pwd.h>
#include <unistd.h>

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

}  // namespace

std::filesystem::path configurationFolderPath(const std::filesystem::path& programFolder) {
    if (::access(programFolder.c_str(), W_OK) == 0) return programFolder;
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
