#include "read/StatementFormats.h"

#include <algorithm>

#include "read/UnrecognisedText.h"
#include "read/banks/BankLayouts.h"
#include "read/delimited/ColumnReader.h"
#include "read/delimited/DelimitedRecords.h"
#include "read/delimited/FieldText.h"
#include "read/tsv/TsvLines.h"
#include "read/tsv/TsvReader.h"

namespace relvo {
namespace {

std::vector<StatementFormat> allFormats() {
    std::vector<StatementFormat> formats{{kTsvFormatName, {}, nullptr}};
    for (const ColumnLayout* layout : bankLayouts()) formats.push_back({layout->name, layout->bank, layout});
    return formats;
}

struct Recognition {
    std::vector<const StatementFormat*> whole;     // bank layouts that recognise the text
    std::vector<const StatementFormat*> bankOnly;  // bank layouts whose bank wrote it, in another variant
};

Recognition recognise(std::string_view text) {
    Recognition recognition;
    TextHeads heads(text);
    for (const StatementFormat& format : statementFormats()) {
        if (format.layout == nullptr) continue;
        const LayoutMatch match = heads.match(*format.layout);
        if (match == LayoutMatch::whole) recognition.whole.push_back(&format);
        if (match == LayoutMatch::bankOnly) recognition.bankOnly.push_back(&format);
    }
    return recognition;
}

Statement readWith(const StatementFormat& format, std::string_view text, LabelReading labels) {
    if (format.layout != nullptr) return readLayout(*format.layout, text, labels);
    Statement statement = readTsvStatement(text, labels);
    statement.formatName = format.name;
    return statement;
}

}  // namespace

std::span<const StatementFormat> statementFormats() {
    static const std::vector<StatementFormat> formats = allFormats();
    return formats;
}

const StatementFormat* findStatementFormat(std::string_view name) {
    const std::string wanted = columnKey(name);
    for (const StatementFormat& format : statementFormats()) {
        if (columnKey(decodeStatementText(format.name).text) == wanted) return &format;
    }
    return nullptr;
}

const StatementFormat* recogniseStatement(std::string_view text) {
    const Recognition recognition = recognise(text);
    if (recognition.whole.size() == 1) return recognition.whole.front();
    if (recognition.whole.empty() && recognisesTsvStatement(text)) return &statementFormats().front();
    return nullptr;
}

Statement readStatement(std::string_view text, StatementEncoding encoding, const StatementFormat* forced,
                        LabelReading labels) {
    if (forced != nullptr) return readWith(*forced, text, labels);
    const Recognition recognition = recognise(text);
    if (recognition.whole.size() == 1) return readWith(*recognition.whole.front(), text, labels);
    if (recognition.whole.empty() && recognisesTsvStatement(text)) {
        return readWith(statementFormats().front(), text, labels);
    }
    Statement refused;
    std::vector<std::string_view> candidates, sameBank;
    for (const StatementFormat* format : recognition.whole) candidates.push_back(format->name);
    for (const StatementFormat* format : recognition.bankOnly) sameBank.push_back(format->bank);
    refused.refusal = unrecognisedTextMessage(text, encoding, candidates, sameBank);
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
