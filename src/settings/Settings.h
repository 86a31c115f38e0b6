#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <system_error>

#include "statement/AccountIdentity.h"
#include "statement/AccountingPrograms.h"
#include "text/FileIo.h"

namespace relvo {

// What "config_Relvo.ini" keeps between runs.
struct Settings {
    std::string accountingProgramPath;
    BankIdentity bankIdentity;
    // The key of the accounting program the files are written for ("homebank"); empty until the
    // user chooses one, the program of the path standing for it (accountingProgramOf).
    std::string accountingProgram;
    // The RIB the user gave once for an account of a statement file, by the account as the file
    // writes it (its number, or its name): kept after the eleven lines, which older versions read alone.
    std::map<std::string, BankIdentity> accountIdentities;

    bool operator==(const Settings&) const = default;
};

// The program the files are written for: the one chosen, else the one the stored path names
// (programOfExecutable), else `other`.
AccountingProgram accountingProgramOf(const Settings& settings);

inline constexpr std::string_view kSettingsFileName = "config_Relvo.ini";

// The configuration file of the program's folder.
std::filesystem::path settingsFilePath(const std::filesystem::path& programFolder);

// Values of a configuration file's bytes, found by line number alone (2, 3, 5, 6, 7, 8); a line the
// file does not have gives an empty value. A line ends at CR LF, a lone CR or a lone LF. After line
// 11, each accounts' heading line and the five lines after it give a remembered account's RIB.
Settings parseSettings(std::string_view bytes);

// The eleven CR LF lines that saveSettings writes, then six for each remembered account.
std::string settingsFileText(const Settings& settings);

// A configuration file as it was found, its values empty unless it was read.
struct SettingsReading {
    enum class State {
        read,
        missing,
        notARegularFile,  // a folder, a pipe or a device: never opened, so never waited on
        unreadable,       // `error` says why
    };
    State state = State::missing;
    Settings settings;
    std::error_code error;
};

// Reads the configuration file at `settingsFile` without creating or waiting for anything: only a
// regular file is read, and at most the size it had when it was opened.
SettingsReading readSettingsFile(const std::filesystem::path& settingsFile);

// Reads the configuration file as the window does: a missing file is created empty and gives empty
// values; a file that cannot be read, or is no regular file, gives empty values and is left as it is.
Settings loadSettings(const std::filesystem::path& settingsFile);

// Replaces the configuration file at `settingsFile` with the eleven lines, never leaving it half
// written. False when it could not be written, with why in `failure`; the old file then stays as it was.
bool saveSettings(const std::filesystem::path& settingsFile, const Settings& settings);
bool saveSettings(const std::filesystem::path& settingsFile, const Settings& settings, ReplaceFailure& failure);

}  // namespace relvo
