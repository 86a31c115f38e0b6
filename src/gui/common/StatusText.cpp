#include "gui/common/StatusText.h"

#include <QRegularExpression>

namespace relvo {

namespace {

QString operations(int operationCount) {
    return QStringLiteral("%1 opération%2").arg(operationCount).arg(operationCount > 1 ? "s" : "");
}

QString counted(int operationCount) { return QStringLiteral(" (") + operations(operationCount) + ')'; }

}  // namespace

QString writtenFileStatus(const QString& path, std::optional<int> operationCount) {
    QString status = QStringLiteral("Fichier écrit : ") + path;
    if (operationCount) status += counted(*operationCount);
    return status;
}

QString openedFileStatus(const QString& path, int operationCount, const QString& bankName) {
    if (bankName.isEmpty()) return QStringLiteral("Fichier ouvert : ") + path + counted(operationCount);
    // A bank's export says which bank was read: "Relevé Crédit Mutuel : 11 opérations".
    return QStringLiteral("Fichier ouvert : %1 (Relevé %2 : %3)").arg(path, bankName, operations(operationCount));
}

QString emptyFileStatus(const QString& path) { return QStringLiteral("Fichier vide créé : ") + path; }

QString failureStatus(const QString& messageText) {
    // A status bar shows one line: each run of line breaks becomes one space.
    static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return messageText.trimmed().replace(lineBreaks, QStringLiteral(" "));
}

}  // namespace relvo
