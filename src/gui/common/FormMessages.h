#pragma once

#include <QString>

#include "statement/AccountingPrograms.h"
#include "text/FileIoMessages.h"

namespace relvo {

// Messages that several forms show alike.
inline const QString kCannotOpenFileText = QString::fromUtf8(kCannotOpenFileMessage);
inline const QString kCannotOpenFileTitle = QStringLiteral("Ouverture de fichier...");
inline const QString kCannotWriteFileText = QString::fromUtf8(kCannotWriteFileMessage);
inline const QString kDestinationIsSourceMessage = QString::fromUtf8(kDestinationIsSourceText);
inline const QString kNoSourceOpenedText = QString::fromUtf8(kNoSourceOpenedMessage);
inline const QString kErrorTitle = QStringLiteral("Erreur !");

// The name of an accounting program as the forms show it.
inline QString programName(AccountingProgram program) {
    const std::string_view name = profileOf(program).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The line of a conversion dialog that names the program the file is written for; "Autre" says
// where a program is chosen.
inline QString writtenForText(AccountingProgram program) {
    if (program == AccountingProgram::other) {
        return QStringLiteral("Fichier écrit pour : Autre (à choisir dans Options > Préférences)");
    }
    return QStringLiteral("Fichier écrit pour : ") + programName(program);
}

}  // namespace relvo
