#include "statement/SkippedLinesText.h"

#include <algorithm>
#include <string_view>

#include "text/Windows1252.h"

namespace relvo {

std::string skippedLineReason(const SkippedLine& skipped) {
    // A file without header names its bank, already UTF-8.
    if (skipped.reason == SkipReason::notARow && !skipped.column.empty()) {
        return "ligne qui n'a pas la forme d'une opération " + skipped.column;
    }
    // A file with named columns names the one whose value cannot be read.
    if (!skipped.column.empty()) {
        const std::string column = "\u00AB " + windows1252ToUtf8(skipped.column) + " \u00BB";
        if (skipped.reason == SkipReason::noDate) return "date illisible dans la colonne " + column;
        if (skipped.reason == SkipReason::noAmountValue) return "montant illisible dans la colonne " + column;
        if (skipped.reason == SkipReason::moreThanTwoDecimals) {
            return "montant à plus de deux décimales dans la colonne " + column + " (il n'est pas arrondi)";
        }
        if (skipped.reason == SkipReason::amountTooLarge) return "montant trop grand dans la colonne " + column;
    }
    switch (skipped.reason) {
        case SkipReason::tooFewFields:
            return "moins de trois champs (date, libellé, montant)";
        case SkipReason::noDate:
            return "pas de date JJ/MM/AAAA en début de ligne";
        case SkipReason::noAmountValue:
            return "montant vide ou qui n'est pas un nombre";
        case SkipReason::zeroAmount:
            return "montant nul";
        case SkipReason::missingColumns:
            return "moins de colonnes que l'en-tête";
        case SkipReason::extraColumns:
            return "plus de colonnes que l'en-tête";
        case SkipReason::notBooked:
            return "opération pas encore comptabilisée";
        case SkipReason::otherCurrency:
            return "opération dans une autre devise que l'euro";
        case SkipReason::unclosedQuote:
            return "guillemet ouvert jamais refermé";
        case SkipReason::afterTable:
            return "ligne après la fin du relevé";
        case SkipReason::debitAndCredit:
            return "montant à la fois dans la colonne du débit et dans celle du crédit";
        case SkipReason::declined:
            return "opération refusée";
        case SkipReason::cancelled:
            return "opération annulée";
        case SkipReason::notARow:
            return "ligne qui n'a pas la forme d'une opération";
        case SkipReason::moreThanTwoDecimals:
            return "montant à plus de deux décimales (il n'est pas arrondi)";
        case SkipReason::amountTooLarge:
            return "montant trop grand pour un compte";
        case SkipReason::noAccount:
            return "ligne sans compte, alors que les autres lignes du relevé nomment le leur";
    }
    return {};
}

namespace {

// The count with a space between groups of three digits, as French writes it: "33 002 190".
std::string groupedByThousands(std::size_t count) {
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ' ');
    return digits;
}

}  // namespace

std::string skippedLinesText(const SkippedLines& skippedLines) {
    if (skippedLines.empty()) return {};
    const bool one = skippedLines.size() == 1;
    std::string text = groupedByThousands(skippedLines.size());
    text += one ? " ligne du relevé n'a pas été convertie :" : " lignes du relevé n'ont pas été converties :";
    const std::size_t listed = std::min(skippedLines.size(), kListedSkippedLines);
    auto skipped = skippedLines.begin();
    for (std::size_t index = 0; index < listed; ++index, ++skipped) {
        const SkippedLine line = *skipped;
        text += "\r\nligne ";
        text += std::to_string(line.lineNumber);
        text += " : ";
        text += skippedLineReason(line);
    }
    // A file of junk leaves out millions of lines: the warning stays readable, and small.
    if (const std::size_t others = skippedLines.size() - listed; others > 0) {
        text += "\r\n\u2026 et ";
        text += groupedByThousands(others);
        text += others == 1 ? " autre ligne" : " autres lignes";
    }
    return text;
}

std::string balanceMismatchText(const BalanceMismatch& mismatch) {
    return "Le relevé ne concorde pas avec lui-même, ligne " + std::to_string(mismatch.lineNumber) + " : " +
           mismatch.description +
           ".\r\nLes opérations ont été converties telles quelles : comparez le solde dans votre logiciel avec celui "
           "de la banque.";
}

}  // namespace relvo
