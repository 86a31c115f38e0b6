#include "text/FileIoMessages.h"

namespace relvo {

std::string systemReasonSuffix(const std::error_code& cause) {
    if (!cause) return {};
    return " (" + cause.message() + ")";
}

std::string replaceFailureDetail(const ReplaceFailure& failure) {
    std::string detail = systemReasonSuffix(failure.cause);
    if (failure.restoredFromCopy) {
        detail += "\nLa réécriture a échoué en cours de route : le fichier a été remis dans son état d'origine.";
    } else if (!failure.keptCopy.empty()) {
        detail +=
            "\nLa réécriture a échoué en cours de route et le fichier n'a pas pu être remis en état : "
            "son contenu d'origine est gardé dans " +
            failure.keptCopy.string();
    }
    return detail;
}

}  // namespace relvo
