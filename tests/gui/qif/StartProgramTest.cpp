// The program's launcher starts the file named by the whole path, with no shell and no argument.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "gui/common/QtServices.h"
#include "support/TempFolder.h"

namespace relvo::test {
namespace {

// Converts a filesystem path to the QString that startProgram takes, going through the path's
// narrow string form.
QString text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Each non-empty entry would create the marker file if a shell read it as a command line, since
// each holds a touch command; the empty entry must also fail to start.
TEST(StartProgram, APathWithShellCharactersIsNeverACommandLine) {
    TempFolder folder;
    const std::filesystem::path marker = folder.path() / "pirate";
    const QString kPaths[] = {
        text(folder.path() / "x; touch ") + text(marker),
        QStringLiteral("touch ") + text(marker),
        QStringLiteral("/bin/sh -c 'touch ") + text(marker) + QStringLiteral("'"),
        QString(),
    };
    QtServices services;
    for (const QString& path : kPaths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(services.startProgram(path).started);
    }
    // The marker's absence after every attempt shows that no entry ran a command, which a false
    // started flag alone could not show.
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(StartProgram, GivesTheSystemsReasonWhenTheProgramCannotStart) {
    TempFolder folder;
    // The file has a script header but no execute permission, so starting it must fail with EACCES
    // rather than ENOENT.
    const auto notExecutable = folder.write("compta", "#!/bin/sh\n");
    const struct {
        const char* name;
        std::filesystem::path program;
        int error;
    } cases[] = {
        {"missing", folder.path() / "absent", ENOENT},
        {"not executable", notExecutable, EACCES},
        {"a folder", folder.path(), EISDIR},
    };
    QtServices services;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ProgramStart start = services.startProgram(text(testCase.program));
        EXPECT_FALSE(start.started);
        // The reason must equal std::strerror's text for the expected errno, so the launcher has
        // to pass on the system's own message.
        EXPECT_EQ(start.reason.toStdString(), std::strerror(testCase.error));
    }
}

TEST(StartProgram, StartsTheFileNamedByTheWholePathWithNoArgument) {
    TempFolder folder;
    // The program tells through a named pipe how many arguments it got.
    const std::filesystem::path pipe = folder.path() / "signal";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The name holds a semicolon, quotes, an ampersand and a command substitution, so a command
    // built for a shell would split or expand it; only a launch of the whole path as one file
    // reaches the script.
    const std::filesystem::path program = folder.path() / "mon logiciel; echo \"compta\" & $(id)";
    // $# is the script's argument count; writing it into the pipe lets the test see "0\n" when no
    // argument was passed.
    folder.write(program.filename().string(), "#!/bin/sh\necho \"$#\" > '" + pipe.string() + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    // Opening the read end with O_NONBLOCK returns at once with no writer yet, and it keeps a
    // reader present so the script's own open for writing can complete.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    QtServices services;
    EXPECT_TRUE(services.startProgram(text(program)).started);

    pollfd waiting{reader, POLLIN, 0};
    // Waits up to 20 seconds for the script to write; a timeout means it never ran.
    ASSERT_EQ(::poll(&waiting, 1, 20000), 1) << "the program did not start";
    char received[16] = {};
    // Reads at most 15 bytes so the zeroed buffer stays terminated; a negative length is clamped
    // to zero before the compare.
    const ssize_t length = ::read(reader, received, sizeof received - 1);
    ::close(reader);
    EXPECT_EQ(std::string(received, length > 0 ? length : 0), "0\n");
}

}  // namespace
}  // namespace relvo::test
