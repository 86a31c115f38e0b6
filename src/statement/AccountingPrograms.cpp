#include "statement/AccountingPrograms.h"

#include <algorithm>
#include <array>
#include <string>

namespace relvo {
namespace {

using enum FileEncoding;
using enum QifDateOrder;
using enum OfxLabelPlace;

// What each importer does, read in its own source and tried with the program itself (README,
// « Logiciels de comptabilité »).
constexpr std::array kPrograms{
    AccountingProgramProfile{AccountingProgram::other, "autre", "Autre", "", windows1252, dayMonthYear, windows1252,
                             asChosen, false, false, "", "", "", ""},
    // GnuCash guesses the order of the dates from the whole file and asks when several fit; its OFX
    // import skips a FITID it already has.
    AccountingProgramProfile{
        AccountingProgram::gnucash, "gnucash", "GnuCash", "gnucash", utf8, dayMonthYear, utf8, asChosen, false, false,
        "Si GnuCash demande l'ordre des dates, choisissez « d-m-y ». GnuCash importe mieux l'OFX : aucune question "
        "sur les dates, et les opérations déjà importées sont reconnues.",
        "", "", ""},
    // HomeBank reads QIF dates month first unless its import assistant is told otherwise, each time,
    // and its OFX import puts NAME in the memo unless « Nom OFX » is set to « Tiers »; it imports
    // into a new account unless the existing one is chosen.
    AccountingProgramProfile{
        AccountingProgram::homebank, "homebank", "HomeBank", "homebank", utf8, monthDayYear, utf8, asChosen, false,
        false,
        "Dans l'assistant d'import de HomeBank, laissez l'ordre des dates sur « m-j-a » : les dates sont écrites le "
        "mois d'abord pour lui. Pour importer à nouveau un relevé, choisissez le compte existant : sinon HomeBank "
        "crée un autre compte et les opérations y sont en double.",
        "Pour importer à nouveau un relevé dans HomeBank, choisissez le compte existant : sinon HomeBank crée un "
        "autre compte et les opérations y sont en double.",
        "Dans l'assistant d'import de HomeBank, choisissez « Tiers » pour « Nom OFX » : le bénéficiaire devient le "
        "tiers au lieu d'être ajouté au mémo.",
        ""},
    AccountingProgramProfile{
        AccountingProgram::kmymoney, "kmymoney", "KMyMoney", "kmymoney", utf8, dayMonthYear, utf8, asChosen, false,
        false,
        "Si KMyMoney demande le format des dates, choisissez « %d %m %y ». KMyMoney importe mieux l'OFX : aucune "
        "question sur les dates, et les opérations déjà importées sont reconnues.",
        "", "",
        "KMyMoney fait de chaque libellé un bénéficiaire : cochez « Bénéficiaire et date de carte » pour qu'il n'y "
        "ait qu'un bénéficiaire par commerçant."},
    // Grisbi takes the transaction type as payee when NAME is missing, and decodes a Windows-1252
    // OFX twice.
    AccountingProgramProfile{AccountingProgram::grisbi, "grisbi", "Grisbi", "grisbi", utf8, dayMonthYear, utf8, name,
                             false, false, "", "", "", ""},
    AccountingProgramProfile{AccountingProgram::skrooge, "skrooge", "Skrooge", "skrooge", utf8, dayMonthYear, utf8,
                             asChosen, false, false, "", "", "", ""},
    // Money Manager Ex reads OFX with a parser of its own: MEMO only, UTF-8, an element a line, the
    // first account.
    AccountingProgramProfile{
        AccountingProgram::moneyManagerEx, "mmex", "Money Manager Ex", "mmex", utf8, dayMonthYear, utf8, memo, true,
        true, "",
        "Money Manager Ex ne lit pas le bénéficiaire (NAME) d'un fichier OFX : le libellé est dans MEMO. Il importe "
        "mieux le QIF.",
        "", ""},
};

}  // namespace

std::span<const AccountingProgramProfile> accountingPrograms() { return kPrograms; }

const AccountingProgramProfile& profileOf(AccountingProgram program) {
    return *std::find_if(kPrograms.begin(), kPrograms.end(),
                         [program](const AccountingProgramProfile& row) { return row.program == program; });
}

std::string conversionAdvice(AccountingProgram program, bool toOfx, bool cleanLabels) {
    const AccountingProgramProfile& profile = profileOf(program);
    if (!toOfx) return std::string(profile.qifAdvice);
    std::string advice(profile.ofxAdvice);
    const std::string_view labelsAdvice = cleanLabels ? profile.cleanLabelsOfxAdvice : profile.wholeLabelsOfxAdvice;
    if (!labelsAdvice.empty()) {
        if (!advice.empty()) advice += ' ';
        advice += labelsAdvice;
    }
    return advice;
}

namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringAsciiCase(std::string_view first, std::string_view second) {
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                      [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

}  // namespace

const AccountingProgramProfile* profileForKey(std::string_view key) {
    const auto row = std::find_if(kPrograms.begin(), kPrograms.end(), [key](const AccountingProgramProfile& profile) {
        return equalIgnoringAsciiCase(profile.key, key);
    });
    return row == kPrograms.end() ? nullptr : &*row;
}

AccountingProgram programOfExecutable(std::string_view executablePath) {
    // The file name, without the folders of either system: "gnucash", "kmymoney.exe", or a Flatpak
    // launcher such as "org.gnucash.GnuCash".
    const std::string_view name = executablePath.substr(executablePath.find_last_of("/\\") + 1);
    std::string lowerName(name);
    std::transform(lowerName.begin(), lowerName.end(), lowerName.begin(), asciiLower);
    for (const AccountingProgramProfile& profile : kPrograms) {
        if (!profile.executable.empty() && lowerName.find(profile.executable) != std::string::npos) {
            return profile.program;
        }
    }
    return AccountingProgram::other;
}

}  // namespace relvo
