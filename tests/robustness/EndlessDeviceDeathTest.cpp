// /dev/full as the file a command reads before writing it: reading it never reaches an end (it
// gives zeros for ever), so these rows run in a child process of bounded memory (256 MiB of data,
// or blocks of at most 512 MiB under the sanitizer) and a minute of time. A reader that keeps
// reading fails its row instead of filling the machine's memory.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <iostream>

#include "convert/OfxFileModification.h"
#include "ofx/ModifyOfxStatement.h"
#include "robustness/BadContents.h"
#include "robustness/BadPlaces.h"
#include "settings/Settings.h"
#include "support/CliRun.h"

#ifdef RELVO_UNDER_ADDRESS_SANITIZER
// The sanitizer reserves terabytes of address space, so no resource limit fits it: its allocator
// refuses any block above 512 MiB instead, in this whole test program (no row needs one).
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=512"; }
#endif

namespace relvo::robustness {

using test::CliRun;
using test::CurrentFolderGuard;
using test::runCommandLine;

namespace {

using test::TempFolder;

// Bounds the memory and time of the child process a death test runs in.
void boundThisProcess() {
    ::alarm(60);
#ifndef RELVO_UNDER_ADDRESS_SANITIZER
    constexpr rlim_t kMemoryCeiling = rlim_t{256} << 20;
    const rlimit limit{kMemoryCeiling, kMemoryCeiling};
    ::setrlimit(RLIMIT_DATA, &limit);
#endif
}

struct EndlessCase {
    const char* name;
    // Runs in the child; its result is the child's exit status.
    std::function<int(const TempFolder&)> run;
    int exitStatus;
    const char* message;  // what the child's standard error holds (a regular expression)
};

const EndlessCase kEndlessCases[] = {
    {"modify-ofx rewriting /dev/full in place",
     [](const TempFolder& folder) {
         const CliRun run = runCommandLine({"modify-ofx", "/dev/full"}, folder.path());
         std::cerr << run.err;
         return run.status;
     },
     3, "Impossible d'.* le fichier.*/dev/full"},
    // The window's command: read, then rewrite; either step may refuse, neither may run for ever.
    {"OFX modification of /dev/full",
     [](const TempFolder&) {
         const auto modified = modifyOfxFile("/dev/full", CommentField::notes, DecimalSeparator::point);
         return modified && writeModifiedOfx("/dev/full", modified->modifiedText) ? 1 : 0;
     },
     0, ""},
    {"configuration file linked to /dev/full, read",
     [](const TempFolder& folder) {
         makePlace(folder, Place::devFull, "config_Relvo.ini");
         return loadSettings(settingsFilePath(folder.path())) == Settings{} ? 0 : 1;
     },
     0, ""},
};

TEST(EndlessDeviceDeathTest, ReadingADeviceWithoutEndStopsWithAFileError) {
    for (const EndlessCase& row : kEndlessCases) {
        SCOPED_TRACE(row.name);
        const CurrentFolderGuard currentFolder;
        const TempFolder folder;
        EXPECT_EXIT(
            {
                boundThisProcess();
                std::_Exit(row.run(folder));
            },
            ::testing::ExitedWithCode(row.exitStatus), row.message);
    }
}

}  // namespace
}  // namespace relvo::robustness
