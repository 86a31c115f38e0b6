/*
 * Builds the French message shown for a statement text that no layout reads. A file whose first
 * bytes show it is an archive, workbook, PDF, web page or OFX file gets a short message of its
 * own. Otherwise, two or more candidate formats give an ambiguity message. Failing both, a longer
 * message opens with a sentence chosen from the column or bank near-matches, then gives the
 * encoding read, plus the separator and a header-like line from the first 40 lines, the list of
 * formats read and what to do, with sentences joined by CR LF.
 */
#include "read/UnrecognisedText.h"

#include <algorithm>
#include <array>

#include "read/delimited/DelimitedRecords.h"
#include "read/delimited/FieldText.h"
#include "statement/Statement.h"
#include "text/Windows1252.h"

namespace relvo {
namespace {

constexpr std::string_view kBanksRead =
    "La Banque Postale, Société Générale, BNP Paribas, Crédit Agricole, Crédit Mutuel, CIC, Caisse d'Épargne, "
    "Banque Populaire, Boursorama (BoursoBank), Fortuneo, ING (anciens fichiers), N26, Revolut, Qonto, Shine, "
    "ainsi que l'export TSV de votre banque.";

// What a file that is no text at all, or no statement, says in its first bytes.
std::string_view kindOfFileMessage(std::string_view text) {
    // Leading spaces and line breaks are skipped, so a web page or OFX text after blank lines is
    // still known; head is the columnKey form of up to 64 bytes after them, and the lowercase
    // prefixes below are matched against that form.
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\r' || text[start] == '\n')) ++start;
    const std::string head = columnKey(text.substr(start, 64));
    // Text with this prefix is sorted further by what its first 200 or 4096 bytes hold: an
    // OpenDocument type name, then workbook entry names, and failing both it is called a plain
    // archive.
    if (text.starts_with("PK\x03\x04")) {
        // An OpenDocument file names its kind first, in the archive's "mimetype" entry.
        if (text.substr(0, 200).find("application/vnd.oasis.opendocument.spreadsheet") != std::string_view::npos) {
            return "Ce fichier est un classeur OpenDocument (tableur LibreOffice ou OpenOffice). Ouvrez-le dans votre "
                   "tableur et enregistrez-le au format CSV, ou téléchargez les opérations au format CSV dans "
                   "l'espace de votre banque.";
        }
        const bool workbook = text.substr(0, 4096).find("[Content_Types].xml") != std::string_view::npos ||
                              text.substr(0, 4096).find("xl/") != std::string_view::npos;
        if (workbook) {
            return "Ce fichier est un classeur Excel. Dans l'espace de votre banque, choisissez le format CSV "
                   "(ou OFX).";
        }
        return "Ce fichier est une archive ZIP. Décompressez-la et ouvrez le relevé CSV qu'elle contient.";
    }
    if (text.starts_with("\xD0\xCF\x11\xE0")) {
        return "Ce fichier est un classeur Excel. Dans l'espace de votre banque, choisissez le format CSV (ou OFX).";
    }
    if (text.starts_with("%PDF")) {
        return "Ce fichier est un relevé PDF : Relvo lit les exports CSV et TSV des banques. Dans l'espace de votre "
               "banque, téléchargez les opérations au format CSV.";
    }
    if (head.starts_with("<!doctype") || head.starts_with("<html")) {
        return "Le fichier téléchargé est une page web, pas un relevé : la banque n'a sans doute trouvé aucune "
               "opération sur la période.";
    }
    if (head.starts_with("ofxheader") || head.starts_with("<?xml") || head.starts_with("<ofx>")) {
        return "Ce fichier est déjà un relevé OFX : ouvrez-le dans l'onglet OFX pour le relire ou le modifier, "
               "ou importez-le tel quel dans votre logiciel.";
    }
    // An empty view tells the caller that no kind of file was recognised.
    return {};
}

// The separator the text's first lines use most: ";", ",", or TAB.
char likelySeparator(const std::vector<std::string_view>& lines) {
    // Ties go to the earlier entry, since max_element keeps the first largest: one ";" and one TAB
    // give ";", while "a,b,c;d" gives "," with two against one.
    std::array<std::pair<char, std::size_t>, 3> counts = {{{';', 0}, {'\t', 0}, {',', 0}}};
    for (const std::string_view line : lines) {
        for (auto& [separator, count] : counts)
            count += static_cast<std::size_t>(std::count(line.begin(), line.end(), separator));
    }
    const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& first, const auto& second) {
        return first.second < second.second;
    });
    // Zero when no line holds any of the three, which leaves the separator and header parts out of
    // the message.
    return most->second > 0 ? most->first : 0;
}

std::string separatorName(char separator) {
    if (separator == '\t') return "tabulation";
    // Any other separator is shown between guillemets, as « ; ».
    return std::string("\u00AB ") + separator + " \u00BB";
}

// The first line whose fields hold no digit and at least three words: a header line, likely.
std::optional<std::pair<std::size_t, std::string_view>> headerLike(const std::vector<std::string_view>& lines,
                                                                   char separator) {
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        const bool noDigit = std::none_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (noDigit && static_cast<std::size_t>(std::count(line.begin(), line.end(), separator)) >= 2) {
            return std::pair{index + 1, line};
        }
    }
    return std::nullopt;
}

// A line of the file as a message shows it: a control character, which a terminal would act on
// or drop, is shown as "?".
std::string shownText(std::string_view line) {
    std::string shown(line);
    // Bytes that isUndecodableByte flags are replaced before the line is converted to UTF-8.
    std::replace_if(shown.begin(), shown.end(), isUndecodableByte, '?');
    return shown;
}

std::string joined(const std::vector<std::string_view>& names, std::string_view last) {
    std::string text;
    for (std::size_t index = 0; index < names.size(); ++index) {
        // The last gap takes `last` and the others take ", ": {"A","B","C"} with " ou comme "
        // gives "A, B ou comme C", and a single name stands alone.
        if (index > 0) text += index + 1 == names.size() ? last : ", ";
        text += names[index];
    }
    return text;
}

}  // namespace

std::string unrecognisedTextMessage(std::string_view text, StatementEncoding encoding,
                                    const std::vector<std::string_view>& candidates,
                                    const std::vector<std::string_view>& sameBank,
                                    const std::vector<std::string_view>& sameColumns,
                                    const std::string& sameBankDifference) {
    // The kind of file is checked first, so such a file is never reported as ambiguous or as close
    // to a format.
    if (const std::string_view kind = kindOfFileMessage(text); !kind.empty()) return std::string(kind);
    // Only two or more candidates give the short ambiguity message; one or none falls through to
    // the full message.
    if (candidates.size() > 1) {
        return "Format ambigu : le fichier se lit comme " + joined(candidates, " ou comme ") +
               ". Choisissez le format avec l'option --format de relvo-convert.";
    }
    const std::vector<std::string_view> lines = physicalLines(text, 40);
    const char separator = likelySeparator(lines);
    std::string message;
    // A match on columns outweighs a match on the bank, and only the first name in either list is
    // used.
    if (!sameColumns.empty()) {
        message = "Ce fichier a les colonnes du format " + std::string(sameColumns.front()) +
                  ", mais les lignes au-dessus de son en-tête ne sont pas celles de ce format (ligne du compte, "
                  "soldes ou nombre d'opérations d'une autre banque, ou modifiés).\r\n";
    } else if (!sameBank.empty()) {
        message = "Ce fichier ressemble à un export " + std::string(sameBank.front()) +
                  ", mais ses colonnes ne sont pas celles que Relvo connaît";
        if (!sameBankDifference.empty()) message += " (" + sameBankDifference + ")";
        message += ".\r\n";
    } else {
        message = "Format de relevé non reconnu.\r\n";
    }
    message += "Encodage lu : ";
    message += statementEncodingName(encoding);
    if (separator != 0) message += " ; séparateur probable : " + separatorName(separator);
    // A header line is sought only when a separator was found, and at most its first 200 bytes are
    // shown; Windows-1252 uses one byte per character, so the cut splits no character.
    if (const auto header = separator != 0 ? headerLike(lines, separator) : std::nullopt) {
        message += " ; ligne qui ressemble à un en-tête (ligne " + std::to_string(header->first) + ") : \u00AB " +
                   windows1252ToUtf8(shownText(header->second.substr(0, 200))) + " \u00BB";
    }
    message += ".\r\nRelvo reconnaît : ";
    message += kBanksRead;
    message +=
        "\r\nDans l'espace de votre banque, téléchargez les opérations au format CSV (ou TSV) sans les "
        "modifier, ou décrivez le format de ce fichier : dans la fenêtre, menu Edition, « Décrire le format de "
        "ce relevé… » ; en ligne de commande, « relvo-convert guess FICHIER » le devine et l'option --guess "
        "convertit selon lui.";
    return message;
}

}  // namespace relvo
