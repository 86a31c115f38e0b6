/*
 * Checks how the configuration folder is chosen. It stays beside the program when that folder is
 * writable and outside the system install locations. Otherwise it moves to a Relvo folder under an
 * absolute XDG_CONFIG_HOME, or under HOME/.config. configurationFolder also creates the folder it
 * picks, while configurationFolderPath only computes it. ScopedEnvironment changes one variable
 * for a single test and restores it, so no test leaks its environment into the next.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "settings/ConfigurationFolder.h"
#include "support/TempFolder.h"

namespace relvo {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // The old value is saved only when the variable exists, so the destructor can tell an unset
    // variable from an empty one.
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = ::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the caller's pointer is kept, so the name must outlive this object, as the string
    // literals passed here do.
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

// XDG_CONFIG_HOME is skipped when it is relative, as the XDG base directory rules require, and
// HOME/.config/Relvo is used instead.
TEST(ConfigurationFolder, IgnoresARelativeConfigHomeAndUsesTheHomeFolder) {
    const test::TempFolder home;
    const ScopedEnvironment homeVariable("HOME", home.path().string());
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", "relative/folder");
    EXPECT_EQ(configurationFolder(home.path() / "missing"), home.path() / ".config" / "Relvo");
}

// A program installed in the system's folders keeps its configuration in the user's folder, even
// when root runs it and could write beside it; a build folder elsewhere keeps it beside the program.
TEST(ConfigurationFolder, InstalledProgramUsesTheUserFolderEvenForRoot) {
    const test::TempFolder home;
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", home.path().string());
    const test::TempFolder build;
    const struct {
        const char* name;
        std::filesystem::path program;
        std::filesystem::path expected;
    } cases[] = {
        {"/usr/bin", "/usr/bin", home.path() / "Relvo"},
        {"/usr/local/bin", "/usr/local/bin", home.path() / "Relvo"},
        {"/opt", "/opt/relvo/bin", home.path() / "Relvo"},
        {"/usr/bin written another way", "/usr/./bin/", home.path() / "Relvo"},
        {"a build folder", build.path(), build.path()},
    };
    // "/usr/./bin/" checks that the program path is normalized before it is compared with the
    // system folders.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(configurationFolderPath(testCase.program), testCase.expected);
    }
}

// Unlike configurationFolder, this must create nothing, so the home folder stays empty.
TEST(ConfigurationFolder, PathAloneCreatesNothing) {
    const test::TempFolder home;
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", home.path().string());
    EXPECT_EQ(configurationFolderPath(home.path() / "no-such-program-folder"), home.path() / "Relvo");
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

// With HOME unset and XDG_CONFIG_HOME empty, there is no base folder to build on, yet the result
// must still be absolute and nothing may appear in the current folder. HOME is unset and restored
// by hand because ScopedEnvironment only sets variables.
TEST(ConfigurationFolder, NeverRelativeToTheCurrentFolderWithoutHome) {
    const test::TempFolder current;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(current.path());
    std::optional<std::string> savedHome;
    if (const char* home = ::getenv("HOME")) savedHome = home;
    ::unsetenv("HOME");
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", "");
    const auto folder = configurationFolderPath(current.path() / "no-such-program-folder");
    if (savedHome) ::setenv("HOME", savedHome->c_str(), 1);
    // The working folder is restored before current, the folder it points into, is removed at the
    // end of the scope.
    std::filesystem::current_path(previous);

    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_TRUE(std::filesystem::is_empty(current.path())) << "nothing made in the current folder";
}

}  // namespace
}  // namespace relvo
