#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace relvo::test {

// A fresh folder of the test's own, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file in the folder and returns its path.
    std::filesystem::path write(const std::string& name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// The bytes of a file (empty when it cannot be read).
std::string readBytes(const std::filesystem::path& path);

}  // namespace relvo::test
