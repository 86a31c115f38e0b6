// Every bank layout and the format table on any bytes: what they read holds together.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "read/StatementFormats.h"
#include "read/banks/BankLayouts.h"
#include "read/delimited/ColumnReader.h"
#include "read/delimited/DelimitedRecords.h"
#include "text/StatementText.h"

namespace {

// The records of a text: numbered in order, within its lines, and none made of nothing.
void checkRecords(std::string_view text, char separator) {
    relvo::DelimitedReader reader(text, separator);
    int previousEnd = 0;
    for (relvo::DelimitedRecord record; reader.next(record);) {
        FUZZ_CHECK(record.lineNumber == previousEnd + 1);
        FUZZ_CHECK(record.lastLineNumber >= record.lineNumber);
        FUZZ_CHECK(!record.fields.empty());
        previousEnd = record.lastLineNumber;
    }
}

// A statement read by a layout: operations and lines left out inside the file, each operation in
// one of its accounts, labels free of the bytes importers cannot read, a refusal only when unread.
void checkStatement(const relvo::Statement& statement, int lineCount) {
    for (const relvo::Operation& operation : statement.operations) {
        FUZZ_CHECK(operation.lineNumber >= 1 && operation.lineNumber <= lineCount);
        FUZZ_CHECK(operation.operationLine >= 0 && operation.operationLine < statement.operationLineCount);
        FUZZ_CHECK(statement.accounts.empty() ? operation.account == 0
                                              : operation.account < static_cast<int>(statement.accounts.size()));
        for (const char byte : operation.label) FUZZ_CHECK(!relvo::isUndecodableByte(byte) || byte == '\t');
    }
    for (const relvo::SkippedLine& skipped : statement.skippedLines) {
        FUZZ_CHECK(skipped.lineNumber >= 1 && skipped.lineNumber <= lineCount);
    }
    FUZZ_CHECK(statement.isRecognised() || statement.operations.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text =
        relvo::decodeStatementText(std::string_view(reinterpret_cast<const char*>(data), size)).text;
    const int lineCount = static_cast<int>(relvo::physicalLines(text).size()) + 1;
    for (const char separator : {';', ',', '\t'}) checkRecords(text, separator);
    for (const relvo::ColumnLayout* layout : relvo::bankLayouts()) {
        const relvo::LayoutMatch match = relvo::matchLayout(*layout, text);
        const relvo::Statement statement = relvo::readLayout(*layout, text);
        checkStatement(statement, lineCount);
        // A layout that does not find its heading reads no row.
        if (match == relvo::LayoutMatch::none && layout->headerLine == relvo::ColumnLayout::Header::required) {
            FUZZ_CHECK(statement.operations.empty() && statement.skippedLines.empty());
        }
    }
    const relvo::Statement read = relvo::readStatement(text);
    checkStatement(read, lineCount);
    FUZZ_CHECK(read.isRecognised() != !read.refusal.empty());
    return 0;
}
