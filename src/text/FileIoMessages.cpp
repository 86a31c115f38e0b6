#include "text/FileIoMessages.h"

namespace relvo {

std::string systemReasonSuffix(const std::error_code& cause) {
    if (!cause) return {};
    return " (" + cause.message() + ")";
}

std::string rewriteFailureNote(const ReplaceFailure& failure) {
    if (failure.restoredFromCopy) {
        return "\nLa réécriture a échoué en cours de route : le fichier a été remis dans son état d'origine.";
    }
    if (!failure.keptCopy.empty()) {
        return "\nLa réécriture a échoué en cours de route et le fichier n'a pas pu être remis en état : "
               "son contenu d'origine est gardé dans " +
               failure.keptCopy.string();
    }
    return {};
}

std::string replaceFailureDetail(const ReplaceFailure& failure) {
    return systemReasonSuffix(failure.cause) + rewriteFailureNote(failure);
}

}  // namespace relvo
