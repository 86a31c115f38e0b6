#pragma once

#include <string>
#include <system_error>

#include "text/FileIo.h"

namespace relvo {

// The file messages every reader and writer of the program gives, followed by the file's path.
inline constexpr const char* kCannotOpenFileMessage = "Impossible d'ouvrir le fichier: ";
inline constexpr const char* kCannotWriteFileMessage = "Impossible d'écrire le fichier : ";

// A conversion asked for while no statement is opened on its tab.
inline constexpr const char* kNoSourceOpenedMessage =
    "Pas de fichier à convertir car aucn fichier source n' a été ouvert !";

// A conversion asked to write over the file it reads.
inline constexpr const char* kDestinationIsSourceText = "Le fichier source ne peut pas être choisi comme destination";

// What follows a file message of the program ("Impossible d'écrire le fichier : x"): the system's
// reason in brackets, or nothing when there is none. UTF-8, as the system's locale gives it.
std::string systemReasonSuffix(const std::error_code& cause);

// For a rewrite in place that failed midway, a line (after a line break) saying whether the file
// was put back as it was or where the copy of its old content was left, or, when that copy could
// not be made, in which temporary folder and why; for a refused one, the link another user planted
// or the copy an interrupted rewrite left; empty otherwise. The windows add it to their
// write-failure message.
std::string rewriteFailureNote(const ReplaceFailure& failure);

// The system's reason, then, for a rewrite in place that failed midway, a line saying whether the
// file was put back as it was or where the copy of its old content was left.
std::string replaceFailureDetail(const ReplaceFailure& failure);

}  // namespace relvo
