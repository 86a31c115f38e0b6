/*
 * Runs the relvo-convert command line: runCli answers help and version itself, reads the user's
 * format files for the commands that read statements, and hands the remaining arguments to one
 * function per command. The helpers here turn a name into a statement format, an accounting
 * program or a format file, or tell whether a source lacks a default destination or would be
 * overwritten. On failure they write a French message to the context's error stream and return
 * null or a flag, leaving the exit code to the caller.
 */
#include <filesystem>
#include <system_error>

#include "cli/CliCommands.h"
#include "text/FileIo.h"
#include "text/StatementText.h"

namespace relvo::cli {

// Printed to standard output for --help, and to the error stream before each wrong-usage return of
// runCli.
const char* const kUsage =
    "Usage : relvo-convert COMMANDE [OPTIONS] FICHIER...\n"
    "\n"
    "Commandes :\n"
    "  qif [--first N] [--comma] [--payee] [--invert] [--no-cheque-number] [--utf8] [--clean]\n"
    "      [--format NOM | --format-file FICHIER | --guess] [--for LOGICIEL] SOURCE [DESTINATION]\n"
    "      Convertit un relevé (l'export TSV ou CSV d'une banque, reconnu de lui-même) en QIF.\n"
    "        --first N           ne convertit que les N premières lignes du relevé\n"
    "        --comma             virgule comme séparateur décimal (point par défaut)\n"
    "        --payee             libellé dans la ligne \"P\" (bénéficiaire) au lieu de \"M\" (notes)\n"
    "        --invert            inverse le signe des montants\n"
    "        --no-cheque-number  n'écrit pas de ligne \"N\" pour les chèques\n"
    "        --utf8              fichier QIF en UTF-8 (GnuCash, Skrooge) au lieu de Windows-1252\n"
    "        --clean             bénéficiaire tiré du libellé dans \"P\", libellé entier dans \"M\"\n"
    "        --format NOM        lit le relevé selon ce format (voir « formats ») au lieu de le reconnaître\n"
    "        --format-file FICHIER  lit le relevé selon ce fichier de format (TOML)\n"
    "        --guess             lit le relevé selon un format deviné du fichier même (voir « guess »)\n"
    "        --for LOGICIEL      écrit le fichier que ce logiciel importe le mieux : gnucash, homebank,\n"
    "                            kmymoney, grisbi, skrooge, mmex (Money Manager Ex) ou autre (par défaut)\n"
    "  ofx [--invert] [--name] [--clean] [--bank CODE] [--branch CODE] [--account NUMERO] [--key CLE]\n"
    "      [--account-rib NUMERO=RIB]... [--server-time AAAAMMJJHHMMSS] [--balance MONTANT]\n"
    "      [--format NOM | --format-file FICHIER | --guess] [--for LOGICIEL] SOURCE [DESTINATION]\n"
    "      Convertit un relevé en OFX 1.02. Chaque compte garde le RIB que le relevé donne, sinon celui donné\n"
    "      pour lui (--account-rib, ou retenu dans config_Relvo.ini) ; le RIB des préférences de\n"
    "      config_Relvo.ini sert au relevé d'un compte sans numéro et au compte qui a son numéro.\n"
    "        --invert            inverse le signe des montants\n"
    "        --name              libellé dans NAME au lieu de MEMO\n"
    "        --clean             bénéficiaire tiré du libellé dans NAME, libellé entier dans MEMO,\n"
    "                            date de la carte dans DTUSER, type d'opération selon le libellé\n"
    "        --bank, --branch, --account, --key   remplacent un champ du RIB des préférences\n"
    "        --account-rib NUMERO=RIB  RIB du compte que le relevé écrit (ou nomme) NUMERO : 23 caractères\n"
    "                            (banque, guichet, compte, clé) ou IBAN, clé vérifiée ; une fois par compte\n"
    "        --server-time       date et heure de DTSERVER (par défaut : l'horloge locale)\n"
    "        --balance MONTANT   solde en fin de relevé (ex. : \"-1 234,56\"), à la date de la\n"
    "                            plus récente opération, DTEND (par défaut : celui du relevé, sinon 00.00) ;\n"
    "                            refusé pour un relevé de plusieurs comptes\n"
    "        --format NOM        lit le relevé selon ce format (voir « formats ») au lieu de le reconnaître\n"
    "        --format-file FICHIER  lit le relevé selon ce fichier de format (TOML)\n"
    "        --guess             lit le relevé selon un format deviné du fichier même (voir « guess »)\n"
    "        --for LOGICIEL      écrit le fichier que ce logiciel importe le mieux (voir qif)\n"
    "  modify-ofx [--name] [--comma] [--preview] FICHIER\n"
    "      Réécrit sur place un relevé OFX (commentaires dans NAME au lieu de MEMO,\n"
    "      virgule au lieu du point) ; --preview affiche le résultat sans rien écrire.\n"
    "  show FICHIER\n"
    "      Affiche un relevé OFX mis en page pour la lecture.\n"
    "  formats\n"
    "      Liste les formats de relevé que Relvo reconnaît, un par ligne : nom, TAB, banque, TAB,\n"
    "      origine (« intégré », ou le fichier de format de l'utilisateur).\n"
    "  guess FICHIER\n"
    "      Devine le format d'un relevé d'après le fichier seul et l'écrit sur la sortie standard\n"
    "      (un fichier de format : « guess FICHIER > mien.toml », puis --format-file mien.toml) ;\n"
    "      ses colonnes et ses premières opérations s'affichent sur la sortie d'erreur.\n"
    "\n"
    "Les fichiers de format de l'utilisateur (*.toml) sont lus dans le dossier « formats » à côté\n"
    "du fichier config_Relvo.ini ; un fichier fautif est signalé et laissé de côté.\n"
    "\n"
    "DESTINATION vaut par défaut le nom de SOURCE avec l'extension qif ou ofx ;\n"
    "\"-\" écrit sur la sortie standard. DESTINATION ne peut pas être SOURCE elle-même\n"
    "(ni un lien vers elle). \"--\" termine les options : ce qui le suit est un fichier.\n"
    "Le relevé peut être en Windows-1252, UTF-8 ou UTF-16 ; un caractère absent de\n"
    "Windows-1252 devient \"?\" et est signalé avec son numéro de ligne.\n"
    "\n"
    "Codes de sortie : 0 fait, 1 refusé, 2 mauvaise utilisation, 3 fichier illisible ou non inscriptible,\n"
    "  4 destination identique à la source (rien n'est écrit), 5 relevé d'un format non reconnu (rien n'est écrit),\n"
    "  128 + numéro du signal si interrompu (SIGINT, SIGTERM, SIGHUP ; aucun fichier temporaire ne reste).\n"
    "  --help      affiche cette aide\n"
    "  --version   affiche la version\n";

// True only for a source that exists and is neither a regular file nor a directory, such as a pipe
// or a device: its name cannot give a default DESTINATION.
bool lacksDefaultDestination(const std::string& source) {
    std::error_code error;
    // The error_code form never throws; a status error turns into false just below.
    const auto status = std::filesystem::status(source, error);
    // A missing or unreachable source is reported when it is read, with the system's reason.
    if (error || !std::filesystem::exists(status)) return false;
    // "/dev/stdin" on Linux is a character device, so it gives true; a missing path gives false.
    return !std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status);
}

void sayDestinationNeeded(std::ostream& err, std::string_view command, const std::string& source) {
    err << "relvo-convert " << command << " : « " << source
        << " » n'est pas un fichier ordinaire (tube, périphérique) : il n'a pas de DESTINATION par défaut ; "
           "donnez-en une, ou « - » pour écrire sur la sortie standard\n";
}

// Returns null after the message is written; the caller decides what to return.
const StatementFormat* formatNamed(const std::string& name, std::string_view command, std::ostream& err) {
    // The terminal's text, UTF-8 or not, compared in Windows-1252 as the layouts' names are.
    if (const StatementFormat* format = findStatementFormat(decodeStatementText(name).text)) return format;
    // The name is echoed as typed, not in its decoded form.
    err << "relvo-convert " << command << " : format inconnu « " << name
        << " » ; « relvo-convert formats » donne la liste des formats\n";
    return nullptr;
}

// On an unknown key, the message lists every accepted key from accountingPrograms, in that order.
const AccountingProgramProfile* programNamed(const std::string& key, std::string_view command, std::ostream& err) {
    if (const AccountingProgramProfile* profile = profileForKey(key)) return profile;
    err << "relvo-convert " << command << " : --for attend un de ces logiciels :";
    for (const AccountingProgramProfile& profile : accountingPrograms()) err << ' ' << profile.key;
    err << '\n';
    return nullptr;
}

const StatementFormat* formatOfFileNamed(const std::string& path, std::string_view command, std::ostream& err) {
    std::vector<FormatFileError> errors;
    // formatOfFile fills errors when it fails; each error becomes an indented line under the
    // header.
    if (const StatementFormat* format = formatOfFile(path, errors)) return format;
    err << "relvo-convert " << command << " : --format-file : fichier de format fautif\n";
    for (const FormatFileError& error : errors) err << "  " << error.message() << '\n';
    return nullptr;
}

void readUserFormats(const CliContext& context) {
    // Looked up in a formats folder beside the configuration file; each faulty file yields one
    // message, and the command goes on with the rest.
    for (const FormatFileError& error : useUserFormats(context.programFolder / "formats")) {
        context.err << "relvo-convert : format de l'utilisateur laissé de côté : " << error.message() << '\n';
    }
}

int runFormatsCommand(CliContext& context) {
    for (const StatementFormat& format : statementFormats()) {
        // Three tab-separated columns per format: the name, the bank (or a generic wording when
        // the format names none), and the user's file or "intégré" for a built-in format.
        context.out << format.name << '\t' << (format.bank.empty() ? "export TSV de votre banque" : format.bank) << '\t'
                    << (format.isUsers() ? format.origin : "intégré") << '\n';
    }
    // kDone whatever the list holds, even when it holds no formats.
    return kDone;
}

// With "-", the check is whether the output descriptor is itself an open handle to the source
// file.
bool writesIntoSource(const std::string& source, const std::string& destination, const CliContext& context) {
    if (destination == "-") return isDescriptorOfFile(context.outputDescriptor, source);
    return isSameFile(source, destination);
}

// arguments holds the command and its options without the program name; the result is the process
// exit code.
int runCli(const std::vector<std::string>& arguments, CliContext& context) {
    if (arguments.empty()) {
        context.err << kUsage;
        // An empty argument list is wrong usage, not a request for help.
        return kWrongUsage;
    }
    const std::string& command = arguments.front();
    // The command word is dropped, so each command function sees only its own options and files.
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    // Help goes to standard output and succeeds, unlike a missing command, which prints the same
    // text as an error.
    if (command == "--help" || command == "-h") {
        context.out << kUsage;
        return kDone;
    }
    if (command == "--version") {
        // RELVO_VERSION is joined to the literals at compile time, so it must expand to a string
        // literal.
        context.out << "relvo-convert " RELVO_VERSION "\n";
        return kDone;
    }
    // The user's formats are read by the commands that read statements, and by their list.
    if (command == "qif" || command == "ofx" || command == "formats") readUserFormats(context);
    if (command == "qif") return runQifCommand(rest, context);
    if (command == "ofx") return runOfxCommand(rest, context);
    if (command == "modify-ofx") return runModifyOfxCommand(rest, context);
    if (command == "show") return runShowCommand(rest, context);
    if (command == "guess") return runGuessCommand(rest, context);
    if (command == "formats") {
        // formats accepts no arguments: "relvo-convert formats x" prints the complaint followed by
        // the usage.
        if (rest.empty()) return runFormatsCommand(context);
        context.err << "relvo-convert formats : cette commande n'attend aucun argument\n\n" << kUsage;
        return kWrongUsage;
    }
    // Anything else, an option placed before the command included, is an unknown command.
    context.err << "relvo-convert : commande inconnue « " << command << " »\n\n" << kUsage;
    return kWrongUsage;
}

}  // namespace relvo::cli
