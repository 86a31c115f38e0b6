/*
 * Reads every built-in format text once, on first use, and hands out the resulting layouts either
 * all together or one at a time by name. builtinLayouts parses each text with readFormatFile and
 * prints that file's errors to standard error. It aborts the program if any text yields no format.
 * Each parsed format is owned through a unique_ptr, so the ColumnLayout pointers kept beside it
 * stay valid while the vectors grow. Every named accessor searches that list and aborts when no
 * format carries the exact name, so a renamed format file stops the program on the accessor's
 * first call.
 */
#include "read/banks/BankLayouts.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "read/formats/BuiltinFormatTexts.h"
#include "read/formats/FormatFile.h"

namespace relvo {
namespace {

// Two parallel lists in the order builtinFormatTexts gives the files: formats owns each parsed
// file, and layouts points at the layout inside each one.
struct BuiltinLayouts {
    std::vector<std::unique_ptr<FormatFileLayout>> formats;
    std::vector<const ColumnLayout*> layouts;
};

// The built-in format files, read once. They are read by the tests: a fault in one is a fault of
// the build, which stops the program rather than leave a bank unread.
const BuiltinLayouts& builtinLayouts() {
    // A function-local static, built by the lambda on the first call from any accessor and kept
    // for the rest of the program.
    static const BuiltinLayouts builtins = [] {
        BuiltinLayouts read;
        for (const BuiltinFormatText& file : builtinFormatTexts()) {
            FormatFileReading reading = readFormatFile(file.text, file.file);
            // Errors are printed even when the file still yields a format; only a file that yields
            // no format at all stops the program.
            for (const FormatFileError& error : reading.errors) std::cerr << error.message() << '\n';
            if (!reading.format) std::abort();
            // The address is taken before the move, which is sound because moving the unique_ptr
            // transfers ownership of the heap object without relocating it.
            read.layouts.push_back(&reading.format->layout);
            read.formats.push_back(std::move(reading.format));
        }
        return read;
    }();
    return builtins;
}

// Linear search by exact byte comparison of names, accents included; the first layout with that
// name wins.
const ColumnLayout& layoutNamed(std::string_view name) {
    const auto& layouts = builtinLayouts().layouts;
    const auto found =
        std::find_if(layouts.begin(), layouts.end(), [&](const ColumnLayout* layout) { return layout->name == name; });
    if (found == layouts.end()) {
        std::cerr << "no built-in format named " << name << '\n';
        std::abort();
    }
    // The reference points into the static list and so stays valid for the program's life.
    return **found;
}

}  // namespace

// Exposes the static vector as a read-only span, in format-file order; callers get no ownership.
std::span<const ColumnLayout* const> bankLayouts() { return builtinLayouts().layouts; }

// Each string here must equal a format file's name byte for byte, or the call aborts.
const ColumnLayout& banquePostaleTabLayout() { return layoutNamed("La Banque Postale (TSV)"); }
const ColumnLayout& banquePostaleCsvLayout() { return layoutNamed("La Banque Postale (CSV)"); }
const ColumnLayout& banquePostaleCsvFrancsLayout() { return layoutNamed("La Banque Postale (CSV, euros et francs)"); }
const ColumnLayout& societeGeneraleLayout() { return layoutNamed("Société Générale"); }
const ColumnLayout& societeGenerale2019Layout() { return layoutNamed("Société Générale (2019)"); }
const ColumnLayout& bnpParibasLayout() { return layoutNamed("BNP Paribas"); }
const ColumnLayout& creditAgricoleLayout() { return layoutNamed("Crédit Agricole"); }
const ColumnLayout& creditAgricoleValueDateLayout() { return layoutNamed("Crédit Agricole (date de valeur)"); }
const ColumnLayout& creditMutuelLayout() { return layoutNamed("Crédit Mutuel / CIC (Débit et Crédit)"); }
const ColumnLayout& creditMutuelAmountLayout() { return layoutNamed("Crédit Mutuel / CIC (Montant)"); }
const ColumnLayout& cicCommaLayout() { return layoutNamed("CIC (virgules)"); }
const ColumnLayout& caisseEpargneOldLayout() { return layoutNamed("Caisse d'Épargne (avant 2023)"); }
const ColumnLayout& caisseEpargne2017Layout() { return layoutNamed("Caisse d'Épargne (2017)"); }
const ColumnLayout& bpceLayout() { return layoutNamed("Caisse d'Épargne / Banque Populaire (13 colonnes)"); }
const ColumnLayout& bpceProLayout() { return layoutNamed("Caisse d'Épargne / Banque Populaire (professionnels)"); }
const ColumnLayout& banquePopulaireOldLayout() { return layoutNamed("Banque Populaire (avant 2022)"); }
const ColumnLayout& boursorama2019Layout() { return layoutNamed("Boursorama (2019)"); }
const ColumnLayout& boursorama2022Layout() { return layoutNamed("Boursorama (2022)"); }
const ColumnLayout& boursoramaLayout() { return layoutNamed("BoursoBank"); }
const ColumnLayout& fortuneoLayout() { return layoutNamed("Fortuneo"); }
const ColumnLayout& ingLayout() { return layoutNamed("ING (jusqu'en 2022)"); }
const ColumnLayout& n26FrenchLayout() { return layoutNamed("N26 (français)"); }
const ColumnLayout& n26FrenchWithCategoryLayout() { return layoutNamed("N26 (français, avec catégorie)"); }
const ColumnLayout& n26EnglishLayout() { return layoutNamed("N26 (anglais)"); }
const ColumnLayout& n26EnglishWithCategoryLayout() { return layoutNamed("N26 (anglais, avec catégorie)"); }
const ColumnLayout& n26Layout() { return layoutNamed("N26 (depuis 2023)"); }
const ColumnLayout& revolutLayout() { return layoutNamed("Revolut (anglais)"); }
const ColumnLayout& revolutFrenchLayout() { return layoutNamed("Revolut (français)"); }
const ColumnLayout& qontoLayout() { return layoutNamed("Qonto (anglais)"); }
const ColumnLayout& qontoFrenchLayout() { return layoutNamed("Qonto (français)"); }
const ColumnLayout& shineLayout() { return layoutNamed("Shine"); }

}  // namespace relvo
