/*
 * Checks readFormatFile, which takes the text of a TOML format file and a file name and returns a
 * FormatFileReading. When the file is sound, `format` holds a parsed layout; otherwise `errors`
 * lists each fault with its file, line, key and a French reason. The tests cover a file holding
 * every key, the defaults a minimal file gets, and a parameterized table of single faults built by
 * editing that minimal file. They also check that several faults in one file are all gathered, and
 * that the built-in format texts read. Column titles and role values come back as keys, lowercase
 * with accents dropped, so "Libellé" reads as "libelle".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "read/banks/BankRules.h"
#include "read/formats/BuiltinFormatTexts.h"
#include "read/formats/FormatFile.h"

namespace relvo {
namespace {

// A whole good file: every key a format file may hold.
constexpr std::string_view kWholeFile = R"(# a comment
name = "Banque d'essai"
bank = "Essai"
bankCode = "12345"
separator = ","
header = "optional"
columns = ["Date", "Libellé", "Débit", "Crédit", "Solde", "Compte", "Nom", "Réf", "Tiers", "État", "Devise",
           "Frais", "Valeur", "Opération", "Espace"]
columnsByName = true
runningBalance = true
bookedStatuses = ["Réglé"]
dateShape = "dd/mm/yyyy|yyyy-mm-dd"
decimalMark = "."
balanceDecimalMark = ","
heading = "caisse-epargne"
tableEnd = "caisse-epargne"
trailer = "caisse-epargne"
rows = "bnp-paribas"

[roles]
date = "Date"
valueDate = "Valeur"
operationDate = "Opération"
labels = ["Libellé", "Tiers"]
debit = "Débit"
credit = "Crédit"
fee = "Frais"
balance = "Solde"
account = "Compte"
accountLabel = "Nom"
accountName = "Espace"
reference = "Réf"
payee = "Tiers"
status = "État"
currency = "Devise"

[[labelRules]]
pattern = "Prélèvement {payee}"
kind = "directDebit"

[[labelRules]]
pattern = "CB {payee}"
kind = "cardPayment"
)";

// Each key maps to a layout field, and a text value that names a choice becomes an enum or a
// function. "optional" gives Header::optional, and the two date shapes joined by "|" give
// DateForm::dayFirstOrIsoDate. The heading, tableEnd, trailer and rows names select functions
// declared in BankRules.h, which are compared below by address.
TEST(FormatFileTest, ReadsEveryKeyOfAWholeFile) {
    const FormatFileReading reading = readFormatFile(kWholeFile, "essai.toml");
    // The message is only streamed when the assertion fails, that is when errors holds at least
    // one entry, so front() has an element to read.
    ASSERT_TRUE(reading.errors.empty()) << reading.errors.front().message();
    ASSERT_TRUE(reading.format);
    const ColumnLayout& layout = reading.format->layout;
    EXPECT_EQ(layout.name, "Banque d'essai");
    EXPECT_EQ(layout.bank, "Essai");
    EXPECT_EQ(layout.separator, ',');
    EXPECT_EQ(layout.headerLine, ColumnLayout::Header::optional);
    // Columns and roles as the layout compares them: by their keys.
    ASSERT_EQ(layout.columns.size(), 15u);
    // Index 1 is the second title, "Libellé", held as its key.
    EXPECT_EQ(layout.columns[1], "libelle");
    EXPECT_TRUE(layout.columnsByName);
    EXPECT_TRUE(layout.runningBalance);
    // Statuses are keyed like columns: "Réglé" is held as "regle".
    EXPECT_EQ(layout.bookedStatuses, std::vector<std::string_view>{"regle"});
    EXPECT_EQ(layout.dateForm, DateForm::dayFirstOrIsoDate);
    EXPECT_EQ(layout.decimalMark, '.');
    // The balance column may use its own decimal mark: "." for the amounts here, "," for the
    // balance.
    EXPECT_EQ(layout.balanceDecimalMark, ',');
    EXPECT_EQ(layout.preamble, caisseEpargneHeading);
    EXPECT_EQ(layout.endsTable, endsCaisseEpargneTable);
    EXPECT_EQ(layout.trailer, caisseEpargneTrailer);
    EXPECT_EQ(layout.isRow, isBnpParibasRow);
    EXPECT_EQ(layout.date, "date");
    EXPECT_EQ(layout.valueDate, "valeur");
    EXPECT_EQ(layout.operationDate, "operation");
    // Labels keep the order of the list in the file, each held as its key.
    EXPECT_EQ(layout.labels, (std::vector<std::string_view>{"libelle", "tiers"}));
    EXPECT_EQ(layout.debit, "debit");
    EXPECT_EQ(layout.credit, "credit");
    EXPECT_EQ(layout.fee, "frais");
    EXPECT_EQ(layout.balance, "solde");
    EXPECT_EQ(layout.account, "compte");
    EXPECT_EQ(layout.accountLabel, "nom");
    EXPECT_EQ(layout.accountName, "espace");
    EXPECT_EQ(layout.bankCode, "12345");
    EXPECT_EQ(layout.reference, "ref");
    EXPECT_EQ(layout.payee, "tiers");
    EXPECT_EQ(layout.status, "etat");
    EXPECT_EQ(layout.currency, "devise");
    // Label patterns in Windows-1252, as the labels they are compared with.
    ASSERT_EQ(layout.labelRules.size(), 2u);
    EXPECT_EQ(layout.labelRules[0].pattern, "Pr\xE9l\xE8vement {payee}");
    EXPECT_EQ(layout.labelRules[0].kind, LabelKind::directDebit);
    EXPECT_EQ(layout.labelRules[1].kind, LabelKind::cardPayment);
}

// The least a file may hold: name, columns, and a [roles] table with date, labels and amount. Its
// lines are 1 (name), 2 (columns), 3 ([roles]), 4 (date), 5 (labels) and 6 (amount). The expected
// line numbers of the fault table count from these.
constexpr std::string_view kSmallest = R"(name = "Petite"
columns = ["Date", "Libellé", "Montant"]
[roles]
date = "Date"
labels = ["Libellé"]
amount = "Montant"
)";

// Left out, the layout takes its bank from the name, a ';' separator, a required header line,
// day/month/year dates, a ',' decimal mark, no preamble function and no label rules.
TEST(FormatFileTest, ASmallFileTakesTheUsualValuesForWhatItLeavesOut) {
    const FormatFileReading reading = readFormatFile(kSmallest, "petite.toml");
    ASSERT_TRUE(reading.format);
    const ColumnLayout& layout = reading.format->layout;
    EXPECT_EQ(layout.bank, "Petite");
    EXPECT_EQ(layout.separator, ';');
    EXPECT_EQ(layout.headerLine, ColumnLayout::Header::required);
    EXPECT_EQ(layout.dateForm, DateForm::dayMonthYear);
    EXPECT_EQ(layout.decimalMark, ',');
    EXPECT_EQ(layout.amount, "montant");
    EXPECT_EQ(layout.preamble, nullptr);
    EXPECT_TRUE(layout.labelRules.empty());
}

// One faulty file and what its single error must say. `what` names the case in test output, `line`
// is the 1-based line expected, and `key` is the dotted path, a table's key prefixed by the table
// as in "roles.solde". `reason` is a piece the reason text must contain.
struct Fault {
    const char* what;
    std::string text;  // the file
    int line;
    const char* key;
    const char* reason;  // a part of the reason
};

// Copies kSmallest and replaces the first occurrence of `from` with `to`. `from` must occur in
// kSmallest: when it does not, find gives npos and replace throws std::out_of_range.
std::string smallestWith(std::string_view from, std::string_view to) {
    std::string text(kSmallest);
    text.replace(text.find(from), from.size(), to);
    return text;
}

const Fault kFaults[] = {
    {"unknown key", smallestWith("name = \"Petite\"\n", "name = \"Petite\"\nseparateur = \";\"\n"), 2, "separateur",
     "clé inconnue"},
    {"unknown role", smallestWith("amount = \"Montant\"", "amount = \"Montant\"\nsolde = \"Montant\""), 7,
     "roles.solde", "clé inconnue"},
    {"unknown label rule key",
     std::string(kSmallest) + "[[labelRules]]\npattern = \"CB {payee}\"\nkind = \"fee\"\ntype = \"fee\"\n", 10,
     "labelRules.type", "clé inconnue"},
    {"missing name", smallestWith("name = \"Petite\"\n", ""), 1, "name", "obligatoire"},
    {"missing columns", smallestWith("columns = [\"Date\", \"Libellé\", \"Montant\"]\n", ""), 1, "columns",
     "obligatoire"},
    {"missing date role", smallestWith("date = \"Date\"\n", ""), 3, "roles.date", "rôle obligatoire"},
    {"missing amount role", smallestWith("amount = \"Montant\"\n", ""), 3, "roles.amount", "rôle obligatoire"},
    {"debit without credit", smallestWith("amount = \"Montant\"", "debit = \"Montant\""), 3, "roles.credit",
     "rôle obligatoire"},
    {"amount and debit", smallestWith("amount = \"Montant\"", "amount = \"Montant\"\ndebit = \"Date\""), 6,
     "roles.amount", "pas des deux"},
    {"missing roles table", std::string(kSmallest.substr(0, kSmallest.find("[roles]"))), 1, "roles",
     "table obligatoire"},
    {"role outside the columns", smallestWith("amount = \"Montant\"", "amount = \"Somme\""), 6, "roles.amount",
     "« Somme » n'est pas dans « columns »"},
    {"label outside the columns", smallestWith("labels = [\"Libellé\"]", "labels = [\"Texte\"]"), 5, "roles.labels",
     "« Texte » n'est pas dans « columns »"},
    {"separator of two characters", smallestWith("name = \"Petite\"\n", "name = \"Petite\"\nseparator = \";;\"\n"), 2,
     "separator", "un seul caractère"},
    {"unknown header value", smallestWith("name = \"Petite\"\n", "name = \"Petite\"\nheader = \"yes\"\n"), 2, "header",
     "\"required\""},
    {"headerless without row rule", smallestWith("name = \"Petite\"\n", "name = \"Petite\"\nheader = \"none\"\n"), 2,
     "header", "rows"},
    {"unknown date shape", smallestWith("name = \"Petite\"\n", "name = \"Petite\"\ndateShape = \"JJ/MM/AAAA\"\n"), 2,
     "dateShape", "JJ/MM/AAAA"},
    {"bank code not five digits", smallestWith("name = \"Petite\"\n", "name = \"Petite\"\nbankCode = \"4061\"\n"), 2,
     "bankCode", "cinq chiffres"},
    {"bad decimal mark", smallestWith("name = \"Petite\"\n", "name = \"Petite\"\ndecimalMark = \";\"\n"), 2,
     "decimalMark", "\",\" ou \".\""},
    {"unknown heading rule", smallestWith("name = \"Petite\"\n", "name = \"Petite\"\nheading = \"lcl\"\n"), 2,
     "heading", "« lcl »"},
    {"unknown row rule", smallestWith("name = \"Petite\"\n", "name = \"Petite\"\nrows = \"lcl\"\n"), 2, "rows",
     "« lcl »"},
    {"unknown label kind", std::string(kSmallest) + "[[labelRules]]\npattern = \"CB {payee}\"\nkind = \"carte\"\n", 9,
     "labelRules.kind", "« carte »"},
    {"label rule without pattern", std::string(kSmallest) + "[[labelRules]]\nkind = \"fee\"\n", 7, "labelRules.pattern",
     "obligatoire"},
    {"booked statuses without status",
     smallestWith("name = \"Petite\"\n", "name = \"Petite\"\nbookedStatuses = [\"ok\"]\n"), 2, "bookedStatuses",
     "roles.status"},
    {"name not a text", smallestWith("name = \"Petite\"", "name = 12"), 1, "name", "texte"},
    {"columns not texts", smallestWith("columns = [\"Date\", \"Libellé\", \"Montant\"]", "columns = [\"Date\", 2]"), 2,
     "columns", "liste de textes"},
    {"flag not a boolean", smallestWith("name = \"Petite\"\n", "name = \"Petite\"\ncolumnsByName = \"oui\"\n"), 2,
     "columnsByName", "true ou false"},
    {"labels not a list", smallestWith("labels = [\"Libellé\"]", "labels = \"Libellé\""), 5, "roles.labels",
     "liste de textes"},
    {"not TOML", smallestWith("name = \"Petite\"", "name = \"Petite"), 1, "", ""},
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print a parameter in
// its output, so only the case name is shown instead of the whole struct.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.what; }

class FormatFileFaultTest : public testing::TestWithParam<Fault> {};

// Each faulty file must give no format and exactly one error, whose file, line and key match and
// whose reason contains the expected piece.
TEST_P(FormatFileFaultTest, NamesTheFileTheLineAndTheKey) {
    const Fault& fault = GetParam();
    const FormatFileReading reading = readFormatFile(fault.text, "mien.toml");
    EXPECT_FALSE(reading.format);
    // Both the first and last messages are printed, so a failure with two errors shows each of
    // them.
    ASSERT_EQ(reading.errors.size(), 1u) << reading.errors.front().message() << " / "
                                         << reading.errors.back().message();
    const FormatFileError& error = reading.errors.front();
    EXPECT_EQ(error.file, "mien.toml");
    EXPECT_EQ(error.line, fault.line);
    EXPECT_EQ(error.key, fault.key);
    EXPECT_NE(error.reason.find(fault.reason), std::string::npos) << error.reason;
    // rfind from position 0 can only match at the start, so a result of 0 means the message begins
    // with "mien.toml, ligne N", for instance ligne 2 for a key inserted after name.
    EXPECT_EQ(error.message().rfind("mien.toml, ligne " + std::to_string(fault.line), 0), 0u) << error.message();
}

// One test instance is made for each entry of kFaults.
INSTANTIATE_TEST_SUITE_P(EachFault, FormatFileFaultTest, testing::ValuesIn(kFaults));

TEST(FormatFileTest, GathersEveryFaultOfAFile) {
    const std::string text =
        smallestWith("name = \"Petite\"\n", "name = \"Petite\"\nseparateur = \";\"\nheading = \"x\"\n");
    const FormatFileReading reading = readFormatFile(text, "mien.toml");
    ASSERT_EQ(reading.errors.size(), 2u);
    EXPECT_EQ(reading.errors[0].key, "separateur");
    EXPECT_EQ(reading.errors[1].key, "heading");
}

// Every built-in format file reads without a fault.
TEST(FormatFileTest, EveryBuiltInFileReads) {
    // An empty list would let the loop below pass without reading anything.
    ASSERT_FALSE(builtinFormatTexts().empty());
    for (const BuiltinFormatText& file : builtinFormatTexts()) {
        const FormatFileReading reading = readFormatFile(file.text, file.file);
        EXPECT_TRUE(reading.format) << file.file << ": " << reading.errors.front().message();
    }
}

}  // namespace
}  // namespace relvo
