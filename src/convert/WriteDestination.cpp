/*
 * Writes a conversion's bytes either to standard output or by replacing the destination file
 * whole, and turns a failure into the report's message. writeDestination records the destination's
 * name, picks the target, and on failure calls reportWriteFailure. That function reads the cause
 * the write left in report.writeFailure, so the write must come before it.
 */
#include "convert/WriteDestination.h"

#include <cerrno>

#include "text/FileIoMessages.h"

namespace relvo {

bool writeToOutput(std::ostream& out, std::string_view bytes, std::error_code& reason) {
    // errno is cleared first, so a value left by an earlier call is not taken as this write's
    // reason.
    errno = 0;
    // flush() is chained onto write(), so bytes still buffered in the stream count as written only
    // once they have gone out.
    if (out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush()) return true;
    // The stream keeps no reason; the failed write(2) under it left its errno.
    reason = errno != 0 ? std::error_code(errno, std::generic_category()) : std::make_error_code(std::errc::io_error);
    return false;
}

void writeDestination(const ConversionFiles& files, std::string_view bytes, const char* failureText,
                      ConversionReport& report) {
    report.destinationName = files.destinationName;
    bool written = false;
    if (files.writesToStandardOutput()) {
        written = writeToOutput(*files.standardOutput, bytes, report.writeFailure.cause);
    } else {
        written = replaceFileContent(files.destination, bytes, report.writeFailure);
    }
    if (!written) reportWriteFailure(files, failureText, report);
}

void reportWriteFailure(const ConversionFiles& files, const char* failureText, ConversionReport& report) {
    report.outcome = ConversionReport::Outcome::cannotWriteDestination;
    // This copies the cause the write stored in writeFailure. Called before a write has filled it,
    // the reason would be empty.
    report.systemReason = report.writeFailure.cause;
    report.problem = UserMessage{failureText + files.destinationName, "Erreur !", MessageIcon::error};
    report.terminalDetail = replaceFailureDetail(report.writeFailure);
}

}  // namespace relvo
