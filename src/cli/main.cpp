#include <unistd.h>

#include <climits>
#include <clocale>
#include <iostream>

#include "cli/CliCommands.h"
#include "settings/ConfigurationFolder.h"
#include "text/Interruption.h"

namespace {

// The folder of the running executable, where the configuration file lives.
std::filesystem::path programFolder(const char* argv0) {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return executable.parent_path();
    return std::filesystem::absolute(argv0, error).parent_path();
}

}  // namespace

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    // The system's reasons of failures in the user's language and character set ("Permission non
    // accordée" in UTF-8, not "Permission non accord?e"). Only these two parts of the locale are
    // taken: numbers keep their point, and a short command does not load every part's file.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    relvo::installInterruptionHandlers();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    relvo::cli::CliContext context{relvo::configurationFolderPath(programFolder(argv[0])), std::cout, std::cerr,
                                   STDOUT_FILENO};
    const int status = relvo::cli::runCli(arguments, context);
    std::cout.flush();
    return status;
}
