#pragma once

#include <QString>

#include "text/FileIoMessages.h"

namespace relvo {

// Messages that several forms show alike.
inline const QString kCannotOpenFileText = QString::fromUtf8(kCannotOpenFileMessage);
inline const QString kCannotOpenFileTitle = QStringLiteral("Ouverture de fichier...");
inline const QString kCannotWriteFileText = QString::fromUtf8(kCannotWriteFileMessage);
inline const QString kDestinationIsSourceMessage = QString::fromUtf8(kDestinationIsSourceText);
inline const QString kNoSourceOpenedText = QString::fromUtf8(kNoSourceOpenedMessage);
inline const QString kErrorTitle = QStringLiteral("Erreur !");

}  // namespace relvo
