#include "statement/SkippedLinesText.h"

#include <algorithm>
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

// The count with a space between groups of three digits, as French writes it: "33 002 190".
std::string groupedByThousands(std::size_t count) {
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ' ');
    return digits;
}

}  // namespace

std::string skippedLinesText(const std::vector<SkippedLine>& skippedLines) {
    if (skippedLines.empty()) return {};
    const bool one = skippedLines.size() == 1;
    std::string text = groupedByThousands(skippedLines.size());
    text += one ? " ligne du relevé n'a pas été convertie :" : " lignes du relevé n'ont pas été converties :";
    const std::size_t listed = std::min(skippedLines.size(), kListedSkippedLines);
    for (std::size_t index = 0; index < listed; ++index) {
        text += "\r\nligne ";
        text += std::to_string(skippedLines[index].lineNumber);
        text += " : ";
        text += reasonText(skippedLines[index].reason);
    }
    // A file of junk leaves out millions of lines: the warning stays readable, and small.
    if (const std::size_t others = skippedLines.size() - listed; others > 0) {
        text += "\r\n\u2026 et ";
        text += groupedByThousands(others);
        text += others == 1 ? " autre ligne" : " autres lignes";
    }
    return text;
}

}  // namespace relvo
