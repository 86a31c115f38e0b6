#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/TempFolder.h"
#include "text/FileIo.h"
#include "text/Interruption.h"

namespace relvo {
namespace {

namespace fs = std::filesystem;

bool holdsATemporaryFile(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(".relvo-")) return true;
    }
    return false;
}

// Waits until `file` exists, for a child that makes it in a while.
bool appears(const fs::path& file) {
    for (int attempt = 0; attempt < 20000; ++attempt) {
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

int exitStatusOf(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status) << " instead of ending";
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child process that rewrites a file over and over, as a long conversion would, is interrupted
// once its temporary file exists: it ends with 128 + the signal and leaves no temporary file. Every
// signal that would end the program is handled so, whoever sends it.
TEST(InterruptionTest, RemovesTheTemporaryFileAndExitsWith128PlusTheSignal) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM,
                                   SIGPROF, SIGXCPU, SIGRTMIN, SIGRTMAX}) {
        SCOPED_TRACE(signalNumber);
        const test::TempFolder folder;
        const fs::path file = folder.write("releve.qif", "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            installInterruptionHandlers();
            const std::string bytes(8 << 20, 'x');
            while (true) replaceFileContent(file, bytes);
        }
        bool seen = false;
        for (int attempt = 0; attempt < 20000 && !seen; ++attempt) {
            seen = holdsATemporaryFile(folder.path());
            if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        EXPECT_TRUE(seen) << "the rewrite never made its temporary file";
        ::kill(child, signalNumber);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of ending";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signalNumber);
        EXPECT_FALSE(holdsATemporaryFile(folder.path()));
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
    }
}

// A rewrite in place (a file of two links) holds the signals until it is complete: the file then
// has the whole new content, no copy of the old one stays, and the program ends as the signal asks.
TEST(InterruptionTest, RewriteInPlaceEndsWholeBeforeTheProgramEnds) {
    const test::TempFolder folder;
    const fs::path file = folder.write("releve.ofx", std::string(1 << 20, 'o'));
    fs::create_hard_link(file, folder.path() / "copie.ofx");
    const std::string newContent(64 << 20, 'n');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        installInterruptionHandlers();
        replaceFileContent(file, newContent);
        while (true) ::pause();
    }
    EXPECT_TRUE(appears(folder.path() / "releve.ofx.relvo-sauvegarde")) << "the rewrite never made its copy";
    ::kill(child, SIGUSR1);
    EXPECT_EQ(exitStatusOf(child), 128 + SIGUSR1);
    EXPECT_TRUE(test::readBytes(file) == newContent);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2);
}

// Beyond the file size limit (ulimit -f) a write fails instead of the program being killed by
// SIGXFSZ: the rewrite in place reports it and puts the old content back.
TEST(InterruptionTest, WriteBeyondTheFileSizeLimitIsAWriteError) {
    const test::TempFolder folder;
    const std::string oldContent(500, 'o');
    const fs::path file = folder.write("releve.ofx", oldContent);
    fs::create_hard_link(file, folder.path() / "copie.ofx");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        installInterruptionHandlers();
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ReplaceFailure failure;
        const bool replaced = replaceFileContent(file, std::string(5000, 'n'), failure);
        ::_exit(!replaced && failure.cause == std::errc::file_too_large && failure.restoredFromCopy ? 0 : 1);
    }
    EXPECT_EQ(exitStatusOf(child), 0);
    EXPECT_EQ(test::readBytes(file), oldContent);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2);
}

}  // namespace
}  // namespace relvo
