#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "read/StatementFormats.h"
#include "statement/AccountingPrograms.h"
#include "text/FileIoMessages.h"

namespace relvo::cli {

// Exit statuses of relvo-convert.
enum ExitStatus : int {
    kDone = 0,                 // converted, rewritten or shown
    kRefused = 1,              // count too large, not a TSV or OFX statement, incomplete or refused bank identity
    kWrongUsage = 2,           // unknown command or option (the usage text is printed)
    kFileError = 3,            // a file that cannot be read or written
    kDestinationIsSource = 4,  // the destination is the source file itself: nothing written
    kNotRecognised = 5,        // no layout Relvo knows reads the source: nothing written
};

struct CliContext {
    std::filesystem::path programFolder;  // where the configuration file lives (never created by the command line)
    std::ostream& out;                    // bytes written to "-" and printed texts
    std::ostream& err;                    // messages
    int outputDescriptor = -1;            // the descriptor behind `out`, when it has one
};

// Whether writing to `destination` ("-" for `out`) would write into the source file itself.
bool writesIntoSource(const std::string& source, const std::string& destination, const CliContext& context);

// Runs one command line (without the program name) and returns its exit status.
int runCli(const std::vector<std::string>& arguments, CliContext& context);

// The commands; `arguments` follow the command's name.
int runQifCommand(const std::vector<std::string>& arguments, CliContext& context);
int runOfxCommand(const std::vector<std::string>& arguments, CliContext& context);
int runModifyOfxCommand(const std::vector<std::string>& arguments, CliContext& context);
int runShowCommand(const std::vector<std::string>& arguments, CliContext& context);
int runFormatsCommand(CliContext& context);
int runGuessCommand(const std::vector<std::string>& arguments, CliContext& context);

// The format `--guess` guesses from the file `source`, said on `err` with the column each role
// comes from; or, after saying why for `command`, the exit status of a file that cannot be read or
// whose layout cannot be guessed.
struct GuessedFormat {
    const StatementFormat* format = nullptr;
    int failure = 0;
};
GuessedFormat guessedFormatOf(const std::string& source, std::string_view command, std::ostream& err);

// The layout `--format` names, or nothing after saying, for `command`, which layouts there are.
const StatementFormat* formatNamed(const std::string& name, std::string_view command, std::ostream& err);

// The format of the file `--format-file` names, or nothing after saying, for `command`, its faults.
const StatementFormat* formatOfFileNamed(const std::string& path, std::string_view command, std::ostream& err);

// Reads the user's format files (the "formats" folder beside the configuration file), saying on
// `err` which are left out and why.
void readUserFormats(const CliContext& context);

// The program `--for` names, or nothing after saying, for `command`, which programs there are.
const AccountingProgramProfile* programNamed(const std::string& key, std::string_view command, std::ostream& err);

// The message for a file that cannot be written, "-" naming standard output.
inline constexpr const char* kCannotWriteText = kCannotWriteFileMessage;

// True when `source` names something that is neither a regular file nor a folder (a pipe, a
// terminal, /dev/stdin, a link to one): it has no name beside which a destination could go.
bool lacksDefaultDestination(const std::string& source);

// Says, for `command`, that a source without default destination needs one.
void sayDestinationNeeded(std::ostream& err, std::string_view command, const std::string& source);

// The usage text of every command, for --help and wrong usage.
extern const char* const kUsage;

}  // namespace relvo::cli
