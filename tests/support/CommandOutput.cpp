/*
 * Runs a shell command and keeps what it prints on standard output, and on standard error through
 * a file that is read back after pclose.
 */
#include "support/CommandOutput.h"

#include <cstdio>

#include "support/TempFolder.h"

namespace relvo::test {

CommandResult runCommand(const std::string& command, const std::filesystem::path& errorFile) {
    CommandResult result;
    // The single quotes keep an error file name with spaces as one shell word.
    FILE* pipe = ::popen((command + " 2>'" + errorFile.string() + "'").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, read);
    result.status = ::pclose(pipe);
    result.errors = readBytes(errorFile);
    return result;
}

}  // namespace relvo::test
