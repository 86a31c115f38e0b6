#pragma once

#include <QString>
#include <optional>

namespace relvo {

// What the status bar says once a command wrote `path`: "Fichier écrit : CHEMIN", followed by
// " (1 opération)" or " (N opérations)" when the file's operations were counted.
QString writtenFileStatus(const QString& path, std::optional<int> operationCount = std::nullopt);

// What the status bar says once a file was opened: "Fichier ouvert : CHEMIN (N opérations)".
QString openedFileStatus(const QString& path, int operationCount, const QString& bankName = {});

// What the status bar says once Save As created the chosen file, still empty: "Fichier vide créé : CHEMIN".
QString emptyFileStatus(const QString& path);

// What the status bar says after a failure: the failure message's text on one line.
QString failureStatus(const QString& messageText);

}  // namespace relvo
