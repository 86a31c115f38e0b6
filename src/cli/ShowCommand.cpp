#include "cli/CliCommands.h"
#include "cli/CommandOptions.h"
#include "convert/WriteDestination.h"
#include "ofx/OfxLayout.h"
#include "read/SourceText.h"
#include "text/FileIoMessages.h"

namespace relvo::cli {

int runShowCommand(const std::vector<std::string>& arguments, CliContext& context) {
    // No option: the arguments are files, every one after "--".
    const auto read = readCommandOptions(arguments, {}, "show", context.err);
    if (!read) {
        context.err << '\n' << kUsage;
        return kWrongUsage;
    }
    const std::vector<std::string>& files = *read;
    if (files.size() != 1) {
        context.err << "relvo-convert show : un fichier OFX est attendu\n\n" << kUsage;
        return kWrongUsage;
    }

    // Shown as the Open command of the OFX tab shows it, but with no size limit.
    const auto source = readSourceText(files.front());
    if (!source) {
        context.err << kCannotOpenFileMessage << files.front() << systemReasonSuffix(source.error()) << "\n";
        return kFileError;
    }
    std::error_code reason;
    if (!writeToOutput(context.out, layoutOfxForDisplay(source->text, source->text), reason)) {
        context.err << kCannotWriteText << "-" << systemReasonSuffix(reason) << "\n";
        return kFileError;
    }
    return kDone;
}

}  // namespace relvo::cli
