#include "robustness/BadPlaces.h"

#include <gtest/gtest.h>

#include "text/SourceText.h"

namespace relvo::robustness {

std::filesystem::path makePlace(const test::TempFolder& folder, Place place, const std::string& fileName) {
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
            EXPECT_TRUE(readSourceText(path));
            fs::remove(path);
            return path;
        }
        case Place::devFull:
            if (fileName == "config_Relvo.ini") {
                fs::create_symlink("/dev/full", folder.path() / fileName);
                return folder.path() / fileName;
            }
            return "/dev/full";
    }
    return {};
}

}  // namespace relvo::robustness
