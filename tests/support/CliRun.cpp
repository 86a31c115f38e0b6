/*
 * Runs the command line in process with captured streams. runCommandLine builds a CliContext over
 * the program folder and sends standard output either to a string or to a buffer that refuses
 * every byte. It returns the exit status with both texts. CurrentFolderGuard saves the working
 * folder and restores it when destroyed.
 */
#include "support/CliRun.h"

#include <cerrno>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "cli/CliCommands.h"

namespace relvo::test {
namespace {

// An output that takes no byte, as a full disk, whose write(2) says ENOSPC.
class FullStreamBuffer : public std::streambuf {
protected:
    // Returning eof marks the write as failed, and errno is left at ENOSPC as a failed write(2) on
    // a full disk would leave it.
    int_type overflow(int_type) override {
        errno = ENOSPC;
        return traits_type::eof();
    }
    // Returning 0 tells the stream that no byte was taken, so the stream sets its bad state.
    std::streamsize xsputn(const char*, std::streamsize) override {
        errno = ENOSPC;
        return 0;
    }
};

}  // namespace

CliRun runCommandLine(const std::vector<std::string>& arguments, const std::filesystem::path& programFolder,
                      StandardOutput output) {
    std::ostringstream workingOut;
    FullStreamBuffer fullBuffer;
    std::ostream fullOut(&fullBuffer);
    std::ostringstream err;
    cli::CliContext context{programFolder, output == StandardOutput::full ? fullOut : workingOut, err};
    CliRun run;
    run.status = cli::runCli(arguments, context);
    // With a full output nothing reaches workingOut, so out stays empty.
    run.out = workingOut.str();
    run.err = err.str();
    return run;
}

CurrentFolderGuard::CurrentFolderGuard() : saved_(std::filesystem::current_path()) {}

CurrentFolderGuard::~CurrentFolderGuard() {
    std::error_code ignored;
    // Uses the error_code overload so the destructor cannot throw if the saved folder no longer
    // exists.
    std::filesystem::current_path(saved_, ignored);
}

}  // namespace relvo::test
