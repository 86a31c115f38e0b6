#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace relvo::cli {

// Exit statuses of relvo-convert.
enum ExitStatus : int {
    kDone = 0,        // converted, rewritten or shown
    kRefused = 1,     // count too large, not a TSV statement, incomplete bank identity
    kWrongUsage = 2,  // unknown command or option (the usage text is printed)
    kFileError = 3,   // a file that cannot be read or written
};

struct CliContext {
    std::filesystem::path programFolder;  // where the configuration file lives
    std::ostream& out;                    // bytes written to "-" and printed texts
    std::ostream& err;                    // messages
};

// Runs one command line (without the program name) and returns its exit status.
int runCli(const std::vector<std::string>& arguments, CliContext& context);

// The commands; `arguments` follow the command's name.
int runQifCommand(const std::vector<std::string>& arguments, CliContext& context);
int runOfxCommand(const std::vector<std::string>& arguments, CliContext& context);
int runModifyOfxCommand(const std::vector<std::string>& arguments, CliContext& context);
int runShowCommand(const std::vector<std::string>& arguments, CliContext& context);

// The usage text of every command, for --help and wrong usage.
extern const char* const kUsage;

}  // namespace relvo::cli
