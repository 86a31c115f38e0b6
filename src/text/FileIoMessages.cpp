/*
 * Builds the French text that follows the program's file messages from a system error code and a
 * ReplaceFailure. rewriteFailureNote tests the failure's fields in a fixed order and returns the
 * note of the first one set, so at most one note comes out; replaceFailureDetail puts the system's
 * reason before that note except in three cases.
 */
#include "text/FileIoMessages.h"

namespace relvo {

std::string systemReasonSuffix(const std::error_code& cause) {
    // An empty error code (value 0) gives an empty suffix, so the message then ends at the path.
    if (!cause) return {};
    return " (" + cause.message() + ")";
}

std::string rewriteFailureNote(const ReplaceFailure& failure) {
    // The refusals are tested before copyFolder, restoredFromCopy and keptCopy: when several
    // fields are set, only the first one's note is given.
    if (failure.heldByAnotherRewrite) {
        return "\nUn autre Relvo réécrit ce fichier en ce moment : il n'a pas été modifié ; réessayez quand "
               "l'autre réécriture sera finie.";
    }
    if (!failure.plantedLink.empty()) {
        return "\nLe lien symbolique " + failure.plantedLink.string() +
               " a été laissé par un autre utilisateur dans un dossier partagé : il n'a pas été suivi et rien "
               "n'a été écrit.";
    }
    if (!failure.leftCopy.empty()) {
        return "\nUne réécriture précédente de ce fichier a été interrompue : son contenu d'origine est gardé dans " +
               failure.leftCopy.string() +
               ". Le fichier n'a pas été modifié ; vérifiez-le (remettez-y la copie s'il est incomplet), puis "
               "supprimez la copie.";
    }
    if (!failure.copyFolder.empty()) {
        return "\nLa copie de sûreté de son contenu n'a pas pu être faite dans le dossier temporaire " +
               failure.copyFolder.string() + systemReasonSuffix(failure.cause) + " : le fichier n'a pas été modifié.";
    }
    if (failure.restoredFromCopy) {
        return "\nLa réécriture a échoué en cours de route : le fichier a été remis dans son état d'origine.";
    }
    if (!failure.keptCopy.empty()) {
        return "\nLa réécriture a échoué en cours de route et le fichier n'a pas pu être remis en état : "
               "son contenu d'origine est gardé dans " +
               failure.keptCopy.string();
    }
    // When no field is set there is no note, so replaceFailureDetail then gives only the system's
    // reason.
    return {};
}

std::string replaceFailureDetail(const ReplaceFailure& failure) {
    // The reason of a copy that could not be made goes with its folder, not with the file.
    if (!failure.copyFolder.empty() || failure.heldByAnotherRewrite || !failure.leftCopy.empty()) {
        return rewriteFailureNote(failure);
    }
    return systemReasonSuffix(failure.cause) + rewriteFailureNote(failure);
}

}  // namespace relvo
