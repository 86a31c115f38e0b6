#pragma once

#include <string>

#include "qif/BuildQifText.h"
#include "text/FileIoMessages.h"

namespace relvo {

// The texts the QIF conversion reports, in UTF-8, for the window's message boxes and the command line.

inline constexpr const char* kQifCountTooLargeText =
    "Vous avez rentré un chiffre égal ou plus grand que le nombre d'opérations disponibles";
inline constexpr const char* kQifCountTooLargeTitle = "Nombre de jours...";
inline constexpr const char* kQifNotTsvTitle = "Attention !";
inline constexpr const char* kQifConvertedTitle = "Nombre de lignes";
inline constexpr const char* kQifCannotWriteText = kCannotWriteFileMessage;
inline constexpr const char* kQifCannotWriteTitle = "Erreur !";

inline constexpr const char* kQifSkippedLinesTitle = "Attention !";
// The title and icon (warning) of the refusal of a destination that is the source, as Save As gives them.
inline constexpr const char* kQifDestinationIsSourceTitle = "Erreur !";
// The status bar's line after a refused statement.
inline constexpr const char* kQifNotTsvStatus =
    "Conversion QIF refusée : ce n'est pas un fichier conforme aux fichiers bancaires TSV";

// After a conversion, the warning that lists the operation lines left out and why; empty when none was.
std::string qifSkippedLinesText(const QifConversionOutcome& outcome);

// The refusal of a statement that is not the bank's export; each conversion mode lays it out its own way.
std::string notATsvStatementText(bool convertAll);

// The refusal of an outcome NoOperation: for a file a bank's layout read without any operation
// line, what it lacks; for a file without any operation line, the text the OFX conversion gives;
// otherwise that of the mode.
std::string notATsvStatementText(const QifConversionOutcome& outcome, bool convertAll);

// "12 opérations converties...", or the singular for 0 and 1.
std::string convertedCountText(int convertedCount);

}  // namespace relvo
