/*
 * Checks the interruption handling from outside. A forked child installs the handlers and rewrites
 * a file endlessly through replaceFileContent. The parent polls until a temporary file whose name
 * starts with ".relvo-" appears, then sends SIGINT, SIGTERM or SIGHUP. The child must exit
 * normally with 128 plus the signal number and leave only the original file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "cli/Interruption.h"
#include "support/TempFolder.h"
#include "text/FileIo.h"

namespace relvo::cli {
namespace {

namespace fs = std::filesystem;

// Looks only at the top level of the folder for a name starting with ".relvo-", which the
// rewrite's temporary file carries.
bool holdsATemporaryFile(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(".relvo-")) return true;
    }
    return false;
}

// A child process that rewrites a file over and over, as a long conversion would, is interrupted
// once its temporary file exists: it ends with 128 + the signal and leaves no temporary file.
TEST(InterruptionTest, RemovesTheTemporaryFileAndExitsWith128PlusTheSignal) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        const test::TempFolder folder;
        const fs::path file = folder.write("releve.qif", "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            installInterruptionHandlers();
            // 8 << 20 is 8,388,608 bytes, so each rewrite holds its temporary file for a while and
            // the parent can catch it in place.
            const std::string bytes(8 << 20, 'x');
            while (true) replaceFileContent(file, bytes);
        }
        bool seen = false;
        // At most 20000 polls 500 microseconds apart, about ten seconds, before the test gives up
        // waiting.
        for (int attempt = 0; attempt < 20000 && !seen; ++attempt) {
            seen = holdsATemporaryFile(folder.path());
            if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        EXPECT_TRUE(seen) << "the rewrite never made its temporary file";
        ::kill(child, signalNumber);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A normal exit shows that the handler ended the process; death by the signal itself would
        // fail here.
        ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of ending";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signalNumber);
        EXPECT_FALSE(holdsATemporaryFile(folder.path()));
        // Exactly one entry remains: releve.qif.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
    }
}

}  // namespace
}  // namespace relvo::cli
