/*
 * Splits delimited text into records field by field, handling quoted fields, doubled quotes, "="
 * text formulas and line ends inside quotes. DelimitedReader::next keeps its offset and line count
 * between calls, so records come out strictly in order. splitRecords collects every record, and
 * physicalLines cuts plain lines without regard to quotes. When a start-of-row test is set, a
 * quote that never closes stops at a line that begins a row instead of swallowing the rest of the
 * text.
 */
#include "read/delimited/DelimitedRecords.h"

#include <algorithm>

namespace relvo {
namespace {

bool isLineEnd(char character) { return character == '\r' || character == '\n'; }

// The length of the line end at `at`: 2 for CR LF, 1 for a lone CR or LF.
std::size_t lineEndLength(std::string_view text, std::size_t at) {
    // A CR as the last character counts 1; in "a\r\nb", at 1 gives 2.
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// The line that starts at `at`, without its line end.
std::string_view lineFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && !isLineEnd(text[end])) ++end;
    return text.substr(at, end - at);
}

}  // namespace

bool DelimitedRecord::isBlank() const {
    // Only spaces, tabs and byte 0xA0 count as blank, and a non-blank field dropped past the kept
    // ones makes the record not blank.
    return !textBeyondKeptFields && std::all_of(fields.begin(), fields.end(), [](const std::string& field) {
        return field.find_first_not_of(" \t\xA0") == std::string::npos;
    });
}

std::string_view DelimitedRecord::field(std::size_t index) const {
    // An index past the last field gives an empty view, so short rows read as empty fields.
    return index < fields.size() ? std::string_view(fields[index]) : std::string_view();
}

bool DelimitedReader::next(DelimitedRecord& record) {
    const std::string_view text = text_;
    std::size_t& at = at_;
    int& line = line_;
    // At the end of text the record is left as it was; a text ending in a line end yields no empty
    // trailing record.
    if (at >= text.size()) return false;
    // Callers reuse one record, so every flag is reset here.
    record.fields.clear();
    record.textBeyondKeptFields = false;
    record.unclosedQuote = false;
    record.endsBeforeRow = false;
    record.lineNumber = line;
    record.offset = at;
    std::string field;
    while (true) {
        // A field: quoted when it opens with a quote, or with the "=" of a text formula before one.
        const bool formula = at + 1 < text.size() && text[at] == '=' && text[at + 1] == '"';
        if (at < text.size() && (text[at] == '"' || formula)) {
            at += formula ? 2 : 1;
            bool closed = false;
            while (at < text.size()) {
                const char character = text[at];
                if (character == '"') {
                    // A doubled quote inside quotes is one literal quote.
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    closed = true;
                    break;
                }
                if (isLineEnd(character)) {
                    const std::size_t next = at + lineEndLength(text, at);
                    // The line after the break is tested first: if it starts a row, the field ends
                    // unclosed here and the break is left for the record's end.
                    if (startsRow_ && startsRow_(lineFrom(text, next))) {
                        record.endsBeforeRow = true;
                        break;
                    }
                    // A line end inside a label is one line break, whatever the file's.
                    field += '\n';
                    at = next;
                    ++line;
                    continue;
                }
                field += character;
                ++at;
            }
            record.unclosedQuote = record.unclosedQuote || !closed;
        }
        // The rest of the field up to the separator or the line end, taken as it stands.
        const auto fieldEnd =
            std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                         [&](char character) { return character == separator_ || isLineEnd(character); });
        const std::size_t end = static_cast<std::size_t>(fieldEnd - text.begin());
        // Text after a closing quote is kept, so `"ab"c` reads as abc.
        field.append(text.substr(at, end - at));
        at = end;
        // Fields beyond kMostFieldsKept are dropped, and only whether any held non-blank text is
        // remembered.
        if (record.fields.size() < kMostFieldsKept) {
            record.fields.push_back(std::move(field));
        } else if (field.find_first_not_of(" \t\xA0") != std::string::npos) {
            record.textBeyondKeptFields = true;
        }
        field.clear();
        if (at < text.size() && text[at] == separator_) {
            ++at;
            continue;
        }
        // This differs from lineNumber when a quoted field spanned lines.
        record.lastLineNumber = line;
        if (at < text.size()) {
            at += lineEndLength(text, at);
            ++line;
        }
        return true;
    }
}

std::vector<DelimitedRecord> splitRecords(std::string_view text, char separator) {
    std::vector<DelimitedRecord> records;
    DelimitedReader reader(text, separator);
    for (DelimitedRecord record; reader.next(record);) records.push_back(record);
    return records;
}

std::vector<std::string_view> physicalLines(std::string_view text, std::size_t most) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // CR LF counts as one line end, and no empty line follows a final line end.
    while (start < text.size() && lines.size() < most) {
        std::size_t end = start;
        while (end < text.size() && !isLineEnd(text[end])) ++end;
        lines.push_back(text.substr(start, end - start));
        start = end < text.size() ? end + lineEndLength(text, end) : end;
    }
    return lines;
}

}  // namespace relvo
