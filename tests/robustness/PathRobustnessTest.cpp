// The readers and writers of the logic given paths that lead to no file: each fails with its
// outcome, and nothing is created, changed or left behind.

#include <gtest/gtest.h>

#include "convert/OfxFileConversion.h"
#include "convert/OfxFileModification.h"
#include "ofx/ConvertToOfx.h"
#include "ofx/ModifyOfxStatement.h"
#include "qif/BuildQifText.h"
#include "read/SourceText.h"
#include "read/StatementFormats.h"
#include "robustness/BadContents.h"
#include "robustness/BadPlaces.h"
#include "robustness/FolderSnapshot.h"
#include "settings/Settings.h"
#include "support/CliRun.h"

namespace relvo::robustness {

using test::CurrentFolderGuard;

namespace {

using test::TempFolder;

// Each value selects one call in runOperation. The comment on each value says which argument of
// that call receives the bad path.
enum class Operation {
    readTsv,         // readStatementFile of the path
    open,            // readSourceText of the path
    qifSource,       // buildQifText from the path
    ofxSource,       // convertTsvToOfx from the path
    ofxDestination,  // convertTsvToOfx of a good statement into the path
    modifySource,    // modifyOfxFile of the path
    rewriteOfx,      // writeModifiedOfx into the path
    loadConfig,      // loadSettings, the path being the configuration file
    saveConfig,      // saveSettings, the path being the configuration file
};

// One shared outcome vocabulary, so the result of every operation, whatever its own type, can be
// compared with a single expected column. other covers any outcome not named here.
enum class Result { done, cannotOpen, cannotWrite, destinationIsSource, emptySettings, other };

// Results are compared as text, so a failing EXPECT_EQ prints words instead of enum numbers. other
// breaks out of the switch and reaches the final return.
std::string describe(Result result) {
    switch (result) {
        case Result::done:
            return "done";
        case Result::cannotOpen:
            return "cannot open";
        case Result::cannotWrite:
            return "cannot write";
        case Result::destinationIsSource:
            return "destination is the source";
        case Result::emptySettings:
            return "empty settings";
        case Result::other:
            break;
    }
    return "another outcome";
}

// Maps each operation's own result onto Result. Calls that return a bool or an optional-like value
// give done or a single failure value, so any false from readStatementFile counts as cannotOpen
// whatever the cause. folder supplies good.tsv for the destination case and the out.ofx name for
// the source case.
Result runOperation(Operation operation, const std::filesystem::path& path, const TempFolder& folder) {
    using QifKind = QifConversionOutcome::Kind;
    using OfxKind = OfxConversionOutcome::Kind;
    // Shared by both OFX cases. Any Kind other than these four maps to other, which then fails the
    // expectation of every row.
    const auto ofxResult = [](OfxKind kind) {
        if (kind == OfxKind::Converted) return Result::done;
        if (kind == OfxKind::CannotOpenSource) return Result::cannotOpen;
        if (kind == OfxKind::CannotWriteDestination) return Result::cannotWrite;
        if (kind == OfxKind::DestinationIsSource) return Result::destinationIsSource;
        return Result::other;
    };
    switch (operation) {
        case Operation::readTsv:
            return readStatementFile(path) ? Result::done : Result::cannotOpen;
        case Operation::open:
            return readSourceText(path) ? Result::done : Result::cannotOpen;
        case Operation::qifSource: {
            const QifKind kind = buildQifText(path, {}).kind;
            return kind == QifKind::Converted          ? Result::done
                   : kind == QifKind::CannotOpenSource ? Result::cannotOpen
                                                       : Result::other;
        }
        case Operation::ofxSource:
            return ofxResult(
                convertFileToOfxFile(true, path, folder.path() / "out.ofx", {}, kIdentity, kServerTime).kind);
        case Operation::ofxDestination: {
            // The test writes good.tsv before building the place, so the source is valid and only
            // the destination path is bad.
            const auto source = folder.path() / "good.tsv";
            return ofxResult(convertFileToOfxFile(true, source, path, {}, kIdentity, kServerTime).kind);
        }
        case Operation::modifySource:
            return modifyOfxFile(path, CommentField::notes, DecimalSeparator::point) ? Result::done
                                                                                     : Result::cannotOpen;
        case Operation::rewriteOfx:
            return writeModifiedOfx(path, "<OFX></OFX>") ? Result::done : Result::cannotWrite;
        case Operation::loadConfig:
            // loadSettings returns settings rather than a failure, so falling back to default
            // Settings is the one outcome these rows accept. Anything else read from a bad path
            // counts as other.
            return loadSettings(path) == Settings{} ? Result::emptySettings : Result::other;
        case Operation::saveConfig:
            return saveSettings(path, {"/opt/compta", kIdentity}) ? Result::done : Result::cannotWrite;
    }
    // Reached only when operation holds a value outside the enumerators.
    return Result::other;
}

// One table row. name labels the SCOPED_TRACE, and place is handed to makePlace to build the bad
// path.
struct PathCase {
    const char* name;
    Operation operation;
    Place place;
    Result expected;
};

// Each row pairs an operation with one kind of bad place and the outcome expected there. Readers
// expect cannotOpen and writers cannotWrite. Loading settings falls back to empty settings. A
// destination that reaches the source through a hard or symbolic link must be refused as
// destinationIsSource.
constexpr PathCase kPathCases[] = {
    {"TSV reading of a folder", Operation::readTsv, Place::folder, Result::cannotOpen},
    {"TSV reading in a missing folder", Operation::readTsv, Place::inMissingFolder, Result::cannotOpen},
    {"TSV reading under a plain file", Operation::readTsv, Place::underAFile, Result::cannotOpen},
    {"Open of a folder", Operation::open, Place::folder, Result::cannotOpen},
    {"Open in a missing folder", Operation::open, Place::inMissingFolder, Result::cannotOpen},
    {"QIF conversion of a folder", Operation::qifSource, Place::folder, Result::cannotOpen},
    {"QIF conversion in a missing folder", Operation::qifSource, Place::inMissingFolder, Result::cannotOpen},
    {"QIF conversion of a file removed after Open", Operation::qifSource, Place::removedAfterOpening,
     Result::cannotOpen},
    {"OFX conversion of a folder", Operation::ofxSource, Place::folder, Result::cannotOpen},
    {"OFX conversion in a missing folder", Operation::ofxSource, Place::inMissingFolder, Result::cannotOpen},
    {"OFX conversion of a file removed after Open", Operation::ofxSource, Place::removedAfterOpening,
     Result::cannotOpen},
    {"OFX conversion into a folder", Operation::ofxDestination, Place::folder, Result::cannotWrite},
    {"OFX conversion into a missing folder", Operation::ofxDestination, Place::inMissingFolder, Result::cannotWrite},
    {"OFX conversion under a plain file", Operation::ofxDestination, Place::underAFile, Result::cannotWrite},
    {"OFX conversion into /dev/full", Operation::ofxDestination, Place::devFull, Result::cannotWrite},
    {"OFX modification of a folder", Operation::modifySource, Place::folder, Result::cannotOpen},
    {"OFX modification in a missing folder", Operation::modifySource, Place::inMissingFolder, Result::cannotOpen},
    {"OFX modification of a file removed after Open", Operation::modifySource, Place::removedAfterOpening,
     Result::cannotOpen},
    {"OFX rewrite of a folder", Operation::rewriteOfx, Place::folder, Result::cannotWrite},
    {"OFX rewrite in a missing folder", Operation::rewriteOfx, Place::inMissingFolder, Result::cannotWrite},
    {"OFX rewrite under a plain file", Operation::rewriteOfx, Place::underAFile, Result::cannotWrite},
    {"OFX rewrite into /dev/full", Operation::rewriteOfx, Place::devFull, Result::cannotWrite},
    {"configuration file that is a folder, read", Operation::loadConfig, Place::folder, Result::emptySettings},
    {"configuration in a missing folder, read", Operation::loadConfig, Place::inMissingFolder, Result::emptySettings},
    {"configuration under a plain file, read", Operation::loadConfig, Place::underAFile, Result::emptySettings},
    {"configuration file that is a folder, saved", Operation::saveConfig, Place::folder, Result::cannotWrite},
    {"configuration in a missing folder, saved", Operation::saveConfig, Place::inMissingFolder, Result::cannotWrite},
    {"configuration under a plain file, saved", Operation::saveConfig, Place::underAFile, Result::cannotWrite},
    {"configuration linked to /dev/full, saved", Operation::saveConfig, Place::devFull, Result::cannotWrite},
    {"OFX conversion into a hard link to its source", Operation::ofxDestination, Place::hardLinkToStatement,
     Result::destinationIsSource},
    {"OFX conversion into a symbolic link to its source", Operation::ofxDestination, Place::linkToStatement,
     Result::destinationIsSource},
    {"OFX conversion into a write-protected file", Operation::ofxDestination, Place::writeProtected,
     Result::cannotWrite},
    {"OFX rewrite of a write-protected file", Operation::rewriteOfx, Place::writeProtected, Result::cannotWrite},
    {"write-protected configuration, saved", Operation::saveConfig, Place::writeProtected, Result::cannotWrite},
};

TEST(BadPathTest, EachOperationFailsWithItsOutcomeAndTouchesNothing) {
    for (const PathCase& row : kPathCases) {
        SCOPED_TRACE(row.name);
        // A new guard and a new temporary folder on every iteration, so each row starts fresh and
        // nothing one row leaves behind reaches the next.
        const CurrentFolderGuard currentFolder;
        const TempFolder folder;
        folder.write("good.tsv", kGoodStatement);
        // Configuration operations get a place named like the configuration file, the others a
        // statement name. The last argument names good.tsv, the statement already in the folder.
        const bool configuration = row.operation == Operation::loadConfig || row.operation == Operation::saveConfig;
        const auto path = makePlace(folder, row.place, configuration ? "config_Relvo.ini" : "releve.tsv", "good.tsv");
        // Taken after makePlace, so whatever the place itself created belongs to the baseline, and
        // only changes made by the operation count.
        const FolderSnapshot before(folder.path());

        EXPECT_EQ(describe(runOperation(row.operation, path, folder)), describe(row.expected));
        // No names may change: even a failing operation must leave no partial or temporary file,
        // and must alter neither good.tsv nor the place.
        EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before));
    }
}

}  // namespace
}  // namespace relvo::robustness
