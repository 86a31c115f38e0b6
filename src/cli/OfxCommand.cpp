#include <map>
#include <optional>

#include "cli/CliCommands.h"
#include "cli/CommandOptions.h"
#include "cli/ReportOutput.h"
#include "convert/OfxFileConversion.h"
#include "ofx/OfxConversionMessages.h"
#include "read/SourceText.h"
#include "read/delimited/FrenchAccountNumber.h"
#include "settings/Settings.h"
#include "statement/BankIdentityChecks.h"
#include "text/FileIoMessages.h"
#include "text/StatementText.h"
#include "text/TextReplace.h"
#include "text/Windows1252.h"

namespace relvo::cli {
namespace {

namespace fs = std::filesystem;

struct OfxCommandLine {
    OfxConversionOptions options;
    // The parts of the identity given on the command line; the others come from the settings.
    std::optional<std::string> bankCode, branchCode, accountNumber, ribKey;
    // The RIBs given by --account-rib, by the account as the file writes it (Windows-1252).
    std::map<std::string, BankIdentity> accountRibs;
    std::optional<LocalDateTime> serverTime;
    std::string source;
    bool guess = false;       // --guess: read with a format guessed from the file
    std::string destination;  // "-" for standard output
};

// Identity parts go into a Windows-1252 file: printable ASCII only, so that no byte is misread.
bool isPrintableAscii(const std::string& text) {
    for (const char character : text) {
        if (character < 0x20 || character > 0x7E) return false;
    }
    return true;
}

// An option that sets a part of the identity, given in printable ASCII.
CommandOption identityOption(std::string_view name, std::optional<std::string>& part, std::ostream& err) {
    return {name, true, [name, &part, &err](const std::optional<std::string>& value) {
                if (!value || !isPrintableAscii(*value)) {
                    err << "relvo-convert ofx : " << name << " attend une valeur en caractères ASCII\n";
                    return false;
                }
                part = *value;
                return true;
            }};
}

// --account-rib NUMERO=RIB: the RIB (23 characters, or an IBAN) of the account the file writes so,
// its key checked.
CommandOption accountRibOption(std::map<std::string, BankIdentity>& ribs, std::ostream& err) {
    return {"--account-rib", true, [&ribs, &err](const std::optional<std::string>& value) {
                const std::size_t equals = value ? value->rfind('=') : std::string::npos;
                const auto identity = equals == std::string::npos || equals == 0
                                          ? std::nullopt
                                          : readFrenchAccountNumber(value->substr(equals + 1));
                if (!identity) {
                    err << "relvo-convert ofx : --account-rib attend NUMERO=RIB, NUMERO tel que le relevé l'écrit et "
                           "RIB en 23 caractères (banque, guichet, compte, clé) ou en IBAN, sa clé juste\n";
                    return false;
                }
                // The terminal's text, UTF-8 or not, as the file's own text is read.
                ribs[decodeStatementText(value->substr(0, equals)).text] = *identity;
                return true;
            }};
}

// Nothing, after saying why, when the arguments are not an ofx command line.
std::optional<OfxCommandLine> parseArguments(const std::vector<std::string>& arguments, std::ostream& err) {
    OfxCommandLine line;
    OfxConversionOptions& chosen = line.options;
    const CommandOption options[] = {
        identityOption("--bank", line.bankCode, err),
        identityOption("--branch", line.branchCode, err),
        identityOption("--account", line.accountNumber, err),
        identityOption("--key", line.ribKey, err),
        accountRibOption(line.accountRibs, err),
        {"--server-time", true,
         [&](const std::optional<std::string>& value) {
             if (!value || !(line.serverTime = parseCompactDateTime(*value))) {
                 err << "relvo-convert ofx : --server-time attend une date et une heure AAAAMMJJHHMMSS\n";
                 return false;
             }
             return true;
         }},
        {"--balance", true,
         [&](const std::optional<std::string>& value) {
             // The terminal's text, UTF-8 or not, read in Windows-1252 as the window's box gives it.
             const auto balance = readClosingBalance(value ? decodeStatementText(*value).text : "");
             if (balance.kind == ClosingBalanceReading::Kind::Unreadable || !value) {
                 err << "relvo-convert ofx : --balance : "
                     << replaceAll(closingBalanceUnreadableMessage(balance.fault).text, "\r\n", "\n") << '\n';
                 return false;
             }
             chosen.closingBalance = balance.balance;
             return true;
         }},
        {"--format", true,
         [&](const std::optional<std::string>& value) {
             if (!value) {
                 err << "relvo-convert ofx : --format attend le nom d'un format\n";
                 return false;
             }
             return (chosen.format = formatNamed(*value, "ofx", err)) != nullptr;
         }},
        {"--format-file", true,
         [&](const std::optional<std::string>& value) {
             if (!value) {
                 err << "relvo-convert ofx : --format-file attend le chemin d'un fichier de format\n";
                 return false;
             }
             return (chosen.format = formatOfFileNamed(*value, "ofx", err)) != nullptr;
         }},
        flagOption("--guess", [&] { line.guess = true; }),
        {"--for", true,
         [&](const std::optional<std::string>& value) {
             const AccountingProgramProfile* profile = programNamed(value.value_or(""), "ofx", err);
             if (profile) chosen.program = profile->program;
             return profile != nullptr;
         }},
        flagOption("--invert", [&] { chosen.invertAmounts = true; }),
        flagOption("--clean", [&] { chosen.cleanLabels = true; }),
        flagOption("--name", [&] { chosen.commentField = CommentField::name; }),
    };
    const auto read = readCommandOptions(arguments, options, "ofx", err);
    if (!read) return std::nullopt;
    if (line.guess && line.options.format != nullptr) {
        err << "relvo-convert ofx : --guess ne va pas avec --format ni --format-file\n";
        return std::nullopt;
    }
    const std::vector<std::string>& files = *read;
    const AccountingProgramProfile& program = profileOf(line.options.program);
    if (line.options.commentField == CommentField::name && program.ofxLabelPlace == OfxLabelPlace::memo) {
        err << "relvo-convert ofx : --name ne va pas avec --for " << program.key << " : " << program.name
            << " ne lit pas NAME\n";
        return std::nullopt;
    }
    if (files.empty() || files.size() > 2) {
        err << "relvo-convert ofx : il faut un fichier SOURCE et au plus une DESTINATION\n";
        return std::nullopt;
    }
    line.source = files[0];
    if (files.size() == 1 && lacksDefaultDestination(line.source)) {
        sayDestinationNeeded(err, "ofx", line.source);
        return std::nullopt;
    }
    line.destination = files.size() == 2 ? files[1] : defaultDestinationPath(line.source, "ofx");
    return line;
}

// The identity of the conversion: each part given on the command line, the others read from the
// configuration file, which is read only when a part is missing and never created.
struct IdentityOrigin {
    BankIdentity identity;
    std::optional<SettingsReading> file;  // when a part came from it
    fs::path settingsFile;
};

IdentityOrigin identityFor(const OfxCommandLine& line, const fs::path& programFolder) {
    IdentityOrigin origin;
    origin.settingsFile = settingsFilePath(programFolder);
    if (!line.bankCode || !line.branchCode || !line.accountNumber || !line.ribKey) {
        origin.file = readSettingsFile(origin.settingsFile);
    }
    const BankIdentity stored = origin.file ? origin.file->settings.bankIdentity : BankIdentity{};
    origin.identity = {line.bankCode.value_or(stored.bankCode), line.branchCode.value_or(stored.branchCode),
                       line.accountNumber.value_or(stored.accountNumber), line.ribKey.value_or(stored.ribKey)};
    return origin;
}

const char* optionOf(BankIdentityField field) {
    switch (field) {
        case BankIdentityField::bankCode:
            return "--bank";
        case BankIdentityField::branchCode:
            return "--branch";
        case BankIdentityField::accountNumber:
            return "--account";
        case BankIdentityField::ribKey:
            return "--key";
    }
    return "";
}

// The refusal of the identity for a terminal: what the field must hold, then where its value came
// from (an option, or the configuration file as it was found) and how to give another.
std::string identityRefusalText(BankIdentityField field, const OfxCommandLine& line, const IdentityOrigin& origin) {
    const std::string* values[] = {&origin.identity.bankCode, &origin.identity.branchCode,
                                   &origin.identity.accountNumber, &origin.identity.ribKey};
    const std::optional<std::string>* given[] = {&line.bankCode, &line.branchCode, &line.accountNumber, &line.ribKey};
    const auto index = static_cast<std::size_t>(field);
    const bool tooLong = values[index]->size() > static_cast<std::size_t>(bankIdentityFieldLength(field));
    std::string text = tooLong ? bankIdentityCheckMessage({field, BankIdentityProblem::tooLong}).text
                               : bankIdentityFieldSentence(field);
    if (given[index]->has_value()) {
        return text + "\nCorrigez la valeur donnée par " + optionOf(field) + "\n";
    }
    const std::string file = origin.settingsFile.string();
    using State = SettingsReading::State;
    switch (origin.file ? origin.file->state : State::missing) {
        case State::read:
            text += "\nValeur lue dans le fichier de configuration " + file;
            break;
        case State::missing:
            text += "\nLe fichier de configuration " + file + " n'existe pas";
            break;
        case State::notARegularFile:
            text += "\nLe fichier de configuration " + file + " n'est pas un fichier ordinaire : il n'est pas lu";
            break;
        case State::unreadable:
            text += "\nLe fichier de configuration " + file + " ne peut pas être lu" +
                    systemReasonSuffix(origin.file->error);
            break;
    }
    return text +
           "\nParamétrez vos données bancaires dans le menu Options de Relvo, ou donnez-les avec --bank, --branch, "
           "--account et --key\n";
}

// The identities given for the file's accounts: those remembered in the configuration file (never
// created here), each replaced by one the command line gives.
GivenIdentities givenIdentities(const OfxCommandLine& line, const fs::path& programFolder) {
    GivenIdentities given;
    const SettingsReading remembered = readSettingsFile(settingsFilePath(programFolder));
    for (const auto& [name, identity] : remembered.settings.accountIdentities) {
        given[name] = {identity, IdentitySource::remembered};
    }
    for (const auto& [name, identity] : line.accountRibs) given[name] = {identity, IdentitySource::given};
    return given;
}

// The refusal of accounts without identity for a terminal: which, why, and how to give theirs.
std::string accountsRefusalText(const ConversionReport& report) {
    std::string example;
    for (const AccountIdentityChoice& account : report.accounts) {
        if (account.fault != IdentityFault::none && example.empty()) example = windows1252ToUtf8(account.writtenName());
    }
    return "relvo-convert ofx : rien n'a été écrit : ces comptes du relevé n'ont pas de coordonnées bancaires (RIB) "
           "sûres :\n" +
           replaceAll(accountsWithoutIdentityText(report.accounts, report.bankCode), "\r\n", "\n") +
           "\nDonnez le RIB de chacun avec --account-rib, par exemple --account-rib \"" + example +
           "=BBBBB GGGGG CCCCCCCCCCC KK\" (banque, guichet, compte, clé ; ou l'IBAN),\nou une fois dans la fenêtre "
           "de conversion OFX de Relvo, qui le retient dans " +
           std::string(kSettingsFileName) + "\n";
}

}  // namespace

int runOfxCommand(const std::vector<std::string>& arguments, CliContext& context) {
    const auto line = parseArguments(arguments, context.err);
    if (!line) {
        context.err << '\n' << kUsage;
        return kWrongUsage;
    }
    // A file destination that is the source is refused by the conversion; standard output that is
    // the source ("ofx s.csv - >> s.csv") is refused here, before anything is read.
    if (line->destination == "-" && writesIntoSource(line->source, line->destination, context)) {
        context.err << kDestinationIsSourceText << '\n';
        return kDestinationIsSource;
    }
    const IdentityOrigin origin = identityFor(*line, context.programFolder);
    const LocalDateTime now = line->serverTime.value_or(currentLocalDateTime());
    ConversionFiles files{line->source, line->destination, line->source, line->destination, &context.out};
    files.keepsText = false;
    OfxConversionOptions options = line->options;
    if (line->guess) {
        const GuessedFormat guessed = guessedFormatOf(line->source, "ofx", context.err);
        if (guessed.format == nullptr) return guessed.failure;
        options.format = guessed.format;
    }
    options.givenIdentities = givenIdentities(*line, context.programFolder);
    const ConversionReport report = convertOfxFile(files, options, origin.identity, now);
    if (report.refusedIdentityField) {
        context.err << identityRefusalText(*report.refusedIdentityField, *line, origin);
        return kRefused;
    }
    if (report.accountIdentitiesRefused) {
        context.err << accountsRefusalText(report);
        return kRefused;
    }
    std::vector<std::string> otherAccounts;
    for (const AccountIdentityChoice& account : report.accounts) {
        if (account.source != IdentitySource::preferences) otherAccounts.push_back(account.identity.accountNumber);
    }
    if (line->accountNumber && !otherAccounts.empty()) {
        // The account the operations belong to has its own RIB: the option changes only the
        // preferences' RIB, which serves a file that names no account.
        context.err << "relvo-convert ofx : --account " << *line->accountNumber << " n'est pas écrit : le relevé donne "
                    << (otherAccounts.size() == 1 ? "son compte, " : "ses comptes, ");
        for (std::size_t index = 0; index < otherAccounts.size(); ++index) {
            context.err << (index == 0 ? "" : ", ") << windows1252ToUtf8(otherAccounts[index]);
        }
        context.err << '\n';
    }
    return printReport(report, context.err);
}

}  // namespace relvo::cli
