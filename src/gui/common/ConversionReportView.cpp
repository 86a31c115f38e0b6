#include "gui/common/ConversionReportView.h"

#include "gui/common/ReplacedCharactersWarning.h"
#include "gui/common/Services.h"
#include "gui/common/StatementView.h"
#include "gui/common/StatusText.h"
#include "ofx/ModifyOfxStatement.h"
#include "statement/SkippedLinesText.h"
#include "text/FileIoMessages.h"

namespace relvo {

QString applyConversionReport(Services& services, QWidget& window, StatementView* resultView,
                              const ConversionReport& report) {
    if (report.resultText && resultView != nullptr) resultView->showStatement(*report.resultText);
    if (report.outcome == ConversionReport::Outcome::written) {
        warnOfReplacedCharacters(services, &window, report.replacedCharacters);
        if (const std::string skipped = skippedLinesText(report.skippedLines); !skipped.empty()) {
            services.showMessage(&window, QString::fromStdString(skipped), QStringLiteral("Attention !"),
                                 MessageIcon::warning);
        }
        if (report.balanceMismatch) {
            services.showMessage(&window, QString::fromStdString(balanceMismatchText(*report.balanceMismatch)),
                                 QStringLiteral("Attention !"), MessageIcon::warning);
        }
        if (report.keptForPayee > 0) {
            services.showMessage(&window, QString::fromStdString(keptForPayeeText(report.keptForPayee)),
                                 QStringLiteral("Attention !"), MessageIcon::warning);
        }
        if (report.advice) {
            services.showMessage(&window, QString::fromStdString(report.advice->text),
                                 QString::fromStdString(report.advice->title), report.advice->icon);
        }
        return writtenFileStatus(QString::fromStdString(report.destinationName), report.recordCount);
    }
    const UserMessage problem = report.problem.value_or(UserMessage{});
    const QString text = QString::fromStdString(problem.text + rewriteFailureNote(report.writeFailure));
    if (!report.problemShown) {
        services.showMessage(&window, text, QString::fromStdString(problem.title), problem.icon);
    }
    return report.problemStatus ? QString::fromStdString(*report.problemStatus) : failureStatus(text);
}

}  // namespace relvo
