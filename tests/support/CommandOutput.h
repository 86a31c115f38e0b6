#pragma once

#include <filesystem>
#include <string>

namespace relvo::test {

// What a shell command printed and how it ended.
struct CommandResult {
    int status = -1;  // as pclose gives it; -1 when the command could not be started
    std::string output;
    std::string errors;
};

// Runs `command` through the shell, its standard error sent to `errorFile` and read back.
CommandResult runCommand(const std::string& command, const std::filesystem::path& errorFile);

}  // namespace relvo::test
