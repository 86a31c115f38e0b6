#include "statement/StatementFormats.h"

#include <array>

#include "tsv/TsvLines.h"
#include "tsv/TsvReader.h"

namespace relvo {
namespace {

// To read one more layout: write its reader beside tsv/TsvReader and add its row here.
constexpr std::array kFormats = {
    StatementFormat{kTsvFormatName, recognisesTsvStatement, readTsvStatement, tsvStatementLines},
};

}  // namespace

std::span<const StatementFormat> statementFormats() { return kFormats; }

const StatementFormat* recogniseStatement(std::string_view text) {
    for (const StatementFormat& format : kFormats) {
        if (format.recognises(text)) return &format;
    }
    return nullptr;
}

Statement readStatement(std::string_view text) {
    const StatementFormat* format = recogniseStatement(text);
    if (format == nullptr) return {};
    Statement statement = format->read(text);
    statement.formatName = format->name;
    return statement;
}

FileResult<Statement> readStatementFile(const std::filesystem::path& path) {
    StatementReading reading = readStatementText(path);
    if (reading.kind != StatementReading::Kind::Read) return reading.readError;
    Statement statement = readStatement(reading.statement.text);
    statement.replacedCharacters = std::move(reading.statement.replacedCharacters);
    return statement;
}

std::vector<std::string_view> statementLines(std::string_view text) {
    const StatementFormat* format = recogniseStatement(text);
    return (format != nullptr ? *format : kFormats.front()).lines(text);
}

}  // namespace relvo
