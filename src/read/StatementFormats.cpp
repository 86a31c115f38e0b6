#include "read/StatementFormats.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "read/UnrecognisedText.h"
#include "read/banks/BankLayouts.h"
#include "read/delimited/ColumnReader.h"
#include "read/delimited/DelimitedRecords.h"
#include "read/delimited/FieldText.h"
#include "read/formats/FormatFolder.h"
#include "read/tsv/TsvFields.h"
#include "read/tsv/TsvLines.h"
#include "read/tsv/TsvReader.h"
#include "text/Characters.h"

namespace relvo {
namespace {

// The formats, and the user's format files they read.
struct FormatTable {
    std::vector<StatementFormat> formats;
    std::vector<UserFormat> userFormats;
    // The files named for one reading, kept apart: they are neither listed nor recognised.
    std::deque<UserFormat> namedFiles;
    std::deque<StatementFormat> namedFileFormats;
};

std::vector<StatementFormat> builtinFormats() {
    std::vector<StatementFormat> formats{{kTsvFormatName, {}, nullptr}};
    for (const ColumnLayout* layout : bankLayouts()) formats.push_back({layout->name, layout->bank, layout});
    return formats;
}

FormatTable& formatTable() {
    static FormatTable table{builtinFormats(), {}, {}, {}};
    return table;
}

StatementFormat formatOf(const UserFormat& user) {
    const ColumnLayout& layout = user.format->layout;
    return {layout.name, layout.bank, &layout, user.path};
}

// The separators a spreadsheet writes when it saves a bank's file again.
constexpr char kSeparators[] = {';', ',', '\t'};

// The layout with another separator, as a spreadsheet saves its file again.
std::optional<ColumnLayout> resaved(const ColumnLayout& layout, char separator) {
    if (separator == 0 || separator == layout.separator) return std::nullopt;
    ColumnLayout copy = layout;
    copy.separator = separator;
    return copy;
}

struct Recognition {
    std::vector<const StatementFormat*> whole;        // bank layouts that recognise the text
    const StatementFormat* setAside = nullptr;        // a built-in one that does too, set aside for the user's
    std::vector<const StatementFormat*> bankOnly;     // bank layouts whose bank wrote it, in another variant
    std::vector<const StatementFormat*> columnsOnly;  // bank layouts whose columns it has, under another heading
    std::vector<const StatementFormat*> forgiven;     // bank layouts that read it despite a difference
    std::string bankOnlyDifference;                   // how its header differs from the first bankOnly's
    char separator = 0;                               // the separator they read it with, when not their own
};

Recognition recognise(std::string_view text) {
    Recognition recognition;
    TextHeads heads(text);
    for (const StatementFormat& format : statementFormats()) {
        if (format.layout == nullptr) continue;
        const LayoutMatch match = heads.match(*format.layout);
        if (match == LayoutMatch::whole) recognition.whole.push_back(&format);
        if (match == LayoutMatch::bankOnly) {
            if (recognition.bankOnly.empty()) recognition.bankOnlyDifference = heads.columnDifference(*format.layout);
            recognition.bankOnly.push_back(&format);
        }
        if (match == LayoutMatch::columnsOnly) recognition.columnsOnly.push_back(&format);
        if (match == LayoutMatch::forgiven) recognition.forgiven.push_back(&format);
    }
    // A file its layout does not read may be one saved again by a spreadsheet with another separator.
    for (const char separator : kSeparators) {
        if (!recognition.whole.empty()) break;
        for (const StatementFormat& format : statementFormats()) {
            const auto layout = format.layout != nullptr ? resaved(*format.layout, separator) : std::nullopt;
            if (layout && heads.match(*layout) == LayoutMatch::whole) recognition.whole.push_back(&format);
        }
        // The same bank's layouts that differ by their separator alone read its file alike.
        const auto sameBank = [&](const StatementFormat* format) {
            return format->bank == recognition.whole.front()->bank;
        };
        if (std::all_of(recognition.whole.begin(), recognition.whole.end(), sameBank))
            recognition.whole.resize(std::min<std::size_t>(recognition.whole.size(), 1));
        if (!recognition.whole.empty()) recognition.separator = separator;
    }
    // A header that differs in what does not matter is forgiven, when no layout reads the file as it
    // is and one layout alone forgives it, or accounts for more of its columns than the others.
    auto& forgiven = recognition.forgiven;
    if (recognition.whole.empty() && forgiven.size() > 1) {
        std::vector<std::size_t> unmatched;
        for (const StatementFormat* format : forgiven) unmatched.push_back(heads.forgivenColumns(*format->layout));
        const std::size_t fewest = *std::min_element(unmatched.begin(), unmatched.end());
        if (std::count(unmatched.begin(), unmatched.end(), fewest) == 1) {
            forgiven = {forgiven[static_cast<std::size_t>(std::find(unmatched.begin(), unmatched.end(), fewest) -
                                                          unmatched.begin())]};
        }
    }
    if (recognition.whole.empty() && forgiven.size() == 1) recognition.whole = forgiven;
    // A user's format that reads the same file as a built-in one is the user's choice.
    auto& whole = recognition.whole;
    const auto builtin =
        std::find_if(whole.begin(), whole.end(), [](const auto* format) { return !format->isUsers(); });
    if (builtin != whole.end() && std::any_of(whole.begin(), whole.end(), [](auto* f) { return f->isUsers(); })) {
        recognition.setAside = *builtin;
        std::erase_if(whole, [](const StatementFormat* format) { return !format->isUsers(); });
    }
    return recognition;
}

Statement readWith(const StatementFormat& format, std::string_view text, LabelReading labels, char separator = 0) {
    if (format.layout != nullptr) {
        const auto layout = resaved(*format.layout, separator);
        return readLayout(layout ? *layout : *format.layout, text, labels);
    }
    Statement statement = readTsvStatement(text, labels);
    statement.formatName = format.name;
    return statement;
}

// The separator a layout named by the user reads the text with: its own, or the first with which
// it recognises the text.
char forcedSeparator(const StatementFormat& format, std::string_view text) {
    if (format.layout == nullptr || matchLayout(*format.layout, text) != LayoutMatch::none) return 0;
    for (const char separator : kSeparators) {
        const auto layout = resaved(*format.layout, separator);
        if (layout && matchLayout(*layout, text) == LayoutMatch::whole) return separator;
    }
    return 0;
}

// The TAB export's shape: its operation lines are a date, a label and an amount (two more fields
// may follow, unused). A bank's file saved with TABs whose second column is another date (a value
// date) would have that date read as the label, and is not taken for it.
bool hasTsvShape(std::string_view text) {
    TsvLineReader reader(text);
    for (TsvLine line; reader.next(line);) {
        if (!startsWithDateShape(line.text)) continue;
        const std::size_t labelStart = line.text.find('\t');
        return labelStart == std::string_view::npos || !startsWithDateShape(line.text.substr(labelStart + 1));
    }
    return true;
}

bool isTsvExport(std::string_view text) { return recognisesTsvStatement(text) && hasTsvShape(text); }

// For a statement a bank's layout read without a single operation line: says which layout read it
// and what it did not find, its columns or any row under them.
void sayWhyEmpty(const StatementFormat& format, bool columnsFound, Statement& statement) {
    if (!statement.operations.empty() || !statement.skippedLines.empty()) return;
    const std::string name = "« " + std::string(format.name) + " »";
    if (!columnsFound && format.layout->headerLine != ColumnLayout::Header::none) {
        std::string columns;
        for (const std::string_view column : format.layout->columns) {
            columns += columns.empty() ? "" : " ; ";
            columns += column;
        }
        statement.emptyReason = "Ce fichier ne se lit pas selon le format " + name +
                                " : son en-tête n'a pas les colonnes de ce format (" + columns + ").";
    } else if (!columnsFound) {
        statement.emptyReason = "Ce fichier ne se lit pas selon le format " + name +
                                " : aucune de ses lignes n'a la forme de ses opérations.";
    } else {
        statement.emptyReason = "Ce fichier se lit selon le format " + name + ", mais il n'a aucune ligne d'opération.";
    }
}

}  // namespace

std::span<const StatementFormat> statementFormats() { return formatTable().formats; }

std::vector<FormatFileError> useUserFormats(const std::filesystem::path& folder) {
    FormatTable& table = formatTable();
    FormatFolderReading reading = readFormatFolder(folder);
    table.formats = builtinFormats();
    table.userFormats = std::move(reading.formats);
    for (const UserFormat& user : table.userFormats) table.formats.push_back(formatOf(user));
    return reading.errors;
}

namespace {

// The format read, kept as long as the program runs; nothing when it holds faults.
const StatementFormat* keptFormat(FormatFileReading reading, std::string origin, std::vector<FormatFileError>& errors) {
    errors = std::move(reading.errors);
    if (!reading.format) return nullptr;
    FormatTable& table = formatTable();
    table.namedFiles.push_back({std::move(reading.format), std::move(origin)});
    return &table.namedFileFormats.emplace_back(formatOf(table.namedFiles.back()));
}

}  // namespace

const StatementFormat* formatOfFile(const std::filesystem::path& path, std::vector<FormatFileError>& errors) {
    return keptFormat(readFormatFilePath(path), path.string(), errors);
}

const StatementFormat* formatOfText(std::string_view text, std::string origin, std::vector<FormatFileError>& errors) {
    FormatFileReading reading = readFormatFile(text, origin);
    return keptFormat(std::move(reading), std::move(origin), errors);
}

const StatementFormat* findStatementFormat(std::string_view name) {
    const std::string wanted = columnKey(name);
    const StatementFormat* found = nullptr;
    for (const StatementFormat& format : statementFormats()) {
        if (columnKey(decodeStatementText(format.name).text) != wanted) continue;
        if (format.isUsers()) return &format;
        if (found == nullptr) found = &format;
    }
    return found;
}

const StatementFormat* recogniseStatement(std::string_view text) {
    const Recognition recognition = recognise(text);
    if (recognition.whole.size() == 1) return recognition.whole.front();
    if (recognition.whole.empty() && isTsvExport(text)) return &statementFormats().front();
    return nullptr;
}

Statement readStatement(std::string_view text, StatementEncoding encoding, const StatementFormat* forced,
                        LabelReading labels) {
    if (forced != nullptr) {
        const char separator = forcedSeparator(*forced, text);
        Statement statement = readWith(*forced, text, labels, separator);
        const bool columnsFound =
            forced->layout == nullptr || separator != 0 || matchLayout(*forced->layout, text) != LayoutMatch::none;
        if (forced->layout != nullptr) sayWhyEmpty(*forced, columnsFound, statement);
        return statement;
    }
    const Recognition recognition = recognise(text);
    if (recognition.whole.size() == 1) {
        const StatementFormat& format = *recognition.whole.front();
        Statement statement = readWith(format, text, labels, recognition.separator);
        sayWhyEmpty(format, true, statement);
        if (recognition.setAside != nullptr) {
            statement.readingNotes.insert(statement.readingNotes.begin(),
                                          "Relevé lu selon le format de l'utilisateur « " + std::string(format.name) +
                                              " » (" + std::string(format.origin) + "), et non selon le format « " +
                                              std::string(recognition.setAside->name) + " » de Relvo.");
        }
        return statement;
    }
    if (recognition.whole.empty() && isTsvExport(text)) {
        return readWith(statementFormats().front(), text, labels);
    }
    Statement refused;
    std::vector<std::string_view> candidates, sameBank, sameColumns;
    for (const StatementFormat* format : recognition.whole) candidates.push_back(format->name);
    // Two layouts that each forgive the file's header: neither is taken, both are named.
    if (recognition.whole.empty()) {
        for (const StatementFormat* format : recognition.forgiven) candidates.push_back(format->name);
    }
    for (const StatementFormat* format : recognition.bankOnly) sameBank.push_back(format->bank);
    for (const StatementFormat* format : recognition.columnsOnly) sameColumns.push_back(format->name);
    refused.refusal =
        unrecognisedTextMessage(text, encoding, candidates, sameBank, sameColumns, recognition.bankOnlyDifference);
    return refused;
}

FileResult<Statement> readStatementFile(const std::filesystem::path& path, const StatementFormat* forced,
                                        LabelReading labels) {
    StatementReading reading = readStatementText(path);
    if (reading.kind != StatementReading::Kind::Read) return reading.readError;
    Statement statement = readStatement(reading.statement.text, reading.statement.encoding, forced, labels);
    statement.replacedCharacters = std::move(reading.statement.replacedCharacters);
    return statement;
}

std::vector<std::string_view> statementLines(std::string_view text) {
    const StatementFormat* format = recogniseStatement(text);
    if (format != nullptr && format->layout != nullptr) return physicalLines(text);
    return tsvStatementLines(text);
}

}  // namespace relvo
