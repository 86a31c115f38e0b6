#include "tsv/OperationFields.h"

#include <algorithm>

namespace relvo {
namespace {

constexpr std::string_view kChequeWording = "CHEQUE N\xB0";  // the degree sign is byte 0xB0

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

std::string_view cleanField(std::string_view field, std::string& buffer) {
    // Two library searches: far quicker than a test of each character on fields this short.
    if (field.find('"') == std::string_view::npos && field.find('\n') == std::string_view::npos) return field;
    buffer.clear();
    for (const char character : field) {
        if (character != '"') buffer += character == '\n' ? ' ' : character;
    }
    return buffer;
}

void appendReadableLabel(std::string& text, std::string_view cleanLabel) {
    if (std::none_of(cleanLabel.begin(), cleanLabel.end(), isUndecodableByte)) {
        text += cleanLabel;
        return;
    }
    for (const char character : cleanLabel) text += isUndecodableByte(character) ? '?' : character;
}

std::string_view chequeNumberOf(std::string_view cleanLabel) {
    if (!cleanLabel.starts_with(kChequeWording)) return {};
    std::string_view rest = cleanLabel.substr(kChequeWording.size());
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    const auto digitsEnd = std::find_if(rest.begin(), rest.end(), [](char c) { return c < '0' || c > '9'; });
    return rest.substr(0, static_cast<std::size_t>(digitsEnd - rest.begin()));
}

}  // namespace relvo
