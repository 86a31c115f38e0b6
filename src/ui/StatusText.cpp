#include "ui/StatusText.h"

#include <QRegularExpression>

namespace relvo {

QString writtenFileStatus(const QString& path, std::optional<int> operationCount) {
    QString status = QStringLiteral("Fichier écrit : ") + path;
    if (operationCount) {
        status += QStringLiteral(" (%1 opération%2)").arg(*operationCount).arg(*operationCount > 1 ? "s" : "");
    }
    return status;
}

QString failureStatus(const QString& messageText) {
    // A status bar shows one line: each run of line breaks becomes one space.
    static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return messageText.trimmed().replace(lineBreaks, QStringLiteral(" "));
}

}  // namespace relvo
