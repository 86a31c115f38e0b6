/*
 * Turns a finished conversion's report into what the main window shows. The result text goes into
 * the view first; then either one box per warning of a written file, or the problem's box; last
 * comes the status bar line.
 */
#include "gui/common/ConversionReportView.h"

#include "gui/common/Services.h"
#include "gui/common/StatementView.h"
#include "gui/common/StatusText.h"
#include "text/FileIoMessages.h"

namespace relvo {

QString applyConversionReport(Services& services, QWidget& window, StatementView* resultView,
                              const ConversionReport& report) {
    if (report.resultText && resultView != nullptr) resultView->showStatement(*report.resultText);
    if (report.outcome == ConversionReport::Outcome::written) {
        for (const UserMessage& warning : warningsOf(report)) {
            services.showMessage(&window, QString::fromStdString(warning.text), QString::fromStdString(warning.title),
                                 warning.icon);
        }
        return writtenFileStatus(QString::fromStdString(report.destinationName), report.recordCount);
    }
    // A report without a problem gives an empty UserMessage, so the box text is only the rewrite
    // failure note.
    const UserMessage problem = report.problem.value_or(UserMessage{});
    const QString text = QString::fromStdString(problem.text + rewriteFailureNote(report.writeFailure));
    if (!report.problemShown) {
        services.showMessage(&window, text, QString::fromStdString(problem.title), problem.icon);
    }
    // A status line chosen by the conversion wins; otherwise the status repeats the box text, note
    // included.
    return report.problemStatus ? QString::fromStdString(*report.problemStatus) : failureStatus(text);
}

}  // namespace relvo
