#include <optional>

#include "cli/CliCommands.h"
#include "cli/ReportOutput.h"
#include "convert/OfxFileConversion.h"
#include "ofx/OfxConversionMessages.h"
#include "settings/Settings.h"
#include "statement/SourceText.h"
#include "text/StatementText.h"
#include "text/TextReplace.h"

namespace relvo::cli {
namespace {

namespace fs = std::filesystem;

struct OfxCommandLine {
    OfxConversionOptions options;
    // The parts of the identity given on the command line; the others come from the settings.
    std::optional<std::string> bankCode, branchCode, accountNumber, ribKey;
    std::optional<LocalDateTime> serverTime;
    std::string source;
    std::string destination;  // "-" for standard output
};

// Identity parts go into a Windows-1252 file: printable ASCII only, so that no byte is misread.
bool isPrintableAscii(const std::string& text) {
    for (const char character : text) {
        if (character < 0x20 || character > 0x7E) return false;
    }
    return true;
}

// Nothing, after saying why, when the arguments are not an ofx command line.
std::optional<OfxCommandLine> parseArguments(const std::vector<std::string>& arguments, std::ostream& err) {
    OfxCommandLine line;
    const std::pair<const char*, std::optional<std::string>*> identityOptions[] = {
        {"--bank", &line.bankCode},
        {"--branch", &line.branchCode},
        {"--account", &line.accountNumber},
        {"--key", &line.ribKey},
    };
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const bool hasValue = index + 1 < arguments.size();
        std::optional<std::string>* identityPart = nullptr;
        for (const auto& [name, part] : identityOptions) {
            if (argument == name && !optionsEnded) identityPart = part;
        }
        if (optionsEnded) {
            files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (identityPart) {
            if (!hasValue || !isPrintableAscii(arguments[index + 1])) {
                err << "relvo-convert ofx : " << argument << " attend une valeur en caractères ASCII\n";
                return std::nullopt;
            }
            *identityPart = arguments[++index];
        } else if (argument == "--server-time") {
            if (!hasValue || !(line.serverTime = parseCompactDateTime(arguments[index + 1]))) {
                err << "relvo-convert ofx : --server-time attend une date et une heure AAAAMMJJHHMMSS\n";
                return std::nullopt;
            }
            ++index;
        } else if (argument == "--balance") {
            // The terminal's text, UTF-8 or not, read in Windows-1252 as the window's box gives it.
            const auto balance = readClosingBalance(hasValue ? decodeStatementText(arguments[index + 1]).text : "");
            if (balance.kind == ClosingBalanceReading::Kind::Unreadable || !hasValue) {
                err << "relvo-convert ofx : --balance : "
                    << replaceAll(closingBalanceUnreadableMessage().text, "\r\n", "\n") << '\n';
                return std::nullopt;
            }
            line.options.closingBalance = balance.balance;
            ++index;
        } else if (argument == "--invert") {
            line.options.invertAmounts = true;
        } else if (argument == "--name") {
            line.options.commentField = CommentField::name;
        } else if (argument.size() > 1 && argument.front() == '-') {
            err << "relvo-convert ofx : option inconnue « " << argument << " »\n";
            return std::nullopt;
        } else {
            files.push_back(argument);
        }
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

// The identity as the window reads it from the preferences (each part cut to the length of its
// box), then the parts given on the command line.
BankIdentity identityFor(const OfxCommandLine& line, const fs::path& programFolder) {
    const BankIdentity stored = loadSettings(settingsFilePath(programFolder)).bankIdentity;
    return {line.bankCode.value_or(stored.bankCode.substr(0, 5)),
            line.branchCode.value_or(stored.branchCode.substr(0, 5)),
            line.accountNumber.value_or(stored.accountNumber.substr(0, 11)),
            line.ribKey.value_or(stored.ribKey.substr(0, 2))};
}

}  // namespace

int runOfxCommand(const std::vector<std::string>& arguments, CliContext& context) {
    const auto line = parseArguments(arguments, context.err);
    if (!line) {
        context.err << '\n' << kUsage;
        return kWrongUsage;
    }
    const BankIdentity identity = identityFor(*line, context.programFolder);
    const LocalDateTime now = line->serverTime.value_or(currentLocalDateTime());
    const ConversionFiles files{line->source, line->destination, line->source, line->destination, &context.out};
    return printReport(convertOfxFile(files, line->options, identity, now), context.err);
}

}  // namespace relvo::cli
