// relvo-convert given paths that lead to no file, to its own source or to a write-protected file,
// and a full standard output: each command ends with its status and message (the system's reason
// after it), and nothing is created, changed or left behind.

#include <gtest/gtest.h>

#include "robustness/BadContents.h"
#include "robustness/BadPlaces.h"
#include "robustness/ByteChecks.h"
#include "robustness/FolderSnapshot.h"
#include "settings/Settings.h"
#include "support/CliRun.h"
#include "text/TextReplace.h"

namespace relvo::robustness {

using test::CliRun;
using test::CurrentFolderGuard;
using test::runCommandLine;
using test::StandardOutput;

namespace {

using test::TempFolder;

// Followed by the system's reason in brackets.
constexpr const char* kOpenFailure = "Impossible d'ouvrir le fichier: {bad} (";
// The space before the colon differs from kOpenFailure; since the whole text must be held in
// stderr, the spacing matters.
constexpr const char* kWriteFailure = "Impossible d'écrire le fichier : {bad} (";
// "-" is what the message shows when standard output is the destination.
constexpr const char* kOutputFailure = "Impossible d'écrire le fichier : - (";
// No "(" ends this text, so no system reason is required after it.
constexpr const char* kOwnSource = "Le fichier source ne peut pas être choisi comme destination";

// In the arguments and the message, {statement} is a good TSV statement, {ofx} an OFX statement,
// {bad} the path made for `place` with the name `badName` (or /dev/full).
struct CliPathCase {
    // Used by SCOPED_TRACE to name the failing row.
    std::string name;
    // Command and arguments, with the placeholders still to be filled.
    std::vector<std::string> arguments;
    // What makePlace builds at the {bad} path.
    Place place = Place::folder;
    // The file name makePlace gives that place, for rows that need a particular one.
    const char* badName = "bad.tsv";
    // Whether the child's standard output works or is full.
    StandardOutput output = StandardOutput::working;
    // With these defaults, a row giving only a name and arguments expects an open failure with
    // status 3 on a folder named bad.tsv.
    const char* message = kOpenFailure;
    int status = 3;
};

// 36 rows: eight per conversion about the source or its destination, three per reading command,
// two to a full standard output, four per conversion about destinations that are the source or
// write-protected, and four single rows.
std::vector<CliPathCase> cliPathCases() {
    struct Conversion {
        std::string name;
        std::vector<std::string> options;
        // For the source releve.tsv, this is the file the command writes when no destination is
        // given.
        const char* besideTheSource;  // the default destination
    };
    const Conversion conversions[] = {{"qif", {}, "releve.qif"},
                                      {"ofx", {"--server-time", kServerTimeText}, "releve.ofx"}};
    std::vector<CliPathCase> cases;
    for (const Conversion& conversion : conversions) {
        // Builds the command name, then its options, then the files given.
        const auto line = [&conversion](std::vector<std::string> files) {
            std::vector<std::string> arguments = {conversion.name};
            arguments.insert(arguments.end(), conversion.options.begin(), conversion.options.end());
            arguments.insert(arguments.end(), files.begin(), files.end());
            return arguments;
        };
        const std::string& name = conversion.name;
        const auto working = StandardOutput::working;
        // Rows are aggregate-initialised in field order: name, arguments, place, badName, output,
        // message, status; fields left out keep their defaults.
        cases.push_back({name + " of a folder", line({"{bad}"})});
        cases.push_back({name + " of a file in a missing folder", line({"{bad}"}), Place::inMissingFolder});
        cases.push_back({name + " of a statement that is gone", line({"{bad}"}), Place::removedAfterOpening});
        cases.push_back({name + " into a folder", line({"{statement}", "{bad}"}), Place::folder, "bad.tsv", working,
                         kWriteFailure});
        // Only the source is given, and a folder takes the default destination's name, so the
        // write fails beside the source.
        cases.push_back({name + " beside its source where a folder has the name", line({"{statement}"}), Place::folder,
                         conversion.besideTheSource, working, kWriteFailure});
        cases.push_back({name + " into a missing folder", line({"{statement}", "{bad}"}), Place::inMissingFolder,
                         "bad.tsv", working, kWriteFailure});
        cases.push_back({name + " into /dev/full", line({"{statement}", "{bad}"}), Place::devFull, "bad.tsv", working,
                         kWriteFailure});
        // "-" sends the conversion to standard output, which is full, so the failure names "-".
        cases.push_back({name + " to a full standard output", line({"{statement}", "-"}), Place::folder, "bad.tsv",
                         StandardOutput::full, kOutputFailure});
    }
    // Each command becomes a std::string, so the + below concatenates instead of adding pointers.
    for (const std::string command : {"show", "modify-ofx"}) {
        // Reading rows keep the defaults: an open failure and status 3.
        cases.push_back({command + " of a folder", {command, "{bad}"}});
        cases.push_back({command + " of a file in a missing folder", {command, "{bad}"}, Place::inMissingFolder});
        cases.push_back({command + " of a statement that is gone", {command, "{bad}"}, Place::removedAfterOpening});
    }
    // A readable OFX file lets show reach its write, which then fails on the full output.
    cases.push_back({"show to a full standard output",
                     {"show", "{ofx}"},
                     Place::folder,
                     "bad.tsv",
                     StandardOutput::full,
                     kOutputFailure});
    cases.push_back({"modify-ofx --preview to a full standard output",
                     {"modify-ofx", "--preview", "{ofx}"},
                     Place::folder,
                     "bad.tsv",
                     StandardOutput::full,
                     kOutputFailure});
    for (const Conversion& conversion : conversions) {
        std::vector<std::string> line = {conversion.name};
        line.insert(line.end(), conversion.options.begin(), conversion.options.end());
        const auto with = [&line](std::vector<std::string> files) {
            std::vector<std::string> arguments = line;
            arguments.insert(arguments.end(), files.begin(), files.end());
            return arguments;
        };
        const std::string& name = conversion.name;
        const auto working = StandardOutput::working;
        // The same path as source and destination is refused with status 4 before anything is
        // written.
        cases.push_back({name + " into its own source", with({"{statement}", "{statement}"}), Place::folder, "bad.tsv",
                         working, kOwnSource, 4});
        // The link has another name but is the same file, so it is refused like the source itself.
        cases.push_back({name + " into a hard link to its source", with({"{statement}", "{bad}"}),
                         Place::hardLinkToStatement, "lien.out", working, kOwnSource, 4});
        cases.push_back({name + " into a symbolic link to its source", with({"{statement}", "{bad}"}),
                         Place::linkToStatement, "lien.out", working, kOwnSource, 4});
        // A write-protected destination gives the write failure and status 3.
        cases.push_back({name + " into a write-protected file", with({"{statement}", "{bad}"}), Place::writeProtected,
                         "protege.out", working, kWriteFailure});
    }
    // The source is a hard link named releve-lie.qif; like releve.tsv giving releve.qif, its
    // default destination is a .qif of the same name, which is the source itself, so it is refused
    // with status 4.
    cases.push_back({"qif of a source whose default destination is itself",
                     {"qif", "{bad}"},
                     Place::hardLinkToStatement,
                     "releve-lie.qif",
                     StandardOutput::working,
                     kOwnSource,
                     4});
    // The file is given as the one to rewrite, so the failure is on writing it, not on opening it.
    cases.push_back({"modify-ofx of a write-protected file",
                     {"modify-ofx", "{bad}"},
                     Place::writeProtected,
                     "protege.ofx",
                     StandardOutput::working,
                     kWriteFailure});
    // The TSV statement is no OFX statement: status 1, a message without system reason, and the
    // snapshot shows the statement unchanged.
    cases.push_back({"modify-ofx of a TSV statement",
                     {"modify-ofx", "{statement}"},
                     Place::folder,
                     "bad.tsv",
                     StandardOutput::working,
                     "Ce fichier n'est pas un relevé OFX : il n'a pas été modifié.",
                     1});
    // A file that even root cannot replace, which is no OFX statement either: refused before any write.
    cases.push_back({"modify-ofx of a kernel file",
                     {"modify-ofx", "/proc/version"},
                     Place::folder,
                     "bad.tsv",
                     StandardOutput::working,
                     "Ce fichier n'est pas un relevé OFX : il n'a pas été modifié.",
                     1});
    // Rows are returned in the order they were added, which is the order the test runs them.
    return cases;
}

// Every row gets a fresh folder holding the configuration, a good TSV statement, a small OFX file
// and the bad place.
TEST(BadPathCliTest, EachCommandEndsWithAFileErrorAndTouchesNothing) {
    for (const CliPathCase& row : cliPathCases()) {
        SCOPED_TRACE(row.name);
        const CurrentFolderGuard currentFolder;
        const TempFolder folder;
        const auto program = folder.path() / "program";
        std::filesystem::create_directory(program);
        folder.write("program/config_Relvo.ini", settingsFileText({"", kIdentity}));
        const std::string statement = folder.write("releve.tsv", kGoodStatement).string();
        // A small OFX file used by the rows that need show or the preview to succeed before their
        // output fails.
        const std::string ofx = folder.write("releve-modifie.ofx", "<OFX><NAME>A,1.5</OFX>\r\n").string();
        // makePlace runs before the snapshot, so what it creates belongs to the state that must
        // not change.
        const std::string bad = makePlace(folder, row.place, row.badName).string();
        // Fills {statement}, then {ofx}, then {bad}; it fills the expected message too, so {bad}
        // there becomes the same path the arguments carry.
        const auto fill = [&](std::string text) {
            return replaceAll(replaceAll(replaceAll(text, "{statement}", statement), "{ofx}", ofx), "{bad}", bad);
        };
        std::vector<std::string> arguments;
        for (const std::string& argument : row.arguments) arguments.push_back(fill(argument));
        const FolderSnapshot before(folder.path());

        // row.output decides whether the command writes to a working or a full standard output.
        const CliRun run = runCommandLine(arguments, program, row.output);
        EXPECT_EQ(run.status, row.status);
        // Messages that end in "(" leave the system's reason unchecked; the text is printed on
        // failure.
        EXPECT_TRUE(holds(run.err, fill(row.message))) << run.err;
        // No row may create, change or leave a file, including a partial destination.
        EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before));
    }
}

}  // namespace
}  // namespace relvo::robustness
