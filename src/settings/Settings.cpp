#include "settings/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>
#include <vector>

#include "text/FileIo.h"
#include "text/Lines.h"

namespace relvo {
namespace {

// Line numbers of the values; the other lines are comments nobody reads back.
constexpr std::size_t kProgramPathLine = 2;
constexpr std::size_t kProgramLine = 3;  // empty in the files of the versions before it
constexpr std::size_t kBankCodeLine = 5;
constexpr std::size_t kBranchCodeLine = 6;
constexpr std::size_t kAccountNumberLine = 7;
constexpr std::size_t kRibKeyLine = 8;
constexpr std::size_t kTemplateLines = 11;

// The heading of a remembered account, followed by its name in the statement, then its bank code,
// branch code, account number and key, one a line.
constexpr std::string_view kAccountHeading =
    "# RIB D'UN COMPTE DE RELEVE : NUMERO OU NOM DANS LE RELEVE, BANQUE, GUICHET, COMPTE, CLE #";

}  // namespace

std::filesystem::path settingsFilePath(const std::filesystem::path& programFolder) {
    return programFolder / kSettingsFileName;
}

AccountingProgram accountingProgramOf(const Settings& settings) {
    if (const AccountingProgramProfile* chosen = profileForKey(settings.accountingProgram)) return chosen->program;
    return programOfExecutable(settings.accountingProgramPath);
}

Settings parseSettings(std::string_view bytes) {
    // People edit this file: a line ends at CR LF, a lone CR or a lone LF alike.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        lines.push_back(bytes.substr(start, end - start));
        start = end;
        if (start < bytes.size() && bytes[start] == '\r') ++start;
        if (start < bytes.size() && bytes[start] == '\n' && (start == end || bytes[start - 1] == '\r')) ++start;
    }
    const auto line = [&lines](std::size_t number) {
        return number <= lines.size() ? std::string(lines[number - 1]) : std::string();
    };
    Settings settings;
    settings.accountingProgramPath = line(kProgramPathLine);
    // A hand-edited file may hold any text on this line: only a program's key is one.
    if (const AccountingProgramProfile* program = profileForKey(line(kProgramLine))) {
        settings.accountingProgram = program->key;
    }
    settings.bankIdentity.bankCode = line(kBankCodeLine);
    settings.bankIdentity.branchCode = line(kBranchCodeLine);
    settings.bankIdentity.accountNumber = line(kAccountNumberLine);
    settings.bankIdentity.ribKey = line(kRibKeyLine);
    for (std::size_t number = kTemplateLines + 1; number + 5 <= lines.size(); ++number) {
        if (lines[number - 1] != kAccountHeading) continue;
        settings.accountIdentities[line(number + 1)] =
            BankIdentity{line(number + 2), line(number + 3), line(number + 4), line(number + 5)};
        number += 5;
    }
    return settings;
}

std::string settingsFileText(const Settings& settings) {
    const BankIdentity& bank = settings.bankIdentity;
    std::string text = joinWithCrLf({
        "# CHEMIN DU LOGICIEL DE COMPTABILITE (EX : MONEY OU QUICKEN) #",
        settings.accountingProgramPath,
        settings.accountingProgram,
        "# INFORMATION BANCAIRES (RIB) #",
        bank.bankCode,
        bank.branchCode,
        bank.accountNumber,
        bank.ribKey,
        "",
        "# FIN DU FICHIER DE CONFIGURATION #",
        "# NE DETRUISEZ PAS CE FICHIER #",
    });
    for (const auto& [name, identity] : settings.accountIdentities) {
        text += joinWithCrLf({std::string(kAccountHeading), name, identity.bankCode, identity.branchCode,
                              identity.accountNumber, identity.ribKey});
    }
    return text;
}

SettingsReading readSettingsFile(const std::filesystem::path& settingsFile) {
    SettingsReading reading;
    // Without blocking, so that opening a pipe never waits for a writer.
    const int descriptor = ::open(settingsFile.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        reading.state = errno == ENOENT ? SettingsReading::State::missing : SettingsReading::State::unreadable;
        reading.error = std::error_code(errno, std::generic_category());
        return reading;
    }
    struct stat details {};
    if (::fstat(descriptor, &details) != 0) {
        reading.state = SettingsReading::State::unreadable;
        reading.error = std::error_code(errno, std::generic_category());
        ::close(descriptor);
        return reading;
    }
    if (!S_ISREG(details.st_mode)) {
        reading.state = SettingsReading::State::notARegularFile;
        ::close(descriptor);
        return reading;
    }
    // The size it had when opened: a file that keeps growing is not read forever.
    std::string bytes(static_cast<std::size_t>(details.st_size), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            reading.state = SettingsReading::State::unreadable;
            reading.error = std::error_code(errno, std::generic_category());
            ::close(descriptor);
            return reading;
        }
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    ::close(descriptor);
    bytes.resize(filled);
    reading.state = SettingsReading::State::read;
    reading.settings = parseSettings(bytes);
    return reading;
}

Settings loadSettings(const std::filesystem::path& settingsFile) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::symlink_status(settingsFile, error).type();
    if (type == std::filesystem::file_type::not_found) {
        // Appending creates the file without ever emptying one that appeared meanwhile.
        std::ofstream created(settingsFile, std::ios::binary | std::ios::app);
        return {};
    }
    if (type == std::filesystem::file_type::none) return {};  // its folder cannot be searched
    return readSettingsFile(settingsFile).settings;
}

bool saveSettings(const std::filesystem::path& settingsFile, const Settings& settings) {
    ReplaceFailure ignored;
    return saveSettings(settingsFile, settings, ignored);
}

bool saveSettings(const std::filesystem::path& settingsFile, const Settings& settings, ReplaceFailure& failure) {
    return replaceFileContent(settingsFile, settingsFileText(settings), failure);
}

}  // namespace relvo
