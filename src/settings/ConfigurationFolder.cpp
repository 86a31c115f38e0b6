#include "settings/ConfigurationFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace relvo {
namespace {

std::filesystem::path userConfigurationRoot() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && configHome[0] == '/') return configHome;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "") / ".config";
}

}  // namespace

std::filesystem::path configurationFolder(const std::filesystem::path& programFolder) {
    if (::access(programFolder.c_str(), W_OK) == 0) return programFolder;
    const std::filesystem::path folder = userConfigurationRoot() / "Relvo";
    std::error_code ignored;  // a folder that cannot be made shows up later as a file that cannot be written
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace relvo
