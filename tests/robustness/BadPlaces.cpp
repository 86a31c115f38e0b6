/*
 * Builds, inside a test's temporary folder, a path that leads somewhere other than an ordinary
 * writable file, as the Place value asks, and returns that path. Each case creates what it needs
 * on disk first. The two link cases need the statement `linkedTo` already written in the folder.
 * removedAfterOpening also reads the file once through readSourceText before deleting it.
 */
#include "robustness/BadPlaces.h"

#include <gtest/gtest.h>

#include "read/SourceText.h"

namespace relvo::robustness {

std::filesystem::path makePlace(const test::TempFolder& folder, Place place, const std::string& fileName,
                                const std::string& linkedTo) {
    namespace fs = std::filesystem;
    switch (place) {
        case Place::folder:
            fs::create_directory(folder.path() / fileName);
            folder.write(fileName + "/inside.txt", "kept");
            return folder.path() / fileName;
        case Place::inMissingFolder:
            return folder.path() / "missing" / fileName;
        case Place::underAFile:
            return folder.write("plain.txt", "plain") / fileName;
        case Place::removedAfterOpening: {
            const fs::path path = folder.write(fileName, kGoodStatement);
            // The read must succeed first, so the returned path names a file that was readable and
            // is now gone.
            EXPECT_TRUE(readSourceText(path));
            fs::remove(path);
            return path;
        }
        case Place::devFull:
            // Only the settings file name becomes a symbolic link to /dev/full; any other name
            // gets the device path itself.
            if (fileName == "config_Relvo.ini") {
                fs::create_symlink("/dev/full", folder.path() / fileName);
                return folder.path() / fileName;
            }
            return "/dev/full";
        case Place::hardLinkToStatement:
            // `linkedTo` must already exist in the folder, or create_hard_link throws.
            fs::create_hard_link(folder.path() / linkedTo, folder.path() / fileName);
            return folder.path() / fileName;
        case Place::linkToStatement:
            fs::create_symlink(linkedTo, folder.path() / fileName);
            return folder.path() / fileName;
        case Place::writeProtected: {
            const fs::path path = folder.write(fileName, "<OFX><STMTTRN><NAME>KEPT</STMTTRN>\r\n");
            // Only the three read bits are set, giving mode 0444.
            fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            return path;
        }
    }
    // Reached only for a value outside the enumeration; the path is then empty.
    return {};
}

}  // namespace relvo::robustness
