/*
 * Reads a format file written in TOML into a FormatFileLayout. readFormatFile parses the text with
 * toml++, and a syntax error gives a single error and no layout. Otherwise FormatFileParser reads
 * the top keys, then the rules, roles, booked statuses and label rules. It records each fault with
 * the file, its line and a dotted key, and reading goes on after a fault. Texts reach the layout
 * as views that come from format_.keep, column names first reduced to their columnKey. The layout
 * is handed out only when no fault was recorded.
 */
#include "read/formats/FormatFile.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <optional>

#include "read/banks/BankRules.h"
#include "read/delimited/FieldText.h"
#include "text/Characters.h"
#include "text/StatementText.h"

namespace relvo {
namespace {

// The keys the top table may hold. checkKeys reports any other key as unknown, and reading goes
// on.
constexpr std::string_view kTopKeys[] = {
    "name",           "bank",           "bankCode",   "separator",   "header",
    "columns",        "columnsByName",  "dateShape",  "decimalMark", "balanceDecimalMark",
    "runningBalance", "bookedStatuses", "heading",    "tableEnd",    "trailer",
    "rows",           "roles",          "labelRules",
};
// Each role names one column, except "labels", which is read as a list of columns.
constexpr std::string_view kRoleKeys[] = {
    "date",    "valueDate", "operationDate", "labels",      "amount",    "debit", "credit", "fee",
    "balance", "account",   "accountLabel",  "accountName", "reference", "payee", "status", "currency",
};
constexpr std::string_view kLabelRuleKeys[] = {"pattern", "kind"};

struct NamedDateForm {
    std::string_view name;
    DateForm form;
};
// The dateShape names a format file may write. dateShapeName looks them up the other way round, by
// form.
constexpr NamedDateForm kDateShapes[] = {
    {"dd/mm/yyyy", DateForm::dayMonthYear},
    {"dd/mm/yy", DateForm::dayMonthShortYear},
    {"yyyy-mm-dd", DateForm::yearMonthDay},
    {"dd-mm-yyyy", DateForm::dayMonthYearDashes},
    {"dd/mm/yyyy|yyyy-mm-dd", DateForm::dayFirstOrIsoDate},
    {"dd/mm/yyyy|dd/mm/yy", DateForm::dayMonthAnyYear},
};

struct NamedKind {
    std::string_view name;
    LabelKind kind;
};
// The kinds a [[labelRules]] entry may name.
constexpr NamedKind kKinds[] = {
    {"cardPayment", LabelKind::cardPayment}, {"cashWithdrawal", LabelKind::cashWithdrawal},
    {"directDebit", LabelKind::directDebit}, {"transfer", LabelKind::transfer},
    {"cheque", LabelKind::cheque},           {"fee", LabelKind::fee},
    {"interest", LabelKind::interest},
};

template <std::size_t Count>
bool isOneOf(const std::string_view (&names)[Count], std::string_view name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// A format file's text (UTF-8) as the statements' text is (Windows-1252).
std::string statementText(std::string_view utf8) { return decodeStatementText(utf8).text; }

// The line toml++ gives for the node, counted from 1. It places each fault in the file.
int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// Reads one format file into a layout, gathering every fault rather than stopping at the first.
class FormatFileParser {
public:
    FormatFileParser(std::string_view file, FormatFileLayout& format) : file_(file), format_(format) {}

    // The order matters. The header kind is set before readRules checks it, "columns" is read
    // before the roles are checked against it, and the roles are read before "bookedStatuses"
    // checks layout.status.
    std::vector<FormatFileError> read(const toml::table& root) {
        ColumnLayout& layout = format_.layout;
        checkKeys(root, kTopKeys, "");
        // A missing "name" is reported and reading goes on. "bank" falls back to the name read
        // here.
        if (const auto name = text(root, "name", true)) layout.name = format_.keep(*name);
        layout.bank = format_.keep(text(root, "bank").value_or(std::string(layout.name)));
        if (const auto bankCode = text(root, "bankCode")) {
            // "30004" passes, while "3000" or "3000A" is reported and leaves bankCode as it was.
            const bool fiveDigits = bankCode->size() == 5 && std::all_of(bankCode->begin(), bankCode->end(), isDigit);
            if (fiveDigits)
                layout.bankCode = format_.keep(*bankCode);
            else
                fault(root, "bankCode", "le code de la banque a cinq chiffres");
        }
        if (const auto separator = text(root, "separator")) {
            // The size is counted in bytes of the UTF-8 text. TOML's "\t" is one tab byte and
            // passes, while a character of two UTF-8 bytes is reported.
            if (separator->size() == 1)
                layout.separator = separator->front();
            else
                fault(root, "separator", "un seul caractère est attendu (\";\", \",\", \"\\t\"...)");
        }
        if (const auto header = text(root, "header")) {
            if (*header == "required")
                layout.headerLine = ColumnLayout::Header::required;
            else if (*header == "optional")
                layout.headerLine = ColumnLayout::Header::optional;
            else if (*header == "none")
                layout.headerLine = ColumnLayout::Header::none;
            else
                fault(root, "header", "valeur attendue : \"required\", \"optional\" ou \"none\"");
        }
        // "columns" is required. An empty list is reported but still counts as read, so the roles
        // are then checked against no columns.
        const auto columns = texts(root, "columns", true);
        if (columns) {
            for (const std::string& column : *columns) layout.columns.push_back(keepKey(column));
        }
        // Without its columns, the roles cannot be checked against them: one fault is enough.
        columnsRead_ = columns.has_value();
        // A missing flag gives false. A flag that is not a boolean is reported and also gives
        // false.
        layout.columnsByName = flag(root, "columnsByName").value_or(false);
        layout.runningBalance = flag(root, "runningBalance").value_or(false);
        if (const auto shape = text(root, "dateShape")) {
            const auto found = std::find_if(std::begin(kDateShapes), std::end(kDateShapes),
                                            [&](const NamedDateForm& named) { return named.name == *shape; });
            if (found != std::end(kDateShapes))
                layout.dateForm = found->form;
            else
                fault(root, "dateShape", "forme de date inconnue « " + *shape + " » (dd/mm/yyyy, yyyy-mm-dd...)");
        }
        // The decimal mark is "," when absent or wrong. The balance's mark is 0 in that case.
        layout.decimalMark = decimalMark(root, "decimalMark").value_or(',');
        layout.balanceDecimalMark = decimalMark(root, "balanceDecimalMark").value_or(0);
        readRules(root);
        readRoles(root);
        if (const auto statuses = texts(root, "bookedStatuses")) {
            for (const std::string& status : *statuses) layout.bookedStatuses.push_back(keepKey(status));
            // This holds also when "roles" was missing altogether, which then gives both faults.
            if (layout.status.empty()) fault(root, "bookedStatuses", "il faut aussi le rôle « roles.status »");
        }
        readLabelRules(root);
        return std::move(errors_);
    }

private:
    // A fault given by its line. The overload below finds the line of the key's node, or of its
    // table when the key is absent, as it is for a missing required key.
    void fault(int line, std::string key, std::string reason) {
        errors_.push_back({std::string(file_), line, std::move(key), std::move(reason)});
    }
    void fault(const toml::table& table, std::string_view key, std::string reason) {
        const toml::node* node = table.get(key);
        fault(lineOf(node != nullptr ? *node : table), prefix(table) + std::string(key), std::move(reason));
    }

    // The prefix is chosen by which table this is. roles_ and labelRule_ point at the table being
    // read, and labelRule_ is reset afterwards so that root keys get no prefix.
    std::string prefix(const toml::table& table) const {
        if (&table == roles_) return "roles.";
        if (&table == labelRule_) return "labelRules.";
        return "";
    }

    template <std::size_t Count>
    void checkKeys(const toml::table& table, const std::string_view (&known)[Count], std::string_view prefix) {
        // Each unknown key is reported separately, at its own line.
        for (const auto& [key, node] : table) {
            if (!isOneOf(known, key.str()))
                fault(lineOf(node), std::string(prefix) + std::string(key.str()), "clé inconnue");
        }
    }

    // Gives nothing both for an absent key and for one that is not a string. Only the second is
    // reported, and the first only when the key is required.
    std::optional<std::string> text(const toml::table& table, std::string_view key, bool required = false) {
        const toml::node* node = table.get(key);
        if (node == nullptr) {
            if (required) fault(table, key, "clé obligatoire absente");
            return std::nullopt;
        }
        if (const auto value = node->value<std::string>()) return *value;
        fault(table, key, "un texte entre guillemets est attendu");
        return std::nullopt;
    }

    std::optional<std::vector<std::string>> texts(const toml::table& table, std::string_view key,
                                                  bool required = false) {
        const toml::node* node = table.get(key);
        if (node == nullptr) {
            if (required) fault(table, key, "clé obligatoire absente");
            return std::nullopt;
        }
        const toml::array* array = node->as_array();
        std::vector<std::string> values;
        // Stops at the first value that is not a string. The size check then tells it apart: for
        // ["a", 1], one value is read against two elements, so the key is reported. A key that is
        // not an array leaves array null and is reported the same way.
        for (std::size_t index = 0; array != nullptr && index < array->size(); ++index) {
            const auto value = (*array)[index].value<std::string>();
            if (!value) break;
            values.push_back(*value);
        }
        if (array == nullptr || values.size() != array->size()) {
            fault(table, key, "une liste de textes est attendue ([\"...\", \"...\"])");
            return std::nullopt;
        }
        // A required empty list is reported but still returned, so the caller goes on with no
        // entries.
        if (required && values.empty()) fault(table, key, "la liste ne peut être vide");
        return values;
    }

    std::optional<bool> flag(const toml::table& table, std::string_view key) {
        const toml::node* node = table.get(key);
        if (node == nullptr) return std::nullopt;
        if (const auto value = node->value<bool>()) return *value;
        fault(table, key, "true ou false est attendu");
        return std::nullopt;
    }

    std::optional<char> decimalMark(const toml::table& table, std::string_view key) {
        const auto mark = text(table, key);
        if (!mark) return std::nullopt;
        // Only the exact texts "," and "." are accepted.
        if (*mark == "," || *mark == ".") return mark->front();
        fault(table, key, "\",\" ou \".\" est attendu");
        return std::nullopt;
    }

    // A column as the layout compares it: its key (columnKey), whether the file writes it as the
    // header does ("Libellé") or as its key ("libelle").
    std::string_view keepKey(std::string_view column) { return format_.keep(columnKey(statementText(column))); }

    // A role's column, which must be one of the layout's columns.
    std::string_view role(const toml::table& roles, std::string_view key) {
        // An absent role gives the empty view without a fault. The roles that are required check
        // for themselves.
        const auto column = text(roles, key);
        if (!column) return {};
        const std::string_view kept = keepKey(*column);
        const auto& columns = format_.layout.columns;
        // When "columns" failed, the roles are not checked, so one fault stands for all of them.
        if (columnsRead_ && std::find(columns.begin(), columns.end(), kept) == columns.end()) {
            fault(roles, key, "la colonne « " + *column + " » n'est pas dans « columns »");
        }
        return kept;
    }

    void readRoles(const toml::table& root) {
        const toml::node* node = root.get("roles");
        roles_ = node != nullptr ? node->as_table() : nullptr;
        if (roles_ == nullptr) {
            fault(node != nullptr ? lineOf(*node) : 1, "roles",
                  node != nullptr ? "une table est attendue ([roles])" : "table obligatoire absente");
            return;
        }
        const toml::table& roles = *roles_;
        checkKeys(roles, kRoleKeys, "roles.");
        ColumnLayout& layout = format_.layout;
        layout.date = role(roles, "date");
        // role() does not report an absent key, so the required date is checked here.
        if (roles.get("date") == nullptr) fault(roles, "date", "rôle obligatoire absent");
        layout.valueDate = role(roles, "valueDate");
        layout.operationDate = role(roles, "operationDate");
        if (const auto labels = texts(roles, "labels", true)) {
            for (const std::string& label : *labels) {
                layout.labels.push_back(keepKey(label));
                const auto& columns = layout.columns;
                // Each label column missing from "columns" gives its own fault, all under the key
                // "roles.labels".
                if (columnsRead_ && std::find(columns.begin(), columns.end(), layout.labels.back()) == columns.end()) {
                    fault(roles, "labels", "la colonne « " + label + " » n'est pas dans « columns »");
                }
            }
        }
        layout.amount = role(roles, "amount");
        layout.debit = role(roles, "debit");
        layout.credit = role(roles, "credit");
        const bool amount = roles.get("amount") != nullptr;
        const bool debit = roles.get("debit") != nullptr, credit = roles.get("credit") != nullptr;
        // An amount is read either from one "amount" column or from the pair "debit" and "credit".
        // "amount" with "debit" is reported on "amount". "debit" alone is reported on "credit",
        // the one it lacks.
        if (amount && (debit || credit)) {
            fault(roles, "amount",
                  "un montant se lit d'une colonne « amount » ou de deux « debit » et « credit », "
                  "pas des deux");
        } else if (!amount && !debit && !credit) {
            fault(roles, "amount", "rôle obligatoire absent (ou « debit » et « credit »)");
        } else if (debit != credit) {
            fault(roles, debit ? "credit" : "debit", "rôle obligatoire absent à côté de son pareil");
        }
        layout.fee = role(roles, "fee");
        layout.balance = role(roles, "balance");
        layout.account = role(roles, "account");
        layout.accountLabel = role(roles, "accountLabel");
        layout.accountName = role(roles, "accountName");
        layout.reference = role(roles, "reference");
        layout.payee = role(roles, "payee");
        layout.status = role(roles, "status");
        layout.currency = role(roles, "currency");
    }

    // The code a layout needs besides its data, by name.
    void readRules(const toml::table& root) {
        ColumnLayout& layout = format_.layout;
        // An absent key leaves the rule as it was. A name that find does not know makes the rule
        // null and is reported.
        const auto named = [&](std::string_view key, auto find, auto& rule) {
            const auto name = text(root, key);
            if (!name) return;
            rule = find(*name);
            if (rule == nullptr) fault(root, key, "aucune règle ne s'appelle « " + *name + " »");
        };
        named("heading", headingRuleNamed, layout.preamble);
        named("tableEnd", tableEndRuleNamed, layout.endsTable);
        named("trailer", trailerRuleNamed, layout.trailer);
        named("rows", rowRuleNamed, layout.isRow);
        // Checking root.get("rows") keeps a named but unknown row rule from being reported a
        // second time here.
        if (layout.headerLine != ColumnLayout::Header::required && layout.isRow == nullptr &&
            root.get("rows") == nullptr) {
            fault(root, "header", "sans ligne d'en-tête obligatoire, il faut la règle de ses lignes (« rows »)");
        }
    }

    void readLabelRules(const toml::table& root) {
        const toml::node* node = root.get("labelRules");
        if (node == nullptr) return;
        const toml::array* rules = node->as_array();
        // Checking is_array_of_tables makes as_table non-null for every entry below.
        if (rules == nullptr || !rules->is_array_of_tables()) {
            fault(root, "labelRules", "des tables [[labelRules]] sont attendues");
            return;
        }
        for (const toml::node& entry : *rules) {
            const toml::table& rule = *entry.as_table();
            labelRule_ = &rule;
            checkKeys(rule, kLabelRuleKeys, "labelRules.");
            const auto pattern = text(rule, "pattern", true);
            const auto kindName = text(rule, "kind", true);
            // A missing pattern or kind has already been reported, and the entry is skipped.
            if (!pattern || !kindName) continue;
            const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                           [&](const NamedKind& named) { return named.name == *kindName; });
            if (kind == std::end(kKinds)) {
                fault(rule, "kind", "sorte d'opération inconnue « " + *kindName + " » (cardPayment, transfer...)");
                continue;
            }
            // The pattern is turned into Windows-1252 like the statements' text before it is kept.
            format_.labelRules.push_back({format_.keep(statementText(*pattern)), kind->kind});
        }
        labelRule_ = nullptr;
        // Assigned after the loop, so the layout gets every rule that was read without fault.
        format_.layout.labelRules = format_.labelRules;
    }

    std::string_view file_;
    FormatFileLayout& format_;
    bool columnsRead_ = false;
    const toml::table* roles_ = nullptr;
    const toml::table* labelRule_ = nullptr;
    std::vector<FormatFileError> errors_;
};

}  // namespace

// Gives the first name of kDateShapes for the form, or the empty view for a form not listed there.
std::string_view dateShapeName(DateForm form) {
    const auto found = std::find_if(std::begin(kDateShapes), std::end(kDateShapes),
                                    [form](const NamedDateForm& named) { return named.form == form; });
    return found == std::end(kDateShapes) ? std::string_view() : found->name;
}

// Builds "file, ligne N, clé « key » : reason". The line part is left out when the line is 0 or
// less, and the key part when the key is empty, as it is for a syntax error.
std::string FormatFileError::message() const {
    std::string text = file;
    if (line > 0) text += ", ligne " + std::to_string(line);
    if (!key.empty()) text += ", clé « " + key + " »";
    return text + " : " + reason;
}

FormatFileReading readFormatFile(std::string_view text, std::string_view file) {
    FormatFileReading reading;
    toml::table root;
    try {
        // A syntax error gives a single error with its line and no key. The parser never runs.
        root = toml::parse(text, file);
    } catch (const toml::parse_error& error) {
        const int line = static_cast<int>(error.source().begin.line);
        reading.errors.push_back({std::string(file), line, {}, std::string(error.description())});
        return reading;
    }
    auto format = std::make_unique<FormatFileLayout>();
    reading.errors = FormatFileParser(file, *format).read(root);
    // With any fault, reading.format stays empty, and only the errors reach the caller.
    if (reading.errors.empty()) reading.format = std::move(format);
    return reading;
}

}  // namespace relvo
