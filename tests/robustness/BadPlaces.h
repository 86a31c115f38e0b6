#pragma once

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace relvo::robustness {

// Where a path given as a file can lead instead of to a file.
enum class Place {
    folder,               // a folder, with a file in it
    inMissingFolder,      // a file in a folder that does not exist
    underAFile,           // a "folder" that is a plain file
    removedAfterOpening,  // a statement read as the Open command reads it, then removed
    devFull,              // /dev/full, or a link to it named as asked
    hardLinkToStatement,  // a second hard link to the statement `linkedTo`
    linkToStatement,      // a symbolic link to the statement `linkedTo`
    writeProtected,       // a file without any write permission (0444), which even root must not rewrite
};

// A TSV statement of two card payments.
inline constexpr const char* kGoodStatement =
    "Date\tLibell\xE9\tMontant\r\n28/05/2007\tCARTE X1234\t-45,30\r\n25/05/2007\tCARTE Y\t-12\r\n";

// Makes `place` in the folder for a file named `fileName` and gives the path that leads there.
// `linkedTo` is the statement's name in the folder, for the places that lead to it.
std::filesystem::path makePlace(const test::TempFolder& folder, Place place, const std::string& fileName,
                                const std::string& linkedTo = "releve.tsv");

}  // namespace relvo::robustness
