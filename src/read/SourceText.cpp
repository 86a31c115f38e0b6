/*
 * Reads a source file for the Open command, either an OFX file kept byte for byte or a statement
 * read through readStatementText, and builds the CR LF text a view shows from lines(), whose rule
 * for splitting lines follows the kind. For a statement it also runs readStatement once, without
 * labels, to keep its operation count, bank name and refusal. defaultDestinationPath derives an
 * output name from the source path.
 */
#include "read/SourceText.h"

#include "read/StatementFormats.h"
#include "text/FileIo.h"
#include "text/Lines.h"

namespace relvo {

std::vector<std::string_view> SourceText::lines() const {
    return kind == SourceKind::ofxFile ? splitLines(bytes) : statementLines(bytes);
}

FileResult<SourceText> readSourceText(const std::filesystem::path& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) return bytes.error();
    SourceText source;
    source.bytes = std::move(*bytes);
    source.text = joinWithCrLf(source.lines());
    return source;
}

SourceReading readSourceText(const std::filesystem::path& path, SourceKind kind,
                             std::optional<std::uintmax_t> sizeLimit) {
    SourceReading reading;
    if (kind == SourceKind::ofxFile) {
        // With a limit, a size that regularFileSize cannot give counts as too large; without a
        // limit the size is never asked for.
        const auto size = sizeLimit ? regularFileSize(path) : std::nullopt;
        if (sizeLimit && (!size || *size > *sizeLimit)) {
            reading.kind = SourceReading::Kind::TooLarge;
        } else if (auto source = readSourceText(path)) {
            reading.source = std::move(*source);
        } else {
            reading.kind = SourceReading::Kind::CannotOpen;
        }
        return reading;
    }
    StatementReading statement = readStatementText(path, sizeLimit);
    reading.kind = statement.kind;
    if (statement.kind != SourceReading::Kind::Read) return reading;
    reading.source.bytes = std::move(statement.statement.text);
    // The kind must be set before lines() is called on the next line: left at the default ofxFile,
    // the text would be split by splitLines instead of statementLines.
    reading.source.kind = SourceKind::tsvStatement;
    reading.source.replacedCharacters = std::move(statement.statement.replacedCharacters);
    reading.source.text = joinWithCrLf(reading.source.lines());
    // This reading only gathers the count, bank and refusal: no format is forced, and
    // LabelReading::skip spares the label rules.
    const Statement read =
        readStatement(reading.source.bytes, statement.statement.encoding, nullptr, LabelReading::skip);
    reading.source.operationLineCount = read.operationLineCount;
    reading.source.bankName = read.bankName;
    reading.source.refusal = read.refusal;
    return reading;
}

std::string defaultDestinationPath(std::string_view sourcePath, std::string_view extension) {
    // Only the file name is looked at: a "." in a folder's name is no extension, nor is the first
    // character of a hidden file's name.
    const std::size_t slash = sourcePath.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = sourcePath.rfind('.');
    std::string destination(sourcePath);
    if (dot != std::string_view::npos && dot > nameStart) {
        // The dot is kept: "releve.tsv", with its dot at index 6, is cut to "releve." before the
        // extension is added.
        destination.resize(dot + 1);
    } else {
        destination += '.';
    }
    destination += extension;
    return destination;
}

}  // namespace relvo
