/*
 * Gives each test its own folder, made by mkdtemp under the system's temporary folder and removed
 * whole when the object goes.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "text/FileIo.h"

namespace relvo::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "relvo-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside pattern's own buffer, so pattern then names the folder it
    // made.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // Owner rights are added first so that a test which took them off the folder does not leave it
    // behind. The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

std::filesystem::path TempFolder::write(const std::string& name, std::string_view bytes) const {
    const auto file = path_ / name;
    EXPECT_TRUE(writeFileBytes(file, bytes)) << file;
    return file;
}

std::string readBytes(const std::filesystem::path& path) {
    const auto bytes = readFileBytes(path);
    return bytes ? *bytes : std::string();
}

}  // namespace relvo::test
