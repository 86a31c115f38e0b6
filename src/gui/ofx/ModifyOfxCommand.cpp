/*
 * Rewrites an OFX statement in place, then turns its report into status-bar text and a written
 * flag.
 */
#include "gui/ofx/ModifyOfxCommand.h"

#include "convert/OfxFileModification.h"
#include "gui/common/ConversionReportView.h"
#include "gui/common/QtText.h"
#include "gui/common/Services.h"
#include "gui/ofx/ModifiedOfxViewer.h"

namespace relvo {

OfxModification runModifyOfxCommand(Services& services, QWidget& window, const QString& shownPath,
                                    CommentField commentField, DecimalSeparator decimalSeparator) {
    // Source and destination are the same file, as a filesystem path and as the text shown to the
    // user.
    const ConversionFiles files{toFileSystemPath(shownPath), toFileSystemPath(shownPath), shownPath.toStdString(),
                                shownPath.toStdString()};
    // The viewer says the modification is made: it comes once the file is rewritten.
    const auto showModified = [&](const std::string& viewText) {
        // The viewer is a local, so it lives only while the modal call runs.
        ModifiedOfxViewer viewer(viewText, &window);
        services.showModal(viewer);
    };
    const ConversionReport report = modifyOfxFileInPlace(files, commentField, decimalSeparator, showModified);
    // Only the written outcome sets written; every other outcome gives false along with the
    // report's status text.
    return {applyConversionReport(services, window, nullptr, report),
            report.outcome == ConversionReport::Outcome::written};
}

}  // namespace relvo
