#pragma once

#include <QString>

namespace relvo {

// Messages that several forms show alike.
inline const QString kCannotOpenFileText = QStringLiteral("Impossible d'ouvrir le fichier: ");
inline const QString kCannotOpenFileTitle = QStringLiteral("Ouverture de fichier...");
inline const QString kErrorTitle = QStringLiteral("Erreur !");

}  // namespace relvo
