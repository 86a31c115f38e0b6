/*
 * Runs the "qif" command of the command line. parseArguments fills a QifCommandLine: one handler
 * per option sets the conversion options, then it checks how options combine and how many files
 * are given. runQifCommand refuses a destination that is the source before reading anything,
 * resolves a guessed format and sets how many operations to convert. It then hands the files and
 * options to convertQifFile and returns the exit status printReport gives, adding the record count
 * when a file was written.
 */
#include <charconv>
#include <optional>

#include "cli/CliCommands.h"
#include "cli/CommandOptions.h"
#include "cli/ReportOutput.h"
#include "convert/QifFileConversion.h"
#include "qif/QifMessages.h"
#include "read/SourceText.h"
#include "text/FileIo.h"
#include "text/FileIoMessages.h"

namespace relvo::cli {
namespace {

// The parsed command line. An empty `first` means every operation is converted; `guess` cannot go
// with a chosen format, which is checked once all options are read.
struct QifCommandLine {
    QifConversionOptions options;
    std::optional<int> first;  // --first N
    std::string source;
    bool guess = false;       // --guess: read with a format guessed from the file
    std::string destination;  // empty: beside the source
};

// Accepts only a whole, non-negative decimal filling the whole text: "12" gives 12, while "",
// "-3", "12x" or a number too large for int give nothing. The leading '-' test is needed because
// from_chars accepts a minus sign for int.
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
    QifConversionOptions& chosen = line.options;
    const CommandOption options[] = {
        {"--first", true,
         [&](const std::optional<std::string>& value) {
             // The assignment stores the parsed count, so a refused value leaves `first` empty and
             // also fails the option.
             if (!value || !(line.first = readOperationCount(*value))) {
                 err << "relvo-convert qif : --first attend un nombre d'opérations\n";
                 return false;
             }
             return true;
         }},
        flagOption("--comma", [&] { chosen.decimalSeparator = DecimalSeparator::comma; }),
        flagOption("--payee", [&] { chosen.commentField = CommentField::name; }),
        {"--format", true,
         [&](const std::optional<std::string>& value) {
             if (!value) {
                 err << "relvo-convert qif : --format attend le nom d'un format\n";
                 return false;
             }
             // formatNamed reports its own refusal on `err`; the option succeeds only when a
             // format was found.
             return (chosen.format = formatNamed(*value, "qif", err)) != nullptr;
         }},
        {"--format-file", true,
         [&](const std::optional<std::string>& value) {
             if (!value) {
                 err << "relvo-convert qif : --format-file attend le chemin d'un fichier de format\n";
                 return false;
             }
             return (chosen.format = formatOfFileNamed(*value, "qif", err)) != nullptr;
         }},
        flagOption("--guess", [&] { line.guess = true; }),
        {"--for", true,
         [&](const std::optional<std::string>& value) {
             // A missing value is looked up as an empty name; the program is set only when a
             // profile is found.
             const AccountingProgramProfile* profile = programNamed(value.value_or(""), "qif", err);
             if (profile) chosen.program = profile->program;
             return profile != nullptr;
         }},
        flagOption("--invert", [&] { chosen.invertAmounts = true; }),
        flagOption("--no-cheque-number", [&] { chosen.takeChequeNumber = false; }),
        flagOption("--clean", [&] { chosen.cleanLabels = true; }),
        flagOption("--utf8", [&] { chosen.utf8File = true; }),
    };
    const auto read = readCommandOptions(arguments, options, "qif", err);
    if (!read) return std::nullopt;
    // Checked after every option is read, so the order of --guess and --format on the line makes
    // no difference.
    if (line.guess && line.options.format != nullptr) {
        err << "relvo-convert qif : --guess ne va pas avec --format ni --format-file\n";
        return std::nullopt;
    }
    const std::vector<std::string>& files = *read;
    // One file is the source; a second, when given, is the destination.
    if (files.empty() || files.size() > 2) {
        err << "relvo-convert qif : il faut un fichier SOURCE et au plus une DESTINATION\n";
        return std::nullopt;
    }
    line.source = files[0];
    // With only a source, the destination is derived from it, so a source with no default
    // destination is refused here.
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
    if (writesIntoSource(line->source, line->destination, context)) {
        context.err << kDestinationIsSourceText << '\n';
        return kDestinationIsSource;
    }
    QifConversionOptions options = line->options;
    // A failed guess ends the command with its own status, before any conversion starts.
    if (line->guess) {
        const GuessedFormat guessed = guessedFormatOf(line->source, "qif", context.err);
        if (guessed.format == nullptr) return guessed.failure;
        options.format = guessed.format;
    }
    // Without --first, every operation is converted and requestedCount is 0; with "--first 5",
    // convertAll is false and requestedCount is 5.
    options.convertAll = !line->first;
    options.requestedCount = line->first.value_or(0);
    options.availableCountFromStatement = true;
    // Paths and user names are the same strings here. context.out is passed so that a destination
    // named "-" goes to standard output.
    const ConversionFiles files{line->source, line->destination, line->source, line->destination, &context.out};
    const ConversionReport report = convertQifFile(files, options);
    const int status = printReport(report, context.err);
    // The count line comes after the warnings and is printed only when a file was written.
    if (report.outcome == ConversionReport::Outcome::written) {
        context.err << convertedCountText(report.recordCount) << '\n';
    }
    return status;
}

}  // namespace relvo::cli
