#pragma once

#include <filesystem>

namespace relvo {

// Where "config_Relvo.ini" lives. Beside the executable when the user can write in that folder
// (a program run from its build folder). In the user's configuration folder, $XDG_CONFIG_HOME/Relvo
// or ~/.config/Relvo (the folder Qt names AppConfigLocation), created when missing, for a program
// installed under /usr (/usr/local included) or /opt, even run by root who may write there, and for
// a folder the user cannot write. The home folder comes from HOME, else from the user database;
// with neither, the program's folder is kept, so nothing is ever made relative to the current folder.
std::filesystem::path configurationFolder(const std::filesystem::path& programFolder);

// The same folder, found without creating anything: for a reader that must leave the disk as it is.
std::filesystem::path configurationFolderPath(const std::filesystem::path& programFolder);

}  // namespace relvo
