/*
 * Runs the modify-ofx command, which takes option flags and exactly one OFX file. Without
 * --preview, it rewrites that file in place with the chosen comment field and decimal separator
 * and prints the report on the error stream. With --preview, it prints the modified text on
 * standard output and leaves the file untouched. parseArguments returns nothing after printing the
 * reason and the usage text, and runModifyOfxCommand turns that into kWrongUsage.
 */
#include <optional>

#include "cli/CliCommands.h"
#include "cli/CommandOptions.h"
#include "cli/ReportOutput.h"
#include "convert/OfxFileModification.h"
#include "convert/WriteDestination.h"
#include "ofx/ModifyOfxStatement.h"
#include "text/FileIoMessages.h"

namespace relvo::cli {
namespace {

// The defaults hold when the matching flag is absent: notes, point and no preview.
struct ModifyOfxArguments {
    CommentField commentField = CommentField::notes;
    DecimalSeparator decimalSeparator = DecimalSeparator::point;
    bool preview = false;
    std::string file;
};

// Nothing, after the reason and the usage text went to the error stream, when the line is wrong.
std::optional<ModifyOfxArguments> parseArguments(const std::vector<std::string>& arguments, std::ostream& err) {
    ModifyOfxArguments parsed;
    // Each lambda captures parsed by reference, so a flag writes straight into the result that is
    // returned.
    const CommandOption options[] = {
        flagOption("--name", [&] { parsed.commentField = CommentField::name; }),
        flagOption("--comma", [&] { parsed.decimalSeparator = DecimalSeparator::comma; }),
        flagOption("--preview", [&] { parsed.preview = true; }),
    };
    const auto files = readCommandOptions(arguments, options, "modify-ofx", err);
    if (!files) {
        err << '\n' << kUsage;
        return std::nullopt;
    }
    if (files->empty()) {
        err << "relvo-convert modify-ofx : fichier OFX manquant\n\n" << kUsage;
        return std::nullopt;
    }
    if (files->size() > 1) {
        err << "relvo-convert modify-ofx : un seul fichier est attendu\n\n" << kUsage;
        return std::nullopt;
    }
    parsed.file = files->front();
    return parsed;
}

}  // namespace

int runModifyOfxCommand(const std::vector<std::string>& arguments, CliContext& context) {
    const auto parsed = parseArguments(arguments, context.err);
    if (!parsed) return kWrongUsage;

    // All four paths given to ConversionFiles are the single file argument, since that file is
    // both read and rewritten.
    const ConversionFiles files{parsed->file, parsed->file, parsed->file, parsed->file};
    if (!parsed->preview) {
        return printReport(modifyOfxFileInPlace(files, parsed->commentField, parsed->decimalSeparator), context.err);
    }
    // The text laid out for reading, on standard output; the file is not written.
    const auto statement = modifyOfxFile(files.source, parsed->commentField, parsed->decimalSeparator);
    // When the file cannot be read, error() carries the system reason that is appended to the
    // message.
    if (!statement) {
        context.err << kCannotOpenFileMessage << parsed->file << systemReasonSuffix(statement.error()) << "\n";
        return kFileError;
    }
    // A readable file that is not an OFX statement is refused with kRefused and nothing is printed
    // on standard output.
    if (!statement->isOfxStatement) {
        context.err << kNotAnOfxStatementText << " (" << parsed->file << ")\n";
        return kRefused;
    }
    std::error_code reason;
    // A failed write to standard output is reported as a file error, with "-" as the file's name.
    if (writeToOutput(context.out, statement->viewText, reason)) return kDone;
    context.err << kCannotWriteText << "-" << systemReasonSuffix(reason) << "\n";
    return kFileError;
}

}  // namespace relvo::cli
