/*
 * Checks that relvo-convert, run as a child process with the French locale chosen by LANG alone,
 * gives the reasons of system failures in French and in UTF-8. A Unix socket file is made in a
 * temporary folder and handed to show and to qif, whose opening fails. The French reason is then
 * looked for in the merged output. Where fr_FR.UTF-8 cannot be loaded, the test is skipped rather
 * than failed.
 */
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cli/CliCommands.h"
#include "support/TempFolder.h"

namespace relvo::cli {
namespace {

namespace fs = std::filesystem;

// Loading the locale with newlocale is enough to tell it is installed; the handle is freed at
// once, since only its existence matters.
bool frenchLocaleInstalled() {
    const locale_t french = ::newlocale(LC_ALL_MASK, "fr_FR.UTF-8", nullptr);
    if (french == nullptr) return false;
    ::freelocale(french);
    return true;
}

struct ProcessRun {
    int status = -1;
    std::string output;  // standard output and error
};

// Runs relvo-convert as a process with the French locale taken from LANG alone.
ProcessRun runInFrench(const std::string& arguments) {
    // Each variable that would take precedence over LANG is removed by env -u, so LANG alone
    // selects the language; 2>&1 merges standard error into the pipe.
    const std::string command = "env -u LC_ALL -u LANGUAGE -u LC_MESSAGES -u LC_CTYPE LANG=fr_FR.UTF-8 '" +
                                std::string(RELVO_CONVERT_PROGRAM) + "' " + arguments + " 2>&1";
    ProcessRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, read);
    const int status = ::pclose(pipe);
    // A child killed by a signal, or a popen that failed, leaves status at -1, which never equals
    // kFileError.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A socket in the folder: opening it fails with ENXIO, whose French reason has an accent.
fs::path makeSocket(const fs::path& folder) {
    const fs::path path = folder / "prise";
    // Binding creates the socket file at the path; the descriptor is closed right after, and the
    // file stays for the program to open.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (socket >= 0) ::close(socket);
    // An empty path marks a failed socket or bind, which the test asserts against before using it.
    return bound ? path : fs::path();
}

TEST(SystemLocaleTest, ReasonsOfFailuresAreFrenchUtf8UnderAFrenchLocale) {
    if (!frenchLocaleInstalled()) {
        GTEST_SKIP() << "the locale fr_FR.UTF-8 is not installed (scripts/install-deps.sh creates it)";
    }
    const test::TempFolder folder;
    const fs::path socket = makeSocket(folder.path());
    ASSERT_FALSE(socket.empty());
    const struct {
        const char* name;
        std::string arguments;
    } cases[] = {
        {"show", "show '" + socket.string() + "'"},
        {"qif", "qif '" + socket.string() + "' -"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ProcessRun run = runInFrench(testCase.arguments);
        EXPECT_EQ(run.status, kFileError);
        EXPECT_NE(run.output.find("(Aucun périphérique ou adresse)"), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace relvo::cli
