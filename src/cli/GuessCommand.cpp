#include <filesystem>

#include "cli/CliCommands.h"
#include "read/guess/GuessFormatFile.h"
#include "read/guess/LayoutGuess.h"
#include "text/FileIoMessages.h"
#include "text/StatementText.h"
#include "text/Windows1252.h"

namespace relvo::cli {
namespace {

// The operations a guess shows on the terminal before its format.
constexpr std::size_t kOperationsShown = 5;

// The name a guessed format takes: the file's, which the user may change in the format file.
std::string guessedFormatName(const std::string& source) {
    return "Format de " + std::filesystem::path(source).filename().string();
}

struct SourceGuess {
    StatementText text;
    LayoutGuess guess;
    int failure = kDone;  // when the source cannot be read, or no layout is guessed
};

// The source read and its layout guessed; a failure said on `err` for `command`.
SourceGuess guessSource(const std::string& source, std::string_view command, std::ostream& err) {
    SourceGuess result;
    StatementReading reading = readStatementText(source);
    if (reading.kind != StatementReading::Kind::Read) {
        err << kCannotOpenFileMessage << source << systemReasonSuffix(reading.readError) << '\n';
        result.failure = kFileError;
        return result;
    }
    result.text = std::move(reading.statement);
    result.guess = guessLayout(result.text.text);
    if (!result.guess.layout) {
        err << "relvo-convert " << command << " : aucun format ne se devine pour « " << source
            << " » : " << result.guess.refusal << ".\n";
        result.failure = kNotRecognised;
    }
    return result;
}

}  // namespace

GuessedFormat guessedFormatOf(const std::string& source, std::string_view command, std::ostream& err) {
    const SourceGuess guessed = guessSource(source, command, err);
    if (guessed.failure != kDone) return {nullptr, guessed.failure};
    std::vector<FormatFileError> errors;
    const std::string file = guessedFormatFile(*guessed.guess.layout, guessedFormatName(source));
    const StatementFormat* format = formatOfText(file, "format deviné", errors);
    for (const FormatFileError& error : errors) err << "relvo-convert " << command << " : " << error.message() << '\n';
    if (format == nullptr) return {nullptr, kRefused};
    err << "relvo-convert " << command << " : relevé lu selon un format deviné ("
        << guessedRolesText(*guessed.guess.layout) << ") ; « relvo-convert guess » l'écrit\n";
    return {format, kDone};
}

int runGuessCommand(const std::vector<std::string>& arguments, CliContext& context) {
    if (arguments.size() != 1 || arguments.front().starts_with("--")) {
        context.err << "relvo-convert guess : il faut un FICHIER, et rien d'autre\n\n" << kUsage;
        return kWrongUsage;
    }
    const std::string& source = arguments.front();
    const SourceGuess guessed = guessSource(source, "guess", context.err);
    if (guessed.failure != kDone) return guessed.failure;
    const std::string file = guessedFormatFile(*guessed.guess.layout, guessedFormatName(source));
    std::vector<FormatFileError> errors;
    const StatementFormat* format = formatOfText(file, "format deviné", errors);
    if (format == nullptr) {
        for (const FormatFileError& error : errors) context.err << "relvo-convert guess : " << error.message() << '\n';
        return kRefused;
    }
    // What the guess reads, before the format is written: the user sees whether it is right.
    context.err << "Colonnes : " << guessedRolesText(*guessed.guess.layout) << '\n';
    const Statement statement = readStatement(guessed.text.text, guessed.text.encoding, format);
    context.err << "Premières opérations (" << statement.operations.size() << " en tout) :\n";
    std::size_t shown = 0;
    for (const Operation& operation : statement.operations) {
        if (shown++ == kOperationsShown) break;
        context.err << "  " << dayMonthYear(operation.date) << "  " << formatTwoDecimals(operation.amount) << "  "
                    << windows1252ToUtf8(operation.label) << '\n';
    }
    context.out << file;
    return kDone;
}

}  // namespace relvo::cli
