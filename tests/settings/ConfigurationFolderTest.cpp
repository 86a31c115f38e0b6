#include "settings/ConfigurationFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "support/TempFolder.h"

namespace relvo {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = ::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ConfigurationFolder, StaysBesideAWritableProgram) {
    const test::TempFolder program;
    EXPECT_EQ(configurationFolder(program.path()), program.path());
}

TEST(ConfigurationFolder, MovesToTheUserConfigurationFolderWhenTheProgramFolderCannotBeWritten) {
    // Root may write anywhere, so a folder that does not exist stands for one the user cannot write.
    const test::TempFolder home;
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", home.path().string());
    const auto folder = configurationFolder(home.path() / "no-such-program-folder");
    EXPECT_EQ(folder, home.path() / "Relvo");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(ConfigurationFolder, IgnoresARelativeConfigHomeAndUsesTheHomeFolder) {
    const test::TempFolder home;
    const ScopedEnvironment homeVariable("HOME", home.path().string());
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", "relative/folder");
    EXPECT_EQ(configurationFolder(home.path() / "missing"), home.path() / ".config" / "Relvo");
}

}  // namespace
}  // namespace relvo
