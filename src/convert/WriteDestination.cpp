#include "convert/WriteDestination.h"

#include "text/FileIoMessages.h"

namespace relvo {

bool writeToOutput(std::ostream& out, std::string_view bytes) {
    return static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush());
}

void writeDestination(const ConversionFiles& files, std::string_view bytes, const char* failureText,
                      ConversionReport& report) {
    report.destinationName = files.destinationName;
    bool written = false;
    if (files.writesToStandardOutput()) {
        written = writeToOutput(*files.standardOutput, bytes);
    } else {
        written = replaceFileContent(files.destination, bytes, report.writeFailure);
    }
    if (!written) reportWriteFailure(files, failureText, report);
}

void reportWriteFailure(const ConversionFiles& files, const char* failureText, ConversionReport& report) {
    report.outcome = ConversionReport::Outcome::cannotWriteDestination;
    report.systemReason = report.writeFailure.cause;
    report.problem = UserMessage{failureText + files.destinationName, "Erreur !", MessageIcon::error};
    report.terminalDetail = replaceFailureDetail(report.writeFailure);
}

}  // namespace relvo
