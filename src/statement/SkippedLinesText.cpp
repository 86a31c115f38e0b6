#include "statement/SkippedLinesText.h"

#include <string_view>

namespace relvo {
namespace {

std::string_view reasonText(SkipReason reason) {
    switch (reason) {
        case SkipReason::tooFewFields:
            return "moins de trois champs (date, libellé, montant)";
        case SkipReason::noDate:
            return "pas de date JJ/MM/AAAA en début de ligne";
        case SkipReason::noAmountValue:
            return "montant vide ou qui n'est pas un nombre";
        case SkipReason::zeroAmount:
            return "montant nul";
    }
    return {};
}

}  // namespace

std::string skippedLinesText(const std::vector<SkippedLine>& skippedLines) {
    if (skippedLines.empty()) return {};
    const bool one = skippedLines.size() == 1;
    std::string text = std::to_string(skippedLines.size());
    text += one ? " ligne du relevé n'a pas été convertie :" : " lignes du relevé n'ont pas été converties :";
    for (const SkippedLine& skipped : skippedLines) {
        text += "\r\nligne ";
        text += std::to_string(skipped.lineNumber);
        text += " : ";
        text += reasonText(skipped.reason);
    }
    return text;
}

}  // namespace relvo
