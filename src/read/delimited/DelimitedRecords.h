#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace relvo {

// The fields a record keeps: far more than any bank's table has columns. A line of a million
// separators would otherwise hold a million strings.
inline constexpr std::size_t kMostFieldsKept = 256;

// One record of a delimited text (CSV with ";" or ",", or TAB): its fields as the file means them.
struct DelimitedRecord {
    std::vector<std::string> fields;    // quotes removed, a doubled quote made one; kMostFieldsKept at most
    bool textBeyondKeptFields = false;  // a field after those kept holds text
    int lineNumber = 0;                 // the file line it starts on, from 1
    int lastLineNumber = 0;             // the file line it ends on: later for a quoted field over several lines
    bool unclosedQuote = false;         // a quoted field runs to the end of the text, or into a row
    bool endsBeforeRow = false;         // that field was ended before a line that starts a row
    std::size_t offset = 0;             // where it starts in the text

    // True for a record with no text in any field ("", ";;;", spaces).
    bool isBlank() const;
    // The field at `index`, or the empty text when the record is shorter.
    std::string_view field(std::size_t index) const;
};

// The records of a text, as a spreadsheet writes them: fields separated by `separator`; a field
// that opens with a double quote (or with `="`, a spreadsheet's text formula) holds everything up
// to its closing quote, separators and line ends included, "" standing for one quote; a record
// ends at CR LF, LF or CR outside quotes. An empty text has no record; a text that ends with a
// line end has no empty record after it.
std::vector<DelimitedRecord> splitRecords(std::string_view text, char separator);

// The same records one at a time, for a reader that may stop early.
class DelimitedReader {
public:
    DelimitedReader(std::string_view text, char separator) : text_(text), separator_(separator) {}
    // The next record into `record`; false at the end of the text.
    bool next(DelimitedRecord& record);

    // From now on, a quoted field left open ends at a line end followed by a line `startsRow`
    // holds for (a line that reads as a row of the table): an unclosed quote never takes the
    // rows after it in. The record then ends there, marked unclosedQuote and endsBeforeRow.
    void endQuotesBeforeRows(std::function<bool(std::string_view line)> startsRow) {
        startsRow_ = std::move(startsRow);
    }
    // Reads again from `record`, one this reader gave.
    void resumeAt(const DelimitedRecord& record) {
        at_ = record.offset;
        line_ = record.lineNumber;
    }

private:
    std::string_view text_;
    char separator_;
    std::function<bool(std::string_view line)> startsRow_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// The file lines of a text as they are shown: cut at CR LF, LF and CR alike; the first `most` only.
std::vector<std::string_view> physicalLines(std::string_view text,
                                            std::size_t most = std::numeric_limits<std::size_t>::max());

}  // namespace relvo
