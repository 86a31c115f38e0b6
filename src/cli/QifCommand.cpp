#include <charconv>
#include <optional>

#include "cli/CliCommands.h"
#include "cli/ReportOutput.h"
#include "convert/QifFileConversion.h"
#include "qif/QifMessages.h"
#include "read/SourceText.h"
#include "text/FileIo.h"
#include "text/FileIoMessages.h"

namespace relvo::cli {
namespace {

struct QifCommandLine {
    QifConversionOptions options;
    std::optional<int> first;  // --first N
    std::string source;
    std::string destination;  // empty: beside the source
};

std::optional<int> readOperationCount(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Nothing, after saying why, when the arguments are not a qif command line.
std::optional<QifCommandLine> parseArguments(const std::vector<std::string>& arguments, std::ostream& err) {
    QifCommandLine line;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (optionsEnded) {
            files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--first") {
            if (index + 1 == arguments.size() || !(line.first = readOperationCount(arguments[index + 1]))) {
                err << "relvo-convert qif : --first attend un nombre d'opérations\n";
                return std::nullopt;
            }
            ++index;
        } else if (argument == "--comma") {
            line.options.decimalSeparator = DecimalSeparator::comma;
        } else if (argument == "--payee") {
            line.options.commentField = CommentField::name;
        } else if (argument == "--format") {
            if (index + 1 == arguments.size() ||
                !(line.options.format = formatNamed(arguments[index + 1], "qif", err))) {
                if (index + 1 == arguments.size()) err << "relvo-convert qif : --format attend le nom d'un format\n";
                return std::nullopt;
            }
            ++index;
        } else if (argument == "--for") {
            const std::string key = index + 1 < arguments.size() ? arguments[++index] : "";
            const AccountingProgramProfile* profile = programNamed(key, "qif", err);
            if (!profile) return std::nullopt;
            line.options.program = profile->program;
        } else if (argument == "--invert") {
            line.options.invertAmounts = true;
        } else if (argument == "--no-cheque-number") {
            line.options.takeChequeNumber = false;
        } else if (argument == "--clean") {
            line.options.cleanLabels = true;
        } else if (argument == "--utf8") {
            line.options.utf8File = true;
        } else if (argument.size() > 1 && argument.front() == '-') {
            err << "relvo-convert qif : option inconnue « " << argument << " »\n";
            return std::nullopt;
        } else {
            files.push_back(argument);
        }
    }
    if (files.empty() || files.size() > 2) {
        err << "relvo-convert qif : il faut un fichier SOURCE et au plus une DESTINATION\n";
        return std::nullopt;
    }
    line.source = files[0];
    if (files.size() == 1 && lacksDefaultDestination(line.source)) {
        sayDestinationNeeded(err, "qif", line.source);
        return std::nullopt;
    }
    line.destination = files.size() == 2 ? files[1] : defaultDestinationPath(line.source, "qif");
    return line;
}

}  // namespace

int runQifCommand(const std::vector<std::string>& arguments, CliContext& context) {
    const auto line = parseArguments(arguments, context.err);
    if (!line) {
        context.err << '\n' << kUsage;
        return kWrongUsage;
    }
    // Refused before anything is read: writing the QIF there would destroy the statement.
    if (line->destination != "-" && isSameFile(line->source, line->destination)) {
        context.err << kDestinationIsSourceText << '\n';
        return kDestinationIsSource;
    }
    QifConversionOptions options = line->options;
    options.convertAll = !line->first;
    options.requestedCount = line->first.value_or(0);
    options.availableCountFromStatement = true;
    const ConversionFiles files{line->source, line->destination, line->source, line->destination, &context.out};
    const ConversionReport report = convertQifFile(files, options);
    const int status = printReport(report, context.err);
    if (report.outcome == ConversionReport::Outcome::written) {
        context.err << convertedCountText(report.recordCount) << '\n';
    }
    return status;
}

}  // namespace relvo::cli
