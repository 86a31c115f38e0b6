/*
 * Shows one warning box over `parent` when replacedCharactersWarning returns a text for the
 * replaced characters. When it returns nothing, nothing is shown.
 */
#include "gui/common/ReplacedCharactersWarning.h"

#include "gui/common/Services.h"

namespace relvo {

void warnOfReplacedCharacters(Services& services, QWidget* parent, const std::vector<ReplacedCharacter>& replaced) {
    if (const auto warning = replacedCharactersWarning(replaced)) {
        services.showMessage(parent, QString::fromStdString(*warning), QString::fromUtf8(kReplacedCharactersTitle),
                             MessageIcon::warning);
    }
}

}  // namespace relvo
